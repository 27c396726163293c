#include "EditorFixture.h"

#include "core/InputManager.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/HandleFactory.h"
#include "layout/editor/HandleItem.h"

#include <QTest>

#include <gtest/gtest.h>

#include <set>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::Disposition::EditorView;
using Editor::Disposition::HandleItem;
using Editor::Disposition::Vertice;
using Utilities::ActionStack;

namespace {

class HandleDragTest : public EditorTest {
protected:
    // A page with no margins and no gutter, so the cases fill the page exactly.
    std::shared_ptr<PageData> Tight(std::shared_ptr<PageData> page)
    {
        page->gutterWidth = 0;
        page->marginLeft = page->marginRight = page->marginTop = page->marginBottom = 0;
        return page;
    }
    void Open(std::shared_ptr<PageData> page)
    {
        editor->SelectPage(std::move(page));
        editor->EnableHandle(true);
    }
    HandleItem* Bar(HandleType type, const CaseNode* left)
    {
        for (HandleItem* bar : editor->Renderer()->Handles()->ActiveItems())
            if (bar->Model()->type == type && bar->Model()->left == left)
                return bar;
        return nullptr;
    }
    CaseNode* Leaf(int i)
    {
        auto graph = editor->Renderer()->GetGraph();
        return graph->FindCaseById(graph->GetOrderedCase()[i]);
    }
    // Every corner of the page with its position.
    std::vector<std::pair<const Vertice*, QVector3D>> Corners()
    {
        std::vector<std::pair<const Vertice*, QVector3D>> out;
        std::set<const Vertice*> seen;
        auto graph = editor->Renderer()->GetGraph();
        for (const QUuid& id : graph->GetOrderedCase()) {
            const auto* f = graph->FindCaseById(id)->face;
            for (auto* s : {f->up, f->left, f->bottom, f->right})
                for (const Vertice* v : {s->v1, s->v2})
                    if (seen.insert(v).second)
                        out.emplace_back(v, v->Position());
        }
        return out;
    }
    // Rows of the given heights on an endless page, each a full-width case.
    std::shared_ptr<PageData> EndlessRows(std::vector<float> heights)
    {
        auto page = Tight(editor->NewPage(Format::INFINITE_SCROLLER));
        auto graph = std::make_shared<PageGraph>();
        CaseNode* first = graph->CreateFullSizeCase(QVector2D(650, heights[0]));
        graph->Init(first);
        auto* root = static_cast<Editor::Graph::SplitNode*>(graph->root);
        root->orientation = root->splitType = HandleType::VERTICAL;
        first->orientation = HandleType::VERTICAL;
        float total = heights[0];
        for (std::size_t i = 1; i < heights.size(); ++i) {
            graph->InsertNew(QVector2D(650, heights[i]));
            total += heights[i];
        }
        page->graph = graph;
        page->height = total;
        page->frames.emplace();
        AddMissingFrames(*page);
        return page;
    }
    void OpenEndless(std::shared_ptr<PageData> page)
    {
        auto project = std::make_shared<ProjectData>();
        project->id = QStringLiteral("e0e0e0");
        project->format = Format::INFINITE_SCROLLER;
        project->pagesId.emplace();
        projects->OpenProject(project);
        Open(std::move(page));
    }
};

struct LimitCase {
    const char* name;
    std::vector<float> steps; // page units, y up
    float line;               // where the split line ends up
};

} // namespace

// Two stacked cases 400 high: the bar between them moves between y -200 and -600, and a step
// that would cross a limit is refused whole.
TEST_F(HandleDragTest, TheBarStaysInsideTheMiddleHalfOfItsSpan)
{
    const LimitCase cases[] = {
        {"up inside", {150}, -250},
        {"up across the limit", {250}, -400},
        {"up then across", {150, 60}, -250},
        {"down to just above the limit", {-199}, -599},
        {"down across the limit", {-201}, -400},
        {"no movement", {0}, -400},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(Tight(MakePage(Format::WAFFLE, [](CaseNode* a) { a->SplitV(2); })));
        HandleItem* bar = Bar(HandleType::VERTICAL, Leaf(0));
        ASSERT_NE(bar, nullptr);
        bar->BeginDrag();
        EXPECT_FLOAT_EQ(bar->LowerLimit().y(), -200);
        EXPECT_FLOAT_EQ(bar->UpperLimit().y(), -600);
        for (float s : c.steps)
            bar->Drag(QVector3D(0, s, 0));
        bar->EndDrag();
        EXPECT_FLOAT_EQ(BoxOf(Leaf(0)).bottom, c.line);
        EXPECT_FLOAT_EQ(BoxOf(Leaf(1)).top, c.line);
        EXPECT_FLOAT_EQ(BoxOf(Leaf(0)).top, 0);
        EXPECT_FLOAT_EQ(BoxOf(Leaf(1)).bottom, -800);
    }
}

// The bar above a side-by-side pair whose right member is two stacked cases moves the top of
// both; the inner line keeps its share of the height, and its own bar follows.
TEST_F(HandleDragTest, DragsRescaleNestedCasesProportionally)
{
    Open(Tight(MakePage(Format::WAFFLE, [](CaseNode* a) {
        CaseNode* b = a->SplitV(2).front();
        CaseNode* c = b->SplitH(2).front();
        c->SplitV(2);
    })));
    // Reading order: A (top), B (bottom left), C and D (bottom right, stacked).
    HandleItem* bar = Bar(HandleType::VERTICAL, Leaf(0));
    ASSERT_NE(bar, nullptr);
    bar->BeginDrag();
    ASSERT_TRUE(bar->Drag(QVector3D(0, -100, 0)));
    bar->EndDrag();
    EXPECT_FLOAT_EQ(BoxOf(Leaf(0)).bottom, -500);
    EXPECT_FLOAT_EQ(BoxOf(Leaf(1)).top, -500);
    EXPECT_FLOAT_EQ(BoxOf(Leaf(2)).top, -500);
    EXPECT_FLOAT_EQ(BoxOf(Leaf(2)).bottom, -650);
    EXPECT_FLOAT_EQ(BoxOf(Leaf(3)).top, -650);
    EXPECT_FLOAT_EQ(BoxOf(Leaf(3)).bottom, -800);
    HandleItem* inner = Bar(HandleType::VERTICAL, Leaf(2));
    ASSERT_NE(inner, nullptr);
    EXPECT_FLOAT_EQ(inner->Position().y(), -650);
    EXPECT_FLOAT_EQ(inner->pos().y(), -650);
}

// Endless bars resize the row above and carry the later rows along; the one under the last row
// has no lower limit and makes the page longer.
TEST_F(HandleDragTest, EndlessBarsCarryTheLaterRows)
{
    OpenEndless(EndlessRows({300, 300, 300}));
    EXPECT_FLOAT_EQ(editor->Height(), 900);
    HandleItem* between = Bar(HandleType::VERTICAL, Leaf(0));
    HandleItem* last = Bar(HandleType::VERTICAL, Leaf(2));
    ASSERT_NE(between, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(between->Model()->isInfinite);
    EXPECT_EQ(last->Model()->right, nullptr);

    between->BeginDrag();
    EXPECT_FLOAT_EQ(between->LowerLimit().y(), -150);
    ASSERT_TRUE(between->Drag(QVector3D(0, -100, 0)));
    EXPECT_FALSE(between->Drag(QVector3D(0, 260, 0))) << "beyond a quarter of the way up";
    between->EndDrag();
    const float expected[][2] = {{0, -400}, {-400, -700}, {-700, -1000}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(BoxOf(Leaf(i)).top, expected[i][0]);
        EXPECT_FLOAT_EQ(BoxOf(Leaf(i)).bottom, expected[i][1]);
    }
    EXPECT_FLOAT_EQ(editor->Height(), 1000);

    last->BeginDrag();
    ASSERT_TRUE(last->Drag(QVector3D(0, -5000, 0)));
    last->EndDrag();
    EXPECT_FLOAT_EQ(BoxOf(Leaf(2)).bottom, -6000);
    EXPECT_FLOAT_EQ(editor->Height(), 6000);
}

// Press begins, release commits exactly one undo step; Escape or a lost pointer puts every
// corner back exactly and commits nothing.
TEST_F(HandleDragTest, ADragIsOneTransaction)
{
    Open(Tight(MakePage(Format::WAFFLE, [](CaseNode* a) {
        CaseNode* b = a->SplitH(2).front();
        b->SplitV(3);
    })));
    const auto before = Corners();
    const std::size_t base = ring->UndoCount();
    HandleItem* bar = Bar(HandleType::HORIZONTAL, Leaf(0));
    ASSERT_NE(bar, nullptr);

    bar->BeginDrag();
    ASSERT_TRUE(bar->Drag(QVector3D(37.5f, 0, 0)));
    ASSERT_TRUE(bar->Drag(QVector3D(-12.25f, 0, 0)));
    bar->CancelDrag();
    EXPECT_EQ(Corners(), before);
    EXPECT_EQ(ring->UndoCount(), base);

    bar->BeginDrag();
    bar->Drag(QVector3D(20, 0, 0));
    bar->Drag(QVector3D(20, 0, 0));
    bar->EndDrag();
    EXPECT_EQ(ring->UndoCount(), base + 1);
    EXPECT_FLOAT_EQ(BoxOf(Leaf(0)).right, 40);
    EXPECT_TRUE(editor->WasEdited());

    bar->BeginDrag();
    bar->EndDrag();
    EXPECT_EQ(ring->UndoCount(), base + 2) << "a release always records one step";
}

// The same through the view: a pointer drag moves the bar with the pointer; Escape before
// the release rolls it back.
TEST_F(HandleDragTest, PointerDragsThroughTheView)
{
    EditorView view;
    view.resize(1366, 768);
    editor->SetView(&view);
    view.show();
    Open(Tight(MakePage(Format::WAFFLE, [](CaseNode* a) { a->SplitV(2); })));
    HandleItem* bar = Bar(HandleType::VERTICAL, Leaf(0));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    const std::size_t base = ring->UndoCount();

    const QPoint start = view.mapFromScene(bar->scenePos());
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(view.viewport(), start + QPoint(0, 30));
    QTest::mouseMove(view.viewport(), start + QPoint(0, 60));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, start + QPoint(0, 60));
    EXPECT_EQ(ring->UndoCount(), base + 1);
    EXPECT_NEAR(BoxOf(Leaf(0)).bottom, -400 - 60 / view.ZoomValue(), 0.5);

    const auto before = Corners();
    const QPoint again = view.mapFromScene(bar->scenePos());
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, again);
    QTest::mouseMove(view.viewport(), again + QPoint(0, -50));
    QTest::keyClick(view.viewport(), Qt::Key_Escape);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, again + QPoint(0, -50));
    EXPECT_EQ(Corners(), before);
    EXPECT_EQ(ring->UndoCount(), base + 1);

    // A pointer taken away before the release (another grab) rolls the drag back too.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, again);
    QTest::mouseMove(view.viewport(), again + QPoint(0, 40));
    ASSERT_TRUE(bar->IsDragging());
    bar->ungrabMouse();
    EXPECT_FALSE(bar->IsDragging());
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, again + QPoint(0, 40));
    EXPECT_EQ(Corners(), before);
    EXPECT_EQ(ring->UndoCount(), base + 1);
}

// With the keyboard actions running, Escape is their abort action: a drag takes it over while
// it runs and gives it back when it ends.
TEST_F(HandleDragTest, TheAbortActionRollsTheDragBack)
{
    InputManager input;
    int outerAborts = 0;
    const InputManager::Token outer =
        InputManager::Subscribe([&] { ++outerAborts; }, InputManager::InputAction::Abort);
    Open(Tight(MakePage(Format::WAFFLE, [](CaseNode* a) { a->SplitV(2); })));
    const auto before = Corners();
    HandleItem* bar = Bar(HandleType::VERTICAL, Leaf(0));
    bar->BeginDrag();
    ASSERT_TRUE(bar->Drag(QVector3D(0, 50, 0)));
    EXPECT_TRUE(input.CallAction(InputManager::InputAction::Abort));
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_EQ(Corners(), before);
    EXPECT_EQ(outerAborts, 0);
    EXPECT_TRUE(input.CallAction(InputManager::InputAction::Abort));
    EXPECT_EQ(outerAborts, 1) << "the drag gave the action back";

    bar->BeginDrag();
    bar->EndDrag();
    EXPECT_EQ(input.GetStack(InputManager::InputAction::Abort)->size(), 1u);
    InputManager::UnSubscribe(outer);
}

// Undo and redo of a drag reload the snapshots: the geometry comes back exactly.
TEST_F(HandleDragTest, UndoAndRedoRestoreTheGeometryExactly)
{
    Open(Tight(MakePage(Format::WAFFLE, [](CaseNode* a) {
        CaseNode* b = a->SplitH(2).front();
        b->SplitV(3);
    })));
    auto boxes = [this] {
        std::vector<std::array<float, 4>> out;
        for (int i = 0; i < 4; ++i) {
            const Box b = BoxOf(Leaf(i));
            out.push_back({b.left, b.top, b.right, b.bottom});
        }
        return out;
    };
    const auto base = boxes();
    HandleItem* bar = Bar(HandleType::HORIZONTAL, Leaf(0));
    bar->BeginDrag();
    bar->Drag(QVector3D(33.3f, 0, 0));
    bar->EndDrag();
    const auto dragged = boxes();
    ASSERT_NE(dragged, base);

    ASSERT_TRUE(ActionStack::Undo());
    EXPECT_EQ(boxes(), base);
    EXPECT_EQ(editor->Renderer()->Cases().size(), 4u);
    ASSERT_TRUE(ActionStack::Redo());
    EXPECT_EQ(boxes(), dragged);
    EXPECT_EQ(editor->Renderer()->Handles()->ActiveItems().size(), 3u) << "handle mode lays the bars out again";
}
