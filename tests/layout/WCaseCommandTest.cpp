#include "EditorFixture.h"

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;

namespace {

class WCaseCommandTest : public EditorTest {
protected:
    WCase* View(int i)
    {
        auto graph = editor->Renderer()->GetGraph();
        return editor->Renderer()->FindCase(graph->GetOrderedCase()[i]);
    }
};

struct SplitCase {
    const char* name;
    std::function<void(CaseNode*)> shape; // cuts the page's first case
    bool sideBySide;
    bool allowed;
    int depth; // of the case split
};

} // namespace

// A split needs a leaf at depth 5 or less and a face at least 40 units across in the split's
// direction; a refused split shows the alert and leaves the graph alone.
TEST_F(WCaseCommandTest, SplitsAreRefusedOnDeepOrNarrowCases)
{
    settings.width = 650;
    // Splits alternating in direction nest the first case one level deeper each time.
    const auto nested = [](int splits) {
        return [splits](CaseNode* a) {
            for (int i = 0; i < splits; ++i) {
                if (i % 2)
                    a->SplitV(2);
                else
                    a->SplitH(2);
            }
        };
    };
    const auto narrow = [](CaseNode* a) {
        // 650 wide: 17 columns leave about 38 units each.
        a->SplitH(17);
    };
    const SplitCase cases[] = {
        {"depth 5 side by side", nested(4), true, true, 5},
        {"depth 6 side by side", nested(5), true, false, 6},
        {"depth 6 stacked", nested(5), false, false, 6},
        {"38 units wide side by side", narrow, true, false, 2},
        {"38 units wide stacked", narrow, false, true, 2},
        {"a whole page", {}, true, true, 1},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        auto page = MakePage(Format::WAFFLE, c.shape);
        page->gutterWidth = 0;
        page->marginLeft = page->marginRight = page->marginTop = page->marginBottom = 0;
        editor->SelectPage(page);
        WCase* view = View(0);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->matchingNode->depth, c.depth);
        const std::size_t before = editor->Renderer()->Cases().size();
        const std::size_t undo = ring->UndoCount();
        const bool done = c.sideBySide ? view->SplitH() : view->SplitV();
        EXPECT_EQ(done, c.allowed);
        if (c.allowed) {
            EXPECT_EQ(editor->Renderer()->Cases().size(), before + 1);
            EXPECT_EQ(ring->UndoCount(), undo + 1);
            EXPECT_TRUE(alerts.isEmpty());
        } else {
            EXPECT_EQ(editor->Renderer()->Cases().size(), before);
            EXPECT_EQ(ring->UndoCount(), undo);
            ASSERT_EQ(alerts.size(), 1);
            EXPECT_TRUE(alerts[0].endsWith(PageEditor::Text(QStringLiteral("TT_ok")).toUpper()));
        }
    }
}

TEST_F(WCaseCommandTest, TheLastCaseOfAPageIsNotDeleted)
{
    editor->SelectPage(MakePage(Format::WAFFLE));
    const std::size_t undo = ring->UndoCount();
    View(0)->Delete();
    EXPECT_EQ(editor->Renderer()->Cases().size(), 1u);
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_EQ(ring->UndoCount(), undo);

    editor->SelectPage(MakePage(Format::WAFFLE, [](CaseNode* a) { a->SplitH(2); }));
    const std::size_t base = ring->UndoCount();
    const QUuid kept = View(1)->id;
    View(0)->Delete();
    ASSERT_EQ(editor->Renderer()->Cases().size(), 1u);
    EXPECT_EQ(editor->Renderer()->Cases()[0]->id, kept);
    EXPECT_EQ(ring->UndoCount(), base + 1);
    const auto written = editor->Renderer()->GetPageData();
    ASSERT_EQ(written->frames->size(), 1u);
    EXPECT_EQ(written->frames->front()->nodeId, kept);
    EXPECT_EQ(editor->Renderer()->GetGraph()->GetOrderedCase(), std::vector<QUuid>{kept});
}

// Paddings: an unchanged value records nothing, a new one one step; a padding can go below
// zero down to half the gutter; a border of 0 hides the border and its one-unit inset.
TEST_F(WCaseCommandTest, PaddingsAndBorders)
{
    auto page = MakePage(Format::WAFFLE);
    page->gutterWidth = 10;
    editor->SelectPage(page);
    WCase* view = View(0);
    view->SetPaddingLeft(view->GetPaddingLeft());
    const std::size_t base = ring->UndoCount();
    view->SetPaddingLeft(view->GetPaddingLeft());
    EXPECT_EQ(ring->UndoCount(), base);
    view->SetPaddingLeft(12);
    EXPECT_EQ(ring->UndoCount(), base + 1);
    EXPECT_EQ(view->GetPaddingLeft(), 12);

    view->SetPaddingTop(-20);
    EXPECT_EQ(view->GetPaddingTop(), -5) << "the fit raises it to half the gutter";

    const QRectF r = view->Rect();
    view->SetBorderWidth(4);
    EXPECT_NEAR(view->ContentRect().left(), r.left() + 12 + 1, 1e-3);
    view->SetBorderWidth(0);
    EXPECT_NEAR(view->ContentRect().left(), r.left() + 12, 1e-3);
    EXPECT_EQ(view->GetBorderWidth(), 0);
    EXPECT_EQ(view->GetFrameData()->borderWidth, 0);
}
