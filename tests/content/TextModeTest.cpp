#include "content/ItemOutlineManager.h"
#include "content/TextFixture.h"
#include "core/FrameClock.h"
#include "layout/editor/CaseSelector.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/TextMode.h"
#include "layout/editor/WCase.h"
#include "ui/TouchInput.h"

#include <QGraphicsRectItem>

#include <gtest/gtest.h>

namespace VEXO::Testing {
namespace {

using Editor::Disposition::EditorView;
using Utilities::CaseSelector;

// A page of two panels on screen with the selector, the touch service and the text mode; the
// view is its own window, so canvas positions are view pixels.
class TextModeTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        outlines = std::make_unique<Utilities::ItemOutlineManager>();
        touches = std::make_unique<TouchInput>();
        view = std::make_unique<EditorView>();
        view->resize(900, 1100);
        editor->SetView(view.get());
        selector = std::make_unique<CaseSelector>();
        selector->SetView(view.get());
        selector->Start();
        OpenRow(2, [](auto&) {});
        view->show();
        mode = std::make_unique<TextMode>(editor.get());
        Frame();
    }
    void TearDown() override
    {
        mode.reset();
        editor->Renderer()->PageItem()->setScale(1);
        selector.reset();
        view.reset();
        touches.reset();
        outlines.reset();
        TextTest::TearDown();
    }
    static void Frame() { FrameClock::Main().Tick(1.0 / 64.0); }
    QPointF Canvas(QPointF scene) const
    {
        return view->viewport()->mapTo(view->window(), view->viewportTransform().map(scene));
    }
    Editor::Disposition::WCase* Panel(int i) const { return editor->Renderer()->Cases().at(std::size_t(i)); }
    QPointF Centre(int i) const { return Panel(i)->mapToScene(Panel(i)->ContentRect().center()); }
    std::size_t Texts(int i) const { return Panel(i)->Content()->TextList().size(); }
    // The on-screen size of the panel's last text, in view pixels.
    QSizeF OnScreen(int i) const
    {
        auto* text = Panel(i)->Content()->TextList().back();
        return view->transform().mapRect(text->sceneBoundingRect()).size();
    }
    void Gesture(QPointF from, QPointF to, int holdFrames = 0)
    {
        touches->Press(0, Canvas(from));
        Frame();
        for (int k = 0; k < holdFrames; ++k)
            Frame();
        if (to != from) {
            touches->Move(0, Canvas((from + to) / 2));
            Frame();
            touches->Move(0, Canvas(to));
            Frame();
        }
        touches->Release(0, Canvas(to));
        Frame();
        Frame();
    }
    void Zoom(float editorZoom, float caseZoom)
    {
        editor->UpdateZoomStatus(editorZoom);
        editor->Renderer()->PageItem()->setScale(caseZoom);
        Frame();
        view->centerOn(Centre(0));
        Frame();
    }

    std::unique_ptr<Utilities::ItemOutlineManager> outlines;
    std::unique_ptr<TouchInput> touches;
    std::unique_ptr<EditorView> view;
    std::unique_ptr<CaseSelector> selector;
    std::unique_ptr<TextMode> mode;
};

// A tap makes a text of the standard on-screen size and a drawn box a text of the box's
// on-screen size, at every editor and case zoom; each is one text, one undo step, and the mode
// switches off.
TEST_F(TextModeTest, TapsAndBoxesKeepTheirOnScreenSizeAtEveryZoom)
{
    const float zooms[][2] = {{1, 1}, {2, 1}, {0.5f, 1}, {1, 2}};
    for (const auto& z : zooms) {
        SCOPED_TRACE(testing::Message() << "editor " << z[0] << ", case " << z[1]);
        Zoom(z[0], z[1]);
        mode->EnterTexteMode();
        EXPECT_FALSE(CaseSelector::SelectionEnable) << "text mode holds the selection";
        EXPECT_FALSE(view->ScrollEnabled()) << "and the scrolling";
        std::size_t before = Texts(0);
        int slot = ring->Current();
        Gesture(Centre(0), Centre(0));
        ASSERT_EQ(Texts(0), before + 1) << "a tap makes one text";
        EXPECT_NEAR(OnScreen(0).width(), 200, 1.5);
        EXPECT_NEAR(OnScreen(0).height(), 100, 1.5);
        EXPECT_EQ(ring->Current(), (slot + 1) % ring->MaxAction());
        EXPECT_FALSE(mode->TexteModeOn());
        EXPECT_TRUE(CaseSelector::SelectionEnable);
        EXPECT_TRUE(view->ScrollEnabled());
        EXPECT_EQ(selector->CurrentItem(), dynamic_cast<Editor::Interfaces::IDefaultItem*>(Panel(0)->Content()->TextList().back()))
            << "a tapped text is selected";

        mode->EnterTexteMode();
        before = Texts(0);
        const QPointF from = Centre(0) - QPointF(60, 30) / z[0];
        Gesture(from, from + QPointF(120, 60) / z[0]);
        ASSERT_EQ(Texts(0), before + 1) << "a drawn box makes one text";
        EXPECT_NEAR(OnScreen(0).width(), 120, 1.5);
        EXPECT_NEAR(OnScreen(0).height(), 60, 1.5);
        EXPECT_FALSE(mode->TexteModeOn());
        EXPECT_FALSE(mode->Preview()->isVisible());
    }
}

TEST_F(TextModeTest, HoldingDrawsReleasingOutsideDropsAndHandleModeBlocksTheButton)
{
    // Held still for more than half a second: drawing starts, and the release makes the box.
    mode->EnterTexteMode();
    touches->Press(0, Canvas(Centre(0)));
    for (int k = 0; k < 40; ++k)
        Frame();
    EXPECT_TRUE(mode->Drawing());
    touches->Move(0, Canvas(Centre(0) + QPointF(80, 40)));
    Frame();
    touches->Release(0, Canvas(Centre(0) + QPointF(80, 40)));
    Frame();
    EXPECT_EQ(Texts(0), 1u);
    EXPECT_NEAR(OnScreen(0).width(), 80, 1.5);
    EXPECT_EQ(selector->CurrentItem(), nullptr) << "a drawn text is not selected";

    // Outside every panel: nothing, the mode stays on; a drag released outside drops its box.
    mode->EnterTexteMode();
    const QPointF outside = editor->Renderer()->PageItem()->sceneBoundingRect().topLeft() - QPointF(20, 20);
    Gesture(outside, outside);
    Gesture(Centre(1), outside);
    EXPECT_EQ(Texts(0) + Texts(1), 1u);
    EXPECT_TRUE(mode->TexteModeOn());
    EXPECT_FALSE(mode->Preview()->isVisible());
    // A lost pointer ends the gesture too.
    touches->Press(0, Canvas(Centre(1)));
    Frame();
    touches->Move(0, Canvas(Centre(1) + QPointF(60, 60)));
    Frame();
    touches->Cancel(0);
    Frame();
    Frame();
    EXPECT_EQ(Texts(1), 0u);
    EXPECT_TRUE(mode->TexteModeOn());
    mode->SwitchTextMode();
    EXPECT_FALSE(mode->TexteModeOn());

    // In handle mode the button does nothing; leaving text mode never frees what handle mode holds.
    editor->EnableHandle(true);
    mode->SwitchTextMode();
    EXPECT_FALSE(mode->TexteModeOn());
    mode->EnterTexteMode();
    mode->ExitTextMode();
    EXPECT_FALSE(CaseSelector::SelectionEnable) << "handle mode still holds the selection";
    editor->EnableHandle(false);
    EXPECT_TRUE(CaseSelector::SelectionEnable);
}

} // namespace
} // namespace VEXO::Testing
