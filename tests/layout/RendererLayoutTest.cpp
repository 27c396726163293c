#include "EditorFixture.h"

#include "core/records/AssetData.h"
#include "core/records/GroupData.h"
#include "core/records/TextData.h"
#include "layout/editor/HandleFactory.h"
#include "layout/editor/HandleItem.h"

#include <QGraphicsRectItem>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;

namespace {

struct Shape {
    const char* name;
    std::function<void(CaseNode*)> cut;
    std::size_t cases;
};

// Spacing of a 650 x 800 page and, worked out by hand, the edges of the area the panels fill:
// each edge is inset from the page edge by (margin - gutter / 2) / 2.
struct Spacing {
    int gutter, left, right, top, bottom;
    float areaLeft, areaTop, areaRight, areaBottom; // page units, y up
};

const Shape kShapes[] = {
    {"one case", {}, 1},
    {"two stacked", [](CaseNode* a) { a->SplitV(2); }, 2},
    {"three side by side", [](CaseNode* a) { a->SplitH(3); }, 3},
    {"grid of four",
     [](CaseNode* a) {
         CaseNode* b = a->SplitV(2).front();
         a->SplitH(2);
         b->SplitH(2);
     },
     4},
    {"pair with a stacked column",
     [](CaseNode* a) {
         CaseNode* b = a->SplitH(2).front();
         b->SplitV(3);
     },
     4},
};

const Spacing kSpacings[] = {
    // No margins, gutter 10: every edge 2.5 outside the page, so the outer gutters vanish.
    {10, 0, 0, 0, 0, -327.5f, 2.5f, 327.5f, -802.5f},
    // Gutter 12: left (20 - 6) / 2 = 7 in, right (30 - 6) / 2 = 12, top (40 - 6) / 2 = 17, bottom (10 - 6) / 2 = 2.
    {12, 20, 30, 40, 10, -318.f, -17.f, 313.f, -798.f},
    {0, 0, 0, 0, 0, -325.f, 0.f, 325.f, -800.f},
};

class RendererLayoutTest : public EditorTest {};

} // namespace

// Every stored panel gets one view on its leaf: same id, centred on the leaf's face, the
// gutter taken off, the frames written back in the same order.
TEST_F(RendererLayoutTest, OneViewPerPanelPlacedOnItsLeaf)
{
    for (const Shape& shape : kShapes)
        for (const Spacing& s : kSpacings) {
            SCOPED_TRACE(QStringLiteral("%1, gutter %2 margins %3 %4 %5 %6")
                             .arg(shape.name).arg(s.gutter).arg(s.left).arg(s.right).arg(s.top).arg(s.bottom)
                             .toStdString());
            auto page = MakePage(Format::WAFFLE, shape.cut);
            page->gutterWidth = s.gutter;
            page->marginLeft = s.left;
            page->marginRight = s.right;
            page->marginTop = s.top;
            page->marginBottom = s.bottom;
            std::vector<QUuid> order;
            for (const auto& f : *page->frames)
                order.push_back(f->nodeId);

            PageRenderer renderer;
            renderer.Hydrate(page, false);
            ASSERT_EQ(renderer.Cases().size(), shape.cases);
            ASSERT_FLOAT_EQ(page->width, 650);
            ASSERT_FLOAT_EQ(page->height, 800);
            const QVector3D topLeft = page->graph->root->GetTopLeft()->Position();
            const QVector3D bottomRight = page->graph->root->GetBottomRight()->Position();
            EXPECT_NEAR(topLeft.x(), s.areaLeft, 1e-3);
            EXPECT_NEAR(topLeft.y(), s.areaTop, 1e-3);
            EXPECT_NEAR(bottomRight.x(), s.areaRight, 1e-3);
            EXPECT_NEAR(bottomRight.y(), s.areaBottom, 1e-3);

            for (const QUuid& id : order) {
                WCase* view = renderer.FindCase(id);
                ASSERT_NE(view, nullptr);
                const CaseNode* leaf = page->graph->FindCaseById(id);
                ASSERT_NE(leaf, nullptr);
                EXPECT_EQ(view->matchingNode, leaf);
                const Box b = BoxOf(leaf);
                EXPECT_NEAR(view->pos().x(), (b.left + b.right) / 2, 1e-3);
                EXPECT_NEAR(view->pos().y(), (b.top + b.bottom) / 2, 1e-3);
                EXPECT_NEAR(view->Rect().width(), (b.right - b.left) - s.gutter / 2, 1e-3);
                EXPECT_NEAR(view->Rect().height(), (b.top - b.bottom) - s.gutter / 2, 1e-3);
                EXPECT_EQ(view->parentItem(), renderer.PageItem());
            }
            const auto written = renderer.GetPageData();
            EXPECT_EQ(written, page);
            ASSERT_EQ(written->frames->size(), order.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                EXPECT_EQ((*written->frames)[i]->nodeId, order[i]);
        }
}

// No margins and a gutter of 10: the outer panels lie on the page edges, neighbours 5 apart,
// and the page item turns page units (y up) into the scene's y down.
TEST_F(RendererLayoutTest, NoMarginsPutTheOuterPanelsOnThePageEdges)
{
    auto page = MakePage(Format::WAFFLE, [](CaseNode* a) { a->SplitV(2); });
    page->gutterWidth = 10;
    page->marginLeft = page->marginRight = page->marginTop = page->marginBottom = 0;
    PageRenderer renderer;
    renderer.Hydrate(page, false);
    ASSERT_EQ(renderer.Cases().size(), 2u);
    const QRectF top = renderer.Cases()[0]->mapRectToScene(renderer.Cases()[0]->Rect());
    const QRectF bottom = renderer.Cases()[1]->mapRectToScene(renderer.Cases()[1]->Rect());
    EXPECT_NEAR(top.top(), 0, 1e-3);
    EXPECT_NEAR(top.left(), -325, 1e-3);
    EXPECT_NEAR(top.right(), 325, 1e-3);
    EXPECT_NEAR(bottom.bottom(), 800, 1e-3);
    EXPECT_NEAR(bottom.top() - top.bottom(), 5, 1e-3);
    EXPECT_EQ(renderer.PageItem()->sceneBoundingRect(), QRectF(-325, 0, 650, 800));
}

TEST_F(RendererLayoutTest, PanelContentRecordsSurviveTheRoundTrip)
{
    auto page = MakePage(Format::WAFFLE, [](CaseNode* a) { a->SplitH(2); });
    auto& frame = *page->frames->front();
    auto asset = std::make_shared<Serialization::AssetData>();
    asset->sourceId = QUuid::createUuid();
    auto text = std::make_shared<Serialization::TextData>();
    text->text = QStringLiteral("Hello");
    auto group = std::make_shared<Serialization::GroupData>();
    frame.assets = std::vector{asset};
    frame.texts = std::vector{text};
    frame.groups = std::vector{group};
    frame.paddingLeft = 7;
    frame.borderWidth = 0;

    PageRenderer renderer;
    renderer.Hydrate(page, false);
    const auto written = renderer.GetPageData();
    const auto& back = *written->frames->front();
    ASSERT_EQ(back.assets->size(), 1u);
    EXPECT_EQ(back.assets->front(), asset);
    ASSERT_EQ(back.texts->size(), 1u);
    EXPECT_EQ(back.texts->front()->text, QStringLiteral("Hello"));
    ASSERT_EQ(back.groups->size(), 1u);
    EXPECT_EQ(back.paddingLeft, 7);
    EXPECT_EQ(back.borderWidth, 0);
    EXPECT_TRUE(written->frames->back()->assets->empty());
}

// A pooled view that showed a leaf of another page must not carry that leaf's id into a panel
// whose id matches no leaf of this page.
TEST_F(RendererLayoutTest, APanelMatchingNoLeafKeepsItsOwnId)
{
    LogCapture log;
    PageRenderer renderer;
    auto first = MakePage(Format::WAFFLE, [](CaseNode* a) { a->SplitH(2); });
    renderer.Hydrate(first, false);
    const QUuid shown = renderer.Cases()[0]->id;

    auto second = MakePage(Format::WAFFLE, [](CaseNode* a) { a->SplitH(2); });
    const QUuid stray = QUuid::createUuid();
    (*second->frames)[1]->nodeId = stray;
    renderer.Hydrate(second, false);
    EXPECT_TRUE(log.Contains(QStringLiteral("Node should not be null")));

    const auto written = renderer.GetPageData();
    ASSERT_EQ(written->frames->size(), 2u);
    EXPECT_EQ((*written->frames)[0]->nodeId, (*second->frames)[0]->nodeId);
    EXPECT_EQ((*written->frames)[1]->nodeId, stray);
    for (const auto& f : *written->frames)
        EXPECT_NE(f->nodeId, shown);
}

// Undo and redo hydrate a snapshot keeping the bound record: the record takes the snapshot's
// state at once, its id and number stay.
TEST_F(RendererLayoutTest, ReloadKeepsTheBoundRecordAndFillsIt)
{
    auto page = MakePage(Format::WAFFLE);
    page->pageNumber = 3;
    PageRenderer renderer;
    renderer.Hydrate(page, false);

    auto snapshot = MakePage(Format::WAFFLE, [](CaseNode* a) { a->SplitH(3); });
    snapshot->gutterWidth = 14;
    snapshot->marginTop = 33;
    snapshot->pageColor = std::make_shared<Serialization::ColorData>(QColor(10, 20, 30));
    renderer.Hydrate(snapshot, true);

    EXPECT_EQ(renderer.Data(), page);
    EXPECT_EQ(page->graph, snapshot->graph);
    ASSERT_EQ(page->frames->size(), 3u);
    EXPECT_EQ(page->gutterWidth, 14);
    EXPECT_EQ(page->marginTop, 33);
    EXPECT_EQ(page->pageColor->GetColor(), QColor(10, 20, 30));
    EXPECT_EQ(page->pageNumber, 3);
    EXPECT_NE(page->id, snapshot->id);
}

// Each renderer lends and takes back only its own bars.
TEST_F(RendererLayoutTest, EachRendererKeepsItsOwnBars)
{
    auto one = MakePage(Format::WAFFLE, [](CaseNode* a) { a->SplitH(3); });
    auto two = MakePage(Format::WAFFLE, [](CaseNode* a) { a->SplitV(2); });
    PageRenderer first;
    PageRenderer second;
    first.Hydrate(one, false);
    second.Hydrate(two, false);
    first.RedrawHandles();
    second.RedrawHandles();
    ASSERT_EQ(first.Handles()->ActiveItems().size(), 2u);
    ASSERT_EQ(second.Handles()->ActiveItems().size(), 1u);
    for (auto* bar : first.Handles()->ActiveItems())
        EXPECT_EQ(bar->parentItem(), first.PageItem());

    first.ClearHandles();
    EXPECT_TRUE(first.Handles()->ActiveItems().empty());
    EXPECT_EQ(first.Handles()->IdleCount(), 2u);
    EXPECT_EQ(second.Handles()->ActiveItems().size(), 1u);
    EXPECT_EQ(second.Handles()->IdleCount(), 0u);
}

// A page that the editor has open is laid out elsewhere (the export) only as a copy, so the
// editor's corners never move under it.
TEST_F(RendererLayoutTest, AnotherRendererNeverSharesTheLivePage)
{
    auto page = MakePage(Format::WAFFLE, [](CaseNode* a) { a->SplitH(2); });
    PageRenderer live;
    live.SetPrimary(true);
    live.Hydrate(page, false);
    const Box before = BoxOf(page->graph->FindCaseById(page->graph->GetOrderedCase().front()));

    page->marginLeft = 120; // a record that differs from the live layout
    PageRenderer other;
    other.Hydrate(page, false);
    EXPECT_NE(other.Data(), page);
    EXPECT_NE(other.GetGraph(), page->graph);
    EXPECT_EQ(other.Cases().size(), 2u);
    const Box after = BoxOf(page->graph->FindCaseById(page->graph->GetOrderedCase().front()));
    EXPECT_FLOAT_EQ(after.left, before.left);
    EXPECT_EQ(live.GetGraph(), page->graph);

    // The editor opening a page that an off-screen renderer showed last still binds the
    // project's own record.
    auto shown = MakePage(Format::WAFFLE);
    other.Hydrate(shown, false);
    live.Hydrate(shown, false);
    EXPECT_EQ(live.Data(), shown);
    EXPECT_EQ(live.GetGraph(), shown->graph);
}

// Framing one case for the export: it fills the page's size, centred on the scene origin, the
// others hidden until the filter is cleared; an unknown id answers nothing.
TEST_F(RendererLayoutTest, ACaseIsFramedAloneForTheExport)
{
    LogCapture log;
    auto page = MakePage(Format::WAFFLE, [](CaseNode* a) { a->SplitH(2); });
    page->gutterWidth = 0;
    page->marginLeft = page->marginRight = page->marginTop = page->marginBottom = 0;
    PageRenderer renderer;
    renderer.Hydrate(page, false);
    WCase* right = renderer.Cases()[1];
    const QSizeF framed = renderer.DisplaySpecificCaseFullScreen(right->id);
    // A 325 x 800 case on a 650 x 800 page: k = min(2, 1) = 1.
    EXPECT_NEAR(framed.width(), 325, 1e-3);
    EXPECT_NEAR(framed.height(), 800, 1e-3);
    const QRectF shown = right->mapRectToScene(right->Rect());
    EXPECT_NEAR(shown.center().x(), 0, 1e-3);
    EXPECT_NEAR(shown.center().y(), 0, 1e-3);
    EXPECT_EQ(renderer.Cases()[0]->opacity(), 0);
    EXPECT_EQ(right->opacity(), 1);
    renderer.ClearCaseFilter();
    EXPECT_EQ(renderer.Cases()[0]->opacity(), 1);

    bool overlayHidden = false;
    renderer.loadingOverlay = [&](bool shown) { overlayHidden = !shown; };
    EXPECT_EQ(renderer.DisplaySpecificCaseFullScreen(QUuid::createUuid()), QSizeF());
    EXPECT_TRUE(overlayHidden);
    EXPECT_TRUE(log.Contains(QStringLiteral("There is a mismatch between ordered id lists and frame lists !")));
}
