// The endless page of the infinite-scroll format in both orientations: its root, the way it
// grows, the limits of its bars and the size of new cases agree, and handle mode keeps a bar
// on every line as rows come and go.
#include "EditorFixture.h"

#include "core/serialization/BinaryFormatter.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/HandleFactory.h"
#include "layout/editor/HandleItem.h"
#include "support/Screenshot.h"

#include <QCoreApplication>
#include <QGraphicsRectItem>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::Disposition::HandleItem;
using Editor::Graph::GraphNode;
using Editor::Graph::SplitNode;

namespace {

struct Orientation {
    const char* name;
    bool vertical;
};
const Orientation kOrientations[] = {{"vertical", true}, {"horizontal", false}};

class EndlessPageTest : public EditorTest {
protected:
    HandleItem* Bar(const GraphNode* left, const GraphNode* right)
    {
        for (HandleItem* bar : editor->Renderer()->Handles()->ActiveItems())
            if (bar->Model()->left == left && bar->Model()->right == right)
                return bar;
        return nullptr;
    }
    SplitNode* Root() const { return static_cast<SplitNode*>(editor->Renderer()->GetGraph()->root); }
    // The page rectangle in page units (y up).
    QRectF PageRect() const
    {
        const QRectF r = editor->Renderer()->PageItem()->rect();
        return QRectF(r.left(), r.top(), r.width(), r.height());
    }
    // Every case lies on the page: inside its rectangle, with the gutter's small outset.
    void ExpectCasesOnThePage()
    {
        const QRectF page = PageRect();
        const float slack = editor->Renderer()->GutterWidth() / 2.f + 1e-2f;
        auto graph = editor->Renderer()->GetGraph();
        for (const QUuid& id : graph->GetOrderedCase()) {
            const Box b = BoxOf(graph->FindCaseById(id));
            EXPECT_GE(b.left, page.left() - slack);
            EXPECT_LE(b.right, page.right() + slack);
            // The page item's rectangle spans y from -height to 0.
            EXPECT_LE(b.top, page.bottom() + slack);
            EXPECT_GE(b.bottom, page.top() - slack);
        }
    }
    static float Along(const Box& b, bool vertical) { return vertical ? b.top - b.bottom : b.right - b.left; }
};

} // namespace

// A new page of a landscape infinite-scroll project is a strip growing to the right: its root
// lies side by side; a portrait one grows downwards.
TEST_F(EndlessPageTest, ANewPageTakesTheProjectsOrientation)
{
    for (const Orientation& o : kOrientations) {
        SCOPED_TRACE(o.name);
        auto page = editor->NewPage(Format::INFINITE_SCROLLER, o.vertical);
        const auto* root = static_cast<const SplitNode*>(page->graph->root);
        const HandleType along = o.vertical ? HandleType::VERTICAL : HandleType::HORIZONTAL;
        EXPECT_EQ(root->splitType, along);
        EXPECT_EQ(root->orientation, along);
        EXPECT_EQ(root->children.front()->orientation, along);
    }
}

// NewCase appends one case of the default size at the growing end, attached to the page's
// outer corners; the page grows by that size only and every case stays on it.
TEST_F(EndlessPageTest, NewCasesGrowThePageAtItsFarEnd)
{
    for (const Orientation& o : kOrientations) {
        SCOPED_TRACE(o.name);
        OpenEndless(EndlessPage({500}, o.vertical), o.vertical);
        PageRenderer* r = editor->Renderer();
        const QSizeF before(r->Width(), r->Height());
        for (int i = 1; i <= 3; ++i) {
            editor->NewCase();
            ASSERT_EQ(r->Cases().size(), std::size_t(i + 1));
            const Box added = BoxOf(Leaf(i));
            const Box prev = BoxOf(Leaf(i - 1));
            EXPECT_FLOAT_EQ(Along(added, o.vertical), 400) << "the default case size, not the page's";
            if (o.vertical) {
                EXPECT_FLOAT_EQ(added.top, prev.bottom);
                EXPECT_FLOAT_EQ(r->Height(), before.height() + 400 * i);
                EXPECT_FLOAT_EQ(r->Width(), before.width());
            } else {
                EXPECT_FLOAT_EQ(added.left, prev.right);
                EXPECT_FLOAT_EQ(r->Width(), before.width() + 400 * i);
                EXPECT_FLOAT_EQ(r->Height(), before.height());
            }
            EXPECT_EQ(Leaf(i)->GetTopLeft(), o.vertical ? Leaf(i - 1)->GetBottomLeft() : Leaf(i - 1)->GetTopRight());
            ExpectCasesOnThePage();
        }
        EXPECT_TRUE(r->GetGraph()->CheckShape());
        projects->CloseActiveProject();
    }
}

// The bars of the page's own lines are endless: they grow the case before them without limit
// and carry the later cases along, and they shrink it only to their limit, never inside out.
TEST_F(EndlessPageTest, EndlessBarsGrowFreelyAndShrinkToTheirLimit)
{
    for (const Orientation& o : kOrientations) {
        SCOPED_TRACE(o.name);
        OpenEndless(EndlessPage({300, 300, 300}, o.vertical), o.vertical);
        editor->EnableHandle(true);
        HandleItem* between = Bar(Leaf(0), Leaf(1));
        ASSERT_NE(between, nullptr);
        ASSERT_TRUE(between->Model()->isInfinite);
        const QVector3D grow = o.vertical ? QVector3D(0, -100, 0) : QVector3D(100, 0, 0);
        between->BeginDrag();
        ASSERT_TRUE(between->Drag(grow));
        ASSERT_TRUE(between->Drag(grow * 30)) << "no limit on the growing side";
        between->EndDrag();
        EXPECT_FLOAT_EQ(Along(BoxOf(Leaf(0)), o.vertical), 300 + 3100);
        EXPECT_FLOAT_EQ(Along(BoxOf(Leaf(1)), o.vertical), 300);
        EXPECT_FLOAT_EQ(Along(BoxOf(Leaf(2)), o.vertical), 300);
        EXPECT_FLOAT_EQ(o.vertical ? editor->Height() : editor->Width(), 900 + 3100);
        ExpectCasesOnThePage();

        // Shrinking: a quarter of the way from the case's start to the next one's end.
        between->BeginDrag();
        EXPECT_FALSE(between->Drag(-grow * 40)) << "past the limit: refused whole";
        const float span = 3400 + 300;
        EXPECT_TRUE(between->Drag(-grow * (3400 - span / 4 - 1) / 100));
        between->EndDrag();
        EXPECT_NEAR(Along(BoxOf(Leaf(0)), o.vertical), span / 4 + 1, 1e-2);
        const Result shape = editor->Renderer()->GetGraph()->CheckShape();
        EXPECT_TRUE(shape) << shape.detail.toStdString();
        QByteArray bytes;
        EXPECT_TRUE(Serialization::BinaryFormatter::Serialize(*editor->Renderer()->GetPageData(), bytes));

        // The bar after the last case has no far neighbour and no limit on the growing side.
        HandleItem* end = Bar(Leaf(2), nullptr);
        ASSERT_NE(end, nullptr);
        end->BeginDrag();
        ASSERT_TRUE(end->Drag(grow * 50));
        end->EndDrag();
        EXPECT_FLOAT_EQ(Along(BoxOf(Leaf(2)), o.vertical), 5300);
        ExpectCasesOnThePage();
        projects->CloseActiveProject();
    }
}

// Splitting across the strip makes two cases inside one place of the strip; splitting along it
// makes a new place of the strip. Either way the root keeps the strip's direction, and a deleted
// place lets the later ones close up instead of merging.
TEST_F(EndlessPageTest, TheRootKeepsTheStripsDirection)
{
    for (const Orientation& o : kOrientations) {
        SCOPED_TRACE(o.name);
        const HandleType along = o.vertical ? HandleType::VERTICAL : HandleType::HORIZONTAL;
        OpenEndless(EndlessPage({500}, o.vertical), o.vertical);
        PageRenderer* r = editor->Renderer();
        WCase* only = r->Cases().front();
        ASSERT_TRUE(o.vertical ? only->SplitH() : only->SplitV()) << "across the strip";
        EXPECT_EQ(Root()->splitType, along);
        EXPECT_EQ(Root()->children.size(), 1u);
        editor->NewCase();
        editor->NewCase();
        ASSERT_EQ(Root()->children.size(), 3u);
        auto* middle = static_cast<CaseNode*>(Root()->children[1]);
        WCase* cut = r->FindCase(middle->caseId);
        ASSERT_TRUE(o.vertical ? cut->SplitV() : cut->SplitH()) << "along the strip";
        ASSERT_EQ(Root()->children.size(), 4u) << "a new place of the strip";
        EXPECT_EQ(Root()->splitType, along);

        const Box lastBefore = BoxOf(static_cast<CaseNode*>(Root()->children.back()));
        const float removed = Along(BoxOf(middle), o.vertical);
        r->FindCase(middle->caseId)->Delete();
        ASSERT_EQ(Root()->children.size(), 3u);
        EXPECT_EQ(Root()->splitType, along);
        const Box lastAfter = BoxOf(static_cast<CaseNode*>(Root()->children.back()));
        EXPECT_FLOAT_EQ(Along(lastAfter, o.vertical), Along(lastBefore, o.vertical)) << "no merge";
        if (o.vertical)
            EXPECT_FLOAT_EQ(lastAfter.top, lastBefore.top + removed);
        else
            EXPECT_FLOAT_EQ(lastAfter.left, lastBefore.left - removed);
        EXPECT_TRUE(r->GetGraph()->CheckShape());
        ExpectCasesOnThePage();
        projects->CloseActiveProject();
    }
}

// A landscape project whose stored endless page has a root stacked top to bottom (as earlier
// files have) keeps that page in the vertical form: it grows downwards and its bars agree.
TEST_F(EndlessPageTest, AStoredStackedPageKeepsTheVerticalForm)
{
    OpenEndless(EndlessPage({300, 300}, true), false);
    PageRenderer* r = editor->Renderer();
    editor->EnableHandle(true);
    editor->NewCase();
    EXPECT_FLOAT_EQ(r->Height(), 1000);
    EXPECT_FLOAT_EQ(r->Width(), 650);
    HandleItem* end = Bar(Leaf(2), nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->Model()->type, HandleType::VERTICAL);
    end->BeginDrag();
    ASSERT_TRUE(end->Drag(QVector3D(0, -250, 0)));
    end->EndDrag();
    EXPECT_FLOAT_EQ(r->Height(), 1250);
    ExpectCasesOnThePage();
}

// In handle mode a new row gets its bars at once: the old last row's bar now leads to the new
// row and the new row has its own endless bar; undo lays the bars out for the page it reloads.
TEST_F(EndlessPageTest, ARowAddedInHandleModeGetsItsBar)
{
    for (const Orientation& o : kOrientations) {
        SCOPED_TRACE(o.name);
        OpenEndless(EndlessPage({300, 300}, o.vertical), o.vertical);
        editor->EnableHandle(true);
        ASSERT_NE(Bar(Leaf(1), nullptr), nullptr);
        editor->NewCase();
        EXPECT_NE(Bar(Leaf(1), Leaf(2)), nullptr);
        HandleItem* end = Bar(Leaf(2), nullptr);
        ASSERT_NE(end, nullptr);
        EXPECT_TRUE(end->isVisible());
        EXPECT_TRUE(end->Model()->isInfinite);
        EXPECT_EQ(Bar(Leaf(1), nullptr), nullptr) << "no stale bar under the old last row";
        EXPECT_EQ(editor->Renderer()->Handles()->ActiveItems().size(), 3u);

        ASSERT_TRUE(Utilities::ActionStack::Undo());
        EXPECT_EQ(editor->Renderer()->Handles()->ActiveItems().size(), 2u);
        EXPECT_NE(Bar(Leaf(1), nullptr), nullptr);
        projects->CloseActiveProject();
    }
}

// On screen a horizontal strip shows every case on the page, side by side, with a bar on each
// line and one after the last case.
TEST_F(EndlessPageTest, AHorizontalStripOnScreen)
{
    Editor::Disposition::EditorView view;
    view.resize(1366, 768);
    editor->SetView(&view);
    view.show();
    auto page = EndlessPage({500}, false);
    page->gutterWidth = 10;
    page->marginLeft = page->marginRight = page->marginTop = page->marginBottom = 20;
    OpenEndless(page, false);
    editor->NewCase();
    editor->NewCase();
    editor->Renderer()->Cases()[1]->SplitV();
    editor->EnableHandle(true);
    editor->UpdateZoomStatus(0.5f);
    QCoreApplication::processEvents();
    const QImage shot = view.grab().toImage();
    KeepScreenshot(shot, QStringLiteral("editor-horizontal-strip.png"));

    const QColor backdrop = view.backgroundBrush().color();
    const QRectF pageRect = editor->Renderer()->PageItem()->sceneBoundingRect();
    for (WCase* c : editor->Renderer()->Cases()) {
        const QRectF shown = c->sceneBoundingRect();
        EXPECT_TRUE(pageRect.adjusted(-1, -1, 1, 1).contains(shown)) << "a case off the page";
        const QPoint centre = view.mapFromScene(shown.center());
        ASSERT_TRUE(shot.rect().contains(centre));
        EXPECT_NE(shot.pixelColor(centre), backdrop) << "the case is drawn";
    }
    EXPECT_EQ(editor->Renderer()->Handles()->ActiveItems().size(), 4u) << "two lines, one split, one end";
    for (HandleItem* bar : editor->Renderer()->Handles()->ActiveItems())
        EXPECT_TRUE(pageRect.adjusted(-10, -10, 10, 10).contains(bar->sceneBoundingRect().center()));
}
