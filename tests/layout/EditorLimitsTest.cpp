// The page editor never makes a case smaller than the smallest case it allows, and pages read
// from files stay laid out, savable and recorded by undo whatever their spacing and length.
#include "EditorFixture.h"
#include "support/LogCapture.h"

#include "core/serialization/BinaryFormatter.h"
#include "layout/editor/HandleFactory.h"
#include "layout/editor/HandleItem.h"

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::Disposition::HandleItem;
using Editor::Graph::GraphNode;

namespace {

constexpr float kMin = PageGraph::MinCaseSize;

class EditorLimitsTest : public EditorTest {
protected:
    HandleItem* Bar(const GraphNode* left)
    {
        for (HandleItem* bar : editor->Renderer()->Handles()->ActiveItems())
            if (bar->Model()->left == left)
                return bar;
        return nullptr;
    }
    // Drags a bar as a user does: one press, small steps towards `direction` until the bar
    // refuses them, one release.
    static void DragAllTheWay(HandleItem* bar, const QVector3D& direction)
    {
        bar->BeginDrag();
        for (int i = 0; i < 20000 && bar->Drag(direction); ++i) {
        }
        bar->EndDrag();
    }
    static float Extent(const CaseNode* leaf, HandleType along)
    {
        const Box b = BoxOf(leaf);
        return along == HandleType::VERTICAL ? b.top - b.bottom : b.right - b.left;
    }
    std::shared_ptr<PageData> Tight(std::shared_ptr<PageData> page)
    {
        page->gutterWidth = 0;
        page->marginLeft = page->marginRight = page->marginTop = page->marginBottom = 0;
        return page;
    }
};

struct Orientation {
    const char* name;
    bool vertical;
};
const Orientation kOrientations[] = {{"vertical", true}, {"horizontal", false}};

} // namespace

// The bar under the last row (or beside the last column) shrinks it at most to the smallest
// case size, however many times it is dragged; a bar between rows likewise.
TEST_F(EditorLimitsTest, EndlessBarsStopAtTheSmallestCase)
{
    for (const Orientation& o : kOrientations) {
        SCOPED_TRACE(o.name);
        const HandleType along = o.vertical ? HandleType::VERTICAL : HandleType::HORIZONTAL;
        // Shrinking moves the bar up (vertical) or left (horizontal).
        const QVector3D shrink = o.vertical ? QVector3D(0, 3, 0) : QVector3D(-3, 0, 0);
        OpenEndless(EndlessPage({785, 60, 785}, o.vertical), o.vertical);
        editor->EnableHandle(true);
        for (int drag = 0; drag < 6; ++drag) {
            HandleItem* last = Bar(Leaf(2));
            ASSERT_NE(last, nullptr);
            DragAllTheWay(last, shrink);
            ASSERT_GE(Extent(Leaf(2), along), kMin - 1e-3) << "drag " << drag;
            HandleItem* between = Bar(Leaf(0));
            ASSERT_NE(between, nullptr);
            DragAllTheWay(between, shrink);
            ASSERT_GE(Extent(Leaf(0), along), kMin - 1e-3) << "drag " << drag;
        }
        EXPECT_NEAR(Extent(Leaf(2), along), kMin, 3.01);
        EXPECT_TRUE(editor->Renderer()->GetGraph()->CheckShape()) << "the page stays savable";
        projects->CloseActiveProject();
    }
}

// A bar between two ordinary cases also stops where a case on either side would drop below
// the smallest case, even inside the middle half of its span.
TEST_F(EditorLimitsTest, BarsKeepEveryCaseOnBothSidesAboveTheSmallest)
{
    // A | R, R stacked into R1 over R2, R1 cut into seven cases about 46 wide: dragging the
    // bar right squeezes those seven long before the quarter limit (x 162.5).
    editor->SelectPage(Tight(MakePage(Format::WAFFLE, [](CaseNode* a) {
        CaseNode* r = a->SplitH(2).front();
        r->SplitV(2);
        r->SplitH(7);
    })));
    editor->EnableHandle(true);
    HandleItem* bar = Bar(Leaf(0));
    ASSERT_NE(bar, nullptr);
    ASSERT_NEAR(Extent(Leaf(1), HandleType::HORIZONTAL), 325.f / 7, 1e-3);
    DragAllTheWay(bar, QVector3D(1, 0, 0));
    for (int i = 1; i <= 7; ++i)
        EXPECT_GE(Extent(Leaf(i), HandleType::HORIZONTAL), kMin - 1e-3) << i;
    EXPECT_GT(BoxOf(Leaf(0)).right, 40) << "it did move";
    DragAllTheWay(bar, QVector3D(-1, 0, 0));
    EXPECT_NEAR(BoxOf(Leaf(0)).right, -162.5, 1.01) << "the quarter limit still holds on the roomy side";
}

// Splitting a case, from its view or by a pre-cut, never leaves a case smaller than the
// smallest case: a refused cut shows the split alert and changes nothing.
TEST_F(EditorLimitsTest, SplitsAndPreCutsNeverCutBelowTheSmallestCase)
{
    struct SplitCase {
        const char* name;
        float width;
        bool sideBySide;
        bool allowed;
    };
    const SplitCase splits[] = {
        {"79 wide side by side", 79, true, false},
        {"80 wide side by side", 80, true, true},
        {"79 wide stacked (800 high)", 79, false, true},
    };
    for (const SplitCase& c : splits) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        auto page = Tight(MakePage(Format::WAFFLE, [&](CaseNode* a) { a->SplitH(2); }));
        editor->SelectPage(page);
        // Move the line so the first case is exactly c.width wide.
        CaseNode* first = Leaf(0);
        first->InitLeftRatios(0, 1, HandleType::HORIZONTAL);
        Leaf(1)->InitRightRatios(0, 1, HandleType::HORIZONTAL);
        Editor::Disposition::Vertice* line = first->GetTopRight();
        line->HandleDrag(QVector3D(-325 + c.width - 0, 0, 0));
        first->UpdateRight(line, first->GetTopLeft(), HandleType::HORIZONTAL, true);
        Leaf(1)->UpdateLeft(line, Leaf(1)->GetBottomRight(), HandleType::HORIZONTAL, true);
        ASSERT_NEAR(Extent(Leaf(0), HandleType::HORIZONTAL), c.width, 1e-3);
        WCase* view = editor->Renderer()->FindCase(Leaf(0)->caseId);
        const bool done = c.sideBySide ? view->SplitH() : view->SplitV();
        EXPECT_EQ(done, c.allowed);
        EXPECT_EQ(alerts.size(), c.allowed ? 0 : 1);
    }

    struct PreCut {
        int frames;
        bool allowed;
    };
    // 650 x 800 without margins: 16 x 16 cases are 40.6 x 50; 17 columns would be 38 wide,
    // 21 rows 38 high.
    const PreCut cuts[] = {{256, true}, {289, false}, {441, false}};
    for (const PreCut& c : cuts) {
        SCOPED_TRACE(c.frames);
        alerts.clear();
        editor->SelectPage(Tight(MakePage(Format::WAFFLE)));
        editor->PreCutPage(c.frames);
        auto graph = editor->Renderer()->GetGraph();
        EXPECT_EQ(graph->GetOrderedCase().size(), c.allowed ? std::size_t(c.frames) : 1u);
        EXPECT_EQ(editor->Renderer()->Cases().size(), c.allowed ? std::size_t(c.frames) : 1u);
        EXPECT_EQ(alerts.size(), c.allowed ? 0 : 1);
        for (const QUuid& id : graph->GetOrderedCase()) {
            const CaseNode* leaf = graph->FindCaseById(id);
            ASSERT_GE(Extent(leaf, HandleType::HORIZONTAL), kMin - 1e-3);
            ASSERT_GE(Extent(leaf, HandleType::VERTICAL), kMin - 1e-3);
        }
    }
}

// Margins and a gutter read from a file that would leave no page area (or turn it inside
// out) are clamped: the page lays out, passes its shape check and is written back clamped.
TEST_F(EditorLimitsTest, SpacingReadFromAFileIsClamped)
{
    struct Spacing {
        const char* name;
        int gutter, left, right, top, bottom;
    };
    const Spacing cases[] = {
        {"margins wider than the page", 10, 5000, 5000, 0, 0},
        {"margins taller than the page", 10, 0, 0, 900, 900},
        {"one huge margin", 10, 0, 2000000000, 0, 0},
        {"negative gutter and margins", -400, -100000, -100000, -100000, -100000},
        {"huge gutter", 2000000000, 0, 0, 0, 0},
    };
    for (const Spacing& s : cases) {
        SCOPED_TRACE(s.name);
        auto page = MakePage(Format::WAFFLE, [](CaseNode* a) { a->SplitH(2).front()->SplitV(2); });
        page->gutterWidth = s.gutter;
        page->marginLeft = s.left;
        page->marginRight = s.right;
        page->marginTop = s.top;
        page->marginBottom = s.bottom;
        editor->SelectPage(page);
        PageRenderer* r = editor->Renderer();
        auto graph = r->GetGraph();
        const Box root = RootBox(*graph);
        EXPECT_GE(root.right - root.left, kMin);
        EXPECT_GE(root.top - root.bottom, kMin);
        // The area stays on the page, give or take the gutter's outset.
        EXPECT_GE(root.left, -325 - r->GutterWidth());
        EXPECT_LE(root.right, 325 + r->GutterWidth());
        EXPECT_GE(r->GutterWidth(), 0);
        for (int m : {r->MarginLeft(), r->MarginRight(), r->MarginTop(), r->MarginBottom()})
            EXPECT_GE(m, 0);
        const Result shape = graph->CheckShape();
        EXPECT_TRUE(shape) << shape.detail.toStdString();
        QByteArray bytes;
        EXPECT_TRUE(Serialization::BinaryFormatter::Serialize(*r->GetPageData(), bytes));
        EXPECT_EQ(page->marginLeft, r->MarginLeft()) << "written back clamped";
        EXPECT_EQ(page->gutterWidth, r->GutterWidth());
    }

    // The setters the properties panel uses keep the same bounds.
    editor->SelectPage(MakePage(Format::WAFFLE, [](CaseNode* a) { a->SplitV(2); }));
    PageRenderer* r = editor->Renderer();
    r->SetMarginRight(20);
    r->SetMarginLeft(100000);
    r->SetMarginBottom(-30);
    r->SetGutterWidth(-8);
    const Box root = RootBox(*r->GetGraph());
    EXPECT_GE(root.right - root.left, kMin - 1e-3);
    EXPECT_EQ(r->MarginBottom(), 0);
    EXPECT_EQ(r->GutterWidth(), 0);
    EXPECT_TRUE(r->GetGraph()->CheckShape());
}

// A page over 100,000 units long: laying it out again (margin edits, undo, reopening) leaves
// float rounding of that size in its corners (a corner inside a long case's far edge is placed
// by two cases through different ratios), yet the page still passes its shape check, so every
// edit records an undo step and the page saves.
TEST_F(EditorLimitsTest, AVeryLongPageStaysSavableAndRecorded)
{
    for (const Orientation& o : kOrientations) {
        SCOPED_TRACE(o.name);
        LogCapture log;
        OpenEndless(EndlessPage(std::vector<float>(3, 433.3f), o.vertical), o.vertical);
        editor->EnableHandle(true);
        PageRenderer* r = editor->Renderer();
        // Stretch the middle row far out, cut it into a pair whose second half is cut across
        // again at an odd place.
        HandleItem* middle = Bar(Leaf(1));
        ASSERT_NE(middle, nullptr);
        middle->BeginDrag();
        ASSERT_TRUE(middle->Drag(o.vertical ? QVector3D(0, -153457.7f, 0) : QVector3D(153457.7f, 0, 0)));
        middle->EndDrag();
        ASSERT_GT(o.vertical ? r->Height() : r->Width(), 150000);
        WCase* far = r->FindCase(Leaf(1)->caseId);
        ASSERT_TRUE(o.vertical ? far->SplitH() : far->SplitV());
        WCase* second = r->FindCase(Leaf(2)->caseId);
        ASSERT_TRUE(o.vertical ? second->SplitV() : second->SplitH());
        HandleItem* inner = Bar(Leaf(2));
        ASSERT_NE(inner, nullptr);
        inner->BeginDrag();
        ASSERT_TRUE(inner->Drag(o.vertical ? QVector3D(0, 7377.7f, 0) : QVector3D(-7377.7f, 0, 0)));
        inner->EndDrag();

        // Margin edits lay the whole page out again each time, as the properties panel does.
        for (int round = 0; round < 600; ++round) {
            r->SetMarginTop(7 * round % 31);
            r->SetMarginBottom(11 * round % 29);
            r->SetMarginLeft(5 * round % 23);
            r->SetMarginRight(3 * round % 17);
            const Result shape = r->GetGraph()->CheckShape();
            ASSERT_TRUE(shape) << "round " << round << ": " << shape.detail.toStdString();
            if (round % 100 != 0)
                continue;
            const std::size_t before = ring->UndoCount();
            ASSERT_TRUE(Utilities::ActionStack::Push(nullptr, nullptr, true)) << "round " << round;
            EXPECT_EQ(ring->UndoCount(), std::min<std::size_t>(before + 1, 10));
            ASSERT_TRUE(Utilities::ActionStack::Undo());
            ASSERT_TRUE(Utilities::ActionStack::Redo());
        }
        EXPECT_TRUE(editor->Save());
        EXPECT_FALSE(log.Contains(QStringLiteral("malformed page graph")));
        projects->CloseActiveProject();
    }
}
