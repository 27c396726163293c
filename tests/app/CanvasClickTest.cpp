/*
 * Sends mouse clicks through the half-size canvas to toolkit controls and counts what arrives. An
 * entry of Cases builds one control and hands back a reader for its count; the parameterised test
 * clicks that control twice. A separate test checks that a switch flips both ways. The fixture
 * owns the canvas and turns a control's position into a viewport position for the click.
 */
#include "app/ReferenceCanvas.h"
#include "core/FrameClock.h"
#include "support/TempDataDir.h"
#include "ui/ClickableItem.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/Tab.h"
#include "ui/ToggleButton.h"
#include "ui/ToolTipToggleButton.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace VEXO;

namespace {

// A tab that counts its clicks: Tab itself leaves the click to its subclasses.
class CountingTab : public UI::Tab<int> {
public:
    explicit CountingTab(QWidget* parent) : UI::Tab<int>(1, QStringLiteral("Tab"), parent) {}
    void Subscribe() override {}
    void UnSubscribe() override {}
    void OnClick() override { ++clicks; }
    int clicks = 0;
};

// Each clickable control of the toolkit, put on the canvas, with a way to count its clicks.
struct ClickCase {
    const char* name;
    // Makes the control as a child of `root`, which then owns it, and sets `clicks` to a reader of
    // its count. The reader is valid only while the control lives.
    std::function<QWidget*(QWidget* root, std::function<int()>& clicks)> make;
};

const ClickCase Cases[] = {
    {"ToggleButton",
     [](QWidget* root, std::function<int()>& clicks) {
         auto* w = new UI::ToggleButton(root);
         // On the heap because the lambdas outlive this call; the control's destroyed signal frees
         // it.
         auto* count = new int(0);
         QObject::connect(w, &UI::ToggleButton::OnValueChanged, [count](bool) { ++*count; });
         QObject::connect(w, &QObject::destroyed, [count] { delete count; });
         clicks = [count] { return *count; };
         w->resize(64, 34);
         return w;
     }},
    {"ToolTipToggleButton",
     [](QWidget* root, std::function<int()>& clicks) {
         auto* w = new UI::ToolTipToggleButton(new QLabel(root), root);
         auto* count = new int(0);
         QObject::connect(w, &UI::ToggleButton::OnValueChanged, [count](bool) { ++*count; });
         QObject::connect(w, &QObject::destroyed, [count] { delete count; });
         clicks = [count] { return *count; };
         w->resize(64, 34);
         return w;
     }},
    {"ClickableItem",
     [](QWidget* root, std::function<int()>& clicks) {
         auto* w = new UI::ClickableItem(nullptr, root);
         auto* count = new int(0);
         QObject::connect(w, &UI::ClickableItem::clickEvent, [count] { ++*count; });
         QObject::connect(w, &QObject::destroyed, [count] { delete count; });
         clicks = [count] { return *count; };
         w->resize(120, 60);
         return w;
     }},
    {"Tab",
     [](QWidget* root, std::function<int()>& clicks) {
         auto* w = new CountingTab(root);
         // The tab carries its own count, so there is nothing to free.
         clicks = [w] { return w->clicks; };
         w->resize(350, 60);
         return w;
     }},
};

// The running application's canvas at half size (683 x 384), so every click goes through the
// scaled view and the canvas proxy before it reaches a control.
class CanvasClickTest : public Testing::DataDirTest {
protected:
    void SetUp() override
    {
        Testing::DataDirTest::SetUp();
        canvas = std::make_unique<App::ReferenceCanvas>();
        canvas->resize(App::ReferenceCanvas::Width / 2, App::ReferenceCanvas::Height / 2);
        canvas->show();
        // Delivers the pending show and resize events, so the canvas has its final size before a
        // test maps positions.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        canvas.reset();
        Testing::DataDirTest::TearDown();
    }
    void Click(QWidget* w)
    {
        // Maps control to root, root to scene, scene to viewport; the scale enters in the last
        // step. A 64 x 34 control at (500, 300) has its centre at (531, 316) on the root, so at
        // scale 0.5 the click lands near (266, 158) when the root fills the view.
        const QPoint onRoot = w->mapTo(canvas->Root(), w->rect().center());
        const QPoint at = canvas->mapFromScene(canvas->Root()->graphicsProxyWidget()->mapToScene(QPointF(onRoot)));
        QTest::mouseMove(canvas->viewport(), at);
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }

    // Built with the fixture, so both theme services exist before SetUp makes the canvas and
    // outlive it.
    UI::ColorManager colors;
    UI::FontManager fonts;
    std::unique_ptr<App::ReferenceCanvas> canvas;
};

class CanvasControlTest : public CanvasClickTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(CanvasControlTest, AClickThroughTheScaledCanvasReachesTheControl)
{
    // At scale 1 a mapping that forgot the scale would pass unnoticed, so half size is a
    // precondition.
    ASSERT_NEAR(canvas->Scale(), 0.5, 1e-9);
    std::function<int()> clicks;
    QWidget* control = GetParam().make(canvas->Root(), clicks);
    control->move(500, 300);
    control->show();
    QCoreApplication::processEvents();

    Click(control);
    EXPECT_EQ(clicks(), 1);
    // Twelve frames of 1/64 s add up to 0.1875 s.
    for (int i = 0; i < 12; ++i) // past the click target's 0.1 s lock
        FrameClock::Main().Tick(1.0 / 64.0);
    Click(control);
    EXPECT_EQ(clicks(), 2);
}

TEST_F(CanvasClickTest, ASwitchClickedThroughTheCanvasFlipsAndFlipsBack)
{
    auto* sw = new UI::ToggleButton(canvas->Root());
    sw->setGeometry(600, 400, 64, 34);
    sw->show();
    QCoreApplication::processEvents();
    Click(sw);
    EXPECT_TRUE(sw->isToggle());
    // No frame is ticked by hand between the two clicks, unlike in the test above.
    Click(sw);
    EXPECT_FALSE(sw->isToggle());
}

// GoogleTest needs unique names of letters, digits or underscores here, so `name` in Cases must
// hold no spaces.
INSTANTIATE_TEST_SUITE_P(Controls, CanvasControlTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

} // namespace
