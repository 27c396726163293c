#include "script/PageGenerator.h"

#include "layout/graph/PageGraph.h"
#include "support/Box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace VEXO::Testing {
namespace {

using Editor::EditorSettings;
using Editor::Graph::CaseNode;
using Editor::Graph::GraphNode;
using Editor::Graph::PageGraph;
using Scripting::PageGenerator;
using Serialization::PageData;
using Serialization::ProjectData;
using Serialization::Script::FrameScript;
using Serialization::Script::PageScript;
using Serialization::Script::ScriptData;
using Format = ProjectData::Format;
using HandleType = Editor::Disposition::Handle::HandleType;

std::shared_ptr<PageScript> ScriptPage(int number, int frames)
{
    auto ps = std::make_shared<PageScript>();
    ps->number = number;
    ps->frameScripts.emplace();
    for (int i = 0; i < frames; ++i) {
        auto fs = std::make_shared<FrameScript>();
        fs->number = i + 1;
        ps->frameScripts->push_back(fs);
    }
    return ps;
}

ScriptData Script(const std::vector<int>& framesPerPage)
{
    ScriptData script;
    script.storyboard.emplace();
    for (std::size_t i = 0; i < framesPerPage.size(); ++i)
        script.storyboard->push_back(ScriptPage(int(i) + 1, framesPerPage[i]));
    return script;
}

ProjectData Project(Format format, bool vertical = true, int caseSize = 500, float ratio = 1)
{
    ProjectData p;
    p.format = format;
    p.isOrientationVertical = vertical;
    p.caseSize = caseSize;
    p.caseRatio = ratio;
    return p;
}

// Number of cases in each row of a page made of stacked rows (or one row).
std::vector<int> RowCounts(const PageGraph& graph)
{
    std::vector<int> rows;
    const GraphNode* top = graph.root;
    if (top->children.size() == 1 && top->children[0]->GetNodeType() == GraphNode::NodeType::SPLIT_NODE)
        top = top->children[0];
    if (static_cast<const Editor::Graph::SplitNode*>(top)->splitType == HandleType::HORIZONTAL)
        return {int(top->children.size())};
    for (const GraphNode* row : top->children)
        rows.push_back(row->GetNodeType() == GraphNode::NodeType::CASE_NODE ? 1 : int(row->children.size()));
    return rows;
}

// What every generated page holds, whatever its format and script: a positive size within
// 1:20..20:1 per case, a graph of the right shape with no one-child split below the root, one
// panel record per leaf in reading-order-independent agreement, no case below the smallest size.
void ExpectSound(const PageData& page)
{
    ASSERT_TRUE(page.graph);
    ASSERT_TRUE(page.frames);
    EXPECT_GT(page.width, 0);
    EXPECT_GT(page.height, 0);
    EXPECT_TRUE(std::isfinite(page.width) && std::isfinite(page.height));
    EXPECT_TRUE(page.graph->CheckShape()) << page.graph->CheckShape().detail.toStdString();
    std::function<void(const GraphNode*)> walk = [&](const GraphNode* node) {
        if (node->GetNodeType() == GraphNode::NodeType::SPLIT_NODE) {
            if (node != page.graph->root)
                EXPECT_GE(node->children.size(), 2u) << "a split node with one child";
            for (const GraphNode* c : node->children)
                walk(c);
        } else {
            const Box b = BoxOf(static_cast<const CaseNode*>(node));
            EXPECT_GE(b.Width(), PageGraph::MinCaseSize - 0.01f);
            EXPECT_GE(b.Height(), PageGraph::MinCaseSize - 0.01f);
        }
    };
    walk(page.graph->root);
    const std::vector<QUuid> leaves = page.graph->GetOrderedCase();
    ASSERT_EQ(leaves.size(), page.frames->size());
    std::set<QUuid> ids(leaves.begin(), leaves.end());
    for (const auto& f : *page.frames)
        EXPECT_EQ(ids.count(f->nodeId), 1u);
    const Box all = BoxOf(page.graph->root);
    EXPECT_NEAR(all.Width(), page.width, 0.01);
    EXPECT_NEAR(all.Height(), page.height, 0.01);
}

// Every format of the project record, both orientations, with and without a script: the size
// of the page and how its first case is cut.
TEST(PageGenerator, SizesAndPanelCountsPerFormat)
{
    struct Case {
        Format format;
        bool vertical;
        int scriptFrames; // frames of the one script page; -1 for no script page
        float width, height;
        std::vector<int> rows; // cases per row, top to bottom
    };
    // Editor defaults W 650, H 800; panel size 500.
    const Case cases[] = {
        {Format::MEME, true, 5, 487.5f, 487.5f, {1}},
        {Format::COMIC_STRIP, true, 5, 800, 800 / 3.f, {3}},
        {Format::COMIC_STRIP, false, -1, 800, 800 / 3.f, {3}},
        {Format::YON_KOMA, true, 2, 400, 800, {1, 1, 1, 1}},
        {Format::INFINITE_SCROLLER, true, 1, 500, 650, {1}},
        {Format::INFINITE_SCROLLER, true, 3, 500, 1950, {1, 1, 1}},
        {Format::INFINITE_SCROLLER, false, 3, 1950, 500, {3}},
        {Format::BD_STRIP, true, 4, 266, 800, {1, 1, 1, 1}},
        {Format::BD_STRIP, false, 4, 800, 266, {4}},
        {Format::BD_STRIP, true, 0, 266, 800, {1}},
        {Format::BD_STRIP, true, -1, 266, 800, {1}},
        {Format::WAFFLE, true, 5, 650, 800, {2, 2, 1}},
        {Format::WAFFLE, true, 3, 650, 800, {2, 1}},
        {Format::WAFFLE, false, 7, 800, 650, {3, 2, 2}},
        {Format::WAFFLE, true, 1, 650, 800, {1}},
        {Format::WAFFLE, true, -1, 650, 800, {1}},
        {Format::PORTRAIT_STRIP, true, 2, 1350, 800, {3}},
        {Format::FREE, true, 4, 800, 800, {1}},
        {Format::PORTRAIT, false, 4, 450, 800, {1}},
        {Format::NONE, true, 4, 650, 800, {1}},
    };
    const EditorSettings settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "format " << int(c.format) << (c.vertical ? " vertical" : " horizontal")
                                          << " frames " << c.scriptFrames);
        const ProjectData project = Project(c.format, c.vertical);
        const auto ps = c.scriptFrames >= 0 ? ScriptPage(7, c.scriptFrames) : nullptr;
        const auto page = PageGenerator::GeneratePage(c.format, ps.get(), 7, project, settings);
        ASSERT_TRUE(page);
        EXPECT_NEAR(page->width, c.width, 0.01);
        EXPECT_NEAR(page->height, c.height, 0.01);
        EXPECT_EQ(page->pageNumber, 7);
        ExpectSound(*page);
        EXPECT_EQ(RowCounts(*page->graph), c.rows);
        int total = 0;
        for (int r : c.rows)
            total += r;
        EXPECT_EQ(int(page->frames->size()), total);
    }
}

// The free format's ratio picker sets the page; what a record may hold beyond 1:20..20:1
// (or no number at all) never makes a page outside it.
TEST(PageGenerator, FreeRatioIsKeptWithinBounds)
{
    struct Case {
        float ratio;
        float width, height;
    };
    const Case cases[] = {
        {2, 400, 800},
        {0.5f, 800, 400},
        {1, 800, 800},
        {20, 40, 800},
        {100, 40, 800},
        {0.05f, 800, 40},
        {0.0001f, 800, 40},
        {0, 800, 800},
        {-3, 800, 800},
        {std::numeric_limits<float>::quiet_NaN(), 800, 800},
        {std::numeric_limits<float>::infinity(), 800, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        const QVector2D size = PageGenerator::GetDefaultSizeFromFormat(Format::FREE, Project(Format::FREE, true, 500, c.ratio),
                                                                       EditorSettings());
        EXPECT_NEAR(size.x(), c.width, 0.01);
        EXPECT_NEAR(size.y(), c.height, 0.01);
    }
}

// Records and settings that would give a page no area, or a sliver, still give a usable page.
TEST(PageGenerator, NoZeroNegativeOrSliverSizes)
{
    struct Case {
        Format format;
        bool vertical;
        int caseSize;
        int w, h;
    };
    const Case cases[] = {
        {Format::INFINITE_SCROLLER, true, 0, 650, 800},      // panel size never chosen
        {Format::INFINITE_SCROLLER, false, -40, 650, 800},   // a hostile record
        {Format::INFINITE_SCROLLER, true, 100000, 650, 800}, // 100000 x 650
        {Format::MEME, true, 500, 0, 800},                   // settings without a width
        {Format::COMIC_STRIP, true, 500, 650, -5},
        {Format::BD_STRIP, false, 500, 650, 2},
        {Format::PORTRAIT_STRIP, true, 500, 650, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.format) << " " << c.caseSize << " " << c.w << "x" << c.h);
        EditorSettings s;
        s.width = c.w;
        s.height = c.h;
        const QVector2D size = PageGenerator::GetDefaultSizeFromFormat(c.format, Project(c.format, c.vertical, c.caseSize), s);
        EXPECT_GE(size.x(), 1);
        EXPECT_GE(size.y(), 1);
        EXPECT_LE(size.x() / size.y(), PageGenerator::MaxRatio + 1e-3);
        EXPECT_LE(size.y() / size.x(), PageGenerator::MaxRatio + 1e-3);
        const auto ps = ScriptPage(1, 3);
        const auto page = PageGenerator::GeneratePage(c.format, ps.get(), 1, Project(c.format, c.vertical, c.caseSize), s);
        ExpectSound(*page);
    }
    // An endless project that never chose a panel size takes the dialog's default.
    EXPECT_EQ(PageGenerator::GetDefaultSizeFromFormat(Format::INFINITE_SCROLLER, Project(Format::INFINITE_SCROLLER, true, 0),
                                                      EditorSettings())
                  .x(),
              float(PageGenerator::DefaultCaseSize));
}

// More script panels than a case can hold: as many as fit, each at least the smallest case.
TEST(PageGenerator, TooManyPanelsGiveAsManyAsFit)
{
    for (Format format : {Format::BD_STRIP, Format::WAFFLE}) {
        SCOPED_TRACE(int(format));
        const auto ps = ScriptPage(1, 400);
        const auto page = PageGenerator::GeneratePage(format, ps.get(), 1, Project(format, true), EditorSettings());
        ExpectSound(*page);
        EXPECT_GT(page->frames->size(), 1u);
        EXPECT_LT(page->frames->size(), 400u);
    }
}

// The pages of a project: per script page for strips and waffles, all panels on one endless
// page, one page otherwise; the page numbers are the script's.
TEST(PageGenerator, PagesOfAProject)
{
    const EditorSettings settings;
    {
        const ScriptData script = Script({4, 0, 2});
        const auto pages = PageGenerator::GeneratePages(Project(Format::BD_STRIP, true), &script, settings);
        ASSERT_EQ(pages.size(), 3u);
        const int counts[] = {4, 1, 2};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pages[std::size_t(i)]->pageNumber, i + 1);
            EXPECT_EQ(int(pages[std::size_t(i)]->frames->size()), counts[i]);
            EXPECT_NEAR(pages[std::size_t(i)]->width, 266, 0.01);
            EXPECT_NEAR(pages[std::size_t(i)]->height, 800, 0.01);
        }
        // Every page is its own record with its own id.
        EXPECT_NE(pages[0]->id, pages[1]->id);
    }
    {
        const ScriptData script = Script({1, 2});
        const auto pages = PageGenerator::GeneratePages(Project(Format::INFINITE_SCROLLER, true, 300), &script, settings);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0]->pageNumber, 1);
        EXPECT_EQ(pages[0]->frames->size(), 3u);
        EXPECT_NEAR(pages[0]->width, 300, 0.01);
        EXPECT_NEAR(pages[0]->height, 3 * 650, 0.01);
    }
    for (Format format : {Format::MEME, Format::COMIC_STRIP, Format::YON_KOMA, Format::PORTRAIT_STRIP, Format::FREE,
                          Format::PORTRAIT}) {
        const ScriptData script = Script({3, 3});
        const auto pages = PageGenerator::GeneratePages(Project(format), &script, settings);
        ASSERT_EQ(pages.size(), 1u) << int(format);
        EXPECT_EQ(pages[0]->pageNumber, 1);
    }
    // No format (a log line): one blank page of the default size, so the project still opens;
    // a value beyond the list: nothing.
    const ScriptData script = Script({3});
    const auto blank = PageGenerator::GeneratePages(Project(Format::NONE), &script, settings);
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_EQ(blank[0]->frames->size(), 1u);
    EXPECT_EQ(blank[0]->width, 650);
    EXPECT_TRUE(PageGenerator::GeneratePages(Project(Format(12)), &script, settings).empty());
    // A strip or waffle project whose script has no page still gets a page to open.
    for (Format format : {Format::BD_STRIP, Format::WAFFLE}) {
        const ScriptData empty = Script({});
        const auto pages = PageGenerator::GeneratePages(Project(format), &empty, settings);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0]->frames->size(), 1u);
        EXPECT_TRUE(PageGenerator::GeneratePages(Project(format), nullptr, settings).size() == 1u);
    }
}

// The panel records list the first case first, then the cases in the order the splits made
// them, and carry the editor's page settings.
TEST(PageGenerator, FrameOrderAndPageSettings)
{
    EditorSettings settings;
    settings.gutterWidth = 14;
    settings.marginLeft = 3;
    settings.marginTop = 7;
    settings.pageColor = QColor(10, 20, 30);
    const auto ps = ScriptPage(1, 5);
    const auto page = PageGenerator::GeneratePage(Format::WAFFLE, ps.get(), 1, Project(Format::WAFFLE), settings);
    ASSERT_EQ(page->frames->size(), 5u);
    const PageGraph& g = *page->graph;
    const auto box = [&](std::size_t i) { return BoxOf(g.FindCaseById((*page->frames)[i]->nodeId)); };
    // [row 0 left, row 1 left, row 2, row 0 right, row 1 right]
    EXPECT_LT(box(0).left, box(3).left);
    EXPECT_NEAR(box(0).top, box(3).top, 0.01);
    EXPECT_GT(box(0).top, box(1).top);
    EXPECT_GT(box(1).top, box(2).top);
    EXPECT_NEAR(box(1).top, box(4).top, 0.01);
    EXPECT_EQ(page->gutterWidth, 14);
    EXPECT_EQ(page->marginLeft, 3);
    EXPECT_EQ(page->marginTop, 7);
    EXPECT_EQ(page->pageColor->GetColor(), QColor(10, 20, 30));
    EXPECT_FALSE(page->id.isNull());
}

} // namespace
} // namespace VEXO::Testing
