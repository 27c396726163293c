/*
 * Tests how the application's two scenes start, replace each other and carry input to the screens
 * inside a canvas scaled to the window. The start-up test goes through the scene loader; the tests
 * that build the scenes by hand create SceneZero and then SceneOne. The input tests share one
 * setup: a 683 by 384 window halves the 1366 by 768 canvas, so a window point times two is the
 * canvas point it hits.
 */
#include "app/SceneFixture.h"
#include "app/SceneLoader.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "core/FrameClock.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/LoadInitSceneOnPlay.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "support/TempDataDir.h"
#include "ui/LoadingManager.h"
#include "ui/ModalManager.h"
#include "ui/ToastManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "platform/Preferences.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

using namespace VEXO;

namespace {

class SceneTest : public Testing::SceneFixture {};

// A widget's place in its parent's child list, which Qt keeps in stacking order with the topmost
// last. Two results compare only when both widgets share a parent, and the widget must have one.
int IndexAmongSiblings(QWidget* w)
{
    return w->parentWidget()->children().indexOf(w);
}

} // namespace

TEST_F(SceneTest, StartUpRunsSceneZeroThenSceneOne)
{
    {
        // The inner scope destroys the loader before the last check, which expects the game
        // manager to be gone with it.
        App::SceneLoader scenes(App::StartOptions{});
        scenes.Install();
        LoadInitSceneOnPlay guard;
        ASSERT_TRUE(Until([&] { return SceneManager::ActiveScene() == 1; }));
        ASSERT_NE(scenes.Main(), nullptr);
        EXPECT_TRUE(scenes.Main()->isVisible());
        EXPECT_NE(GameManager::Instance(), nullptr);
        EXPECT_FALSE(GameManager::IsMobileVersion());
        EXPECT_TRUE(QDir(DataPath() + "/VEXOProjects/Users").exists());
        EXPECT_TRUE(QFile::exists(DataPath() + "/VEXOProjects/Version.xml"));
        EXPECT_TRUE(bool(GameManager::Inform));

        // Loading scene 0 again drops scene 1 and keeps the start-up manager.
        GameManager* manager = GameManager::Instance();
        SceneManager::LoadScene(0);
        ASSERT_TRUE(Until([&] { return SceneManager::ActiveScene() == 0; }));
        EXPECT_EQ(scenes.Main(), nullptr);
        EXPECT_EQ(GameManager::Instance(), manager);
        EXPECT_FALSE(bool(GameManager::Inform));
    }
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(SceneTest, LayersStackPagesChromeThenTheToolkitLayers)
{
    App::StartOptions phone;
    phone.phoneLayout = true;
    // Declared before scene 1 so that it outlives it: locals are destroyed in reverse order.
    App::SceneZero zero(phone);
    ASSERT_TRUE(zero.IsInstalled());
    App::SceneOne one;
    EXPECT_TRUE(GameManager::IsMobileVersion());

    auto* page = new QLabel("page");
    page->setStyleSheet("background: #ddeeff; font-size: 40px;");
    one.AddPage(page);
    auto* bar = new QLabel("chrome");
    bar->setStyleSheet("background: #334455; color: white; font-size: 30px;");
    bar->setGeometry(0, 0, 1366, 80);
    one.AddChrome(bar);

    QWidget* root = one.Canvas()->Root();
    EXPECT_EQ(root->size(), QSize(1366, 768));
    EXPECT_EQ(page->parentWidget(), one.PageLayer());
    const auto& layers = one.Layers();
    // The page sits inside the page layer, so the layer is compared in its place; the bar is
    // itself a sibling of the layers.
    const int pageAt = IndexAmongSiblings(one.PageLayer());
    const int chromeAt = IndexAmongSiblings(bar);
    EXPECT_LT(pageAt, chromeAt);
    EXPECT_LT(chromeAt, IndexAmongSiblings(layers.modals));
    EXPECT_LT(IndexAmongSiblings(layers.modals), IndexAmongSiblings(layers.toasts));
    EXPECT_LT(IndexAmongSiblings(layers.toasts), IndexAmongSiblings(layers.loading));

    one.resize(683, 384);
    one.show();
    QCoreApplication::processEvents();
    EXPECT_NEAR(one.Canvas()->Scale(), 0.5, 0.01);
    EXPECT_EQ(page->size(), QSize(1366, 768)); // screens keep canvas pixels at any window size
    EXPECT_TRUE(page->isVisible());
    Testing::KeepScreenshot(one.grab().toImage(), QStringLiteral("vexo-scene-one.png"));
}

TEST_F(SceneTest, ClicksReachScreensThroughTheScaledCanvas)
{
    App::SceneZero zero(App::StartOptions{});
    App::SceneOne one;
    auto* button = new QPushButton("OK");
    button->setGeometry(200, 100, 200, 100); // canvas pixels
    one.AddChrome(button);
    QSignalSpy clicked(button, &QPushButton::clicked);
    one.resize(683, 384);
    one.show();
    QCoreApplication::processEvents();
    ASSERT_NEAR(one.Canvas()->Scale(), 0.5, 0.01);
    // Halfway down the button but left of its edge at x 200, so only the horizontal position
    // misses. Sent first, it leaves the count at 0, and the hit below accounts for the 1.
    QTest::mouseClick(one.Canvas()->viewport(), Qt::LeftButton, {},
                      QPoint(40, 75)); // canvas (80, 150): beside it
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(one.Canvas()->viewport(), Qt::LeftButton, {}, QPoint(150, 75)); // canvas (300, 150)
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(SceneTest, PhoneLayoutFromTheCommandLineOrThePreference)
{
    EXPECT_FALSE(App::StartOptions::Parse({"vexo"}).phoneLayout);
    EXPECT_TRUE(App::StartOptions::Parse({"vexo", "--phone"}).phoneLayout);
    EXPECT_TRUE(App::StartOptions::Parse({"vexo", "--quit-after-start"}).quitAfterStart);
    Platform::Preferences::SetString("PhoneLayout", "1");
    EXPECT_TRUE(App::StartOptions::Parse({"vexo"}).phoneLayout);
    // A stored text that is not empty still turns the layout off, so the value is read and not
    // merely its presence.
    Platform::Preferences::SetString("PhoneLayout", "false");
    EXPECT_FALSE(App::StartOptions::Parse({"vexo"}).phoneLayout);
}

namespace {
// Counts the touch events that reach it.
class TouchProbe : public QWidget {
public:
    // Without this attribute Qt does not deliver touch events to the widget.
    TouchProbe() { setAttribute(Qt::WA_AcceptTouchEvents); }
    int begins = 0;
    QPointF lastPos;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::TouchBegin) {
            ++begins;
            lastPos = static_cast<QTouchEvent*>(e)->points().front().position();
            // Accepting the begin claims the touch; left unaccepted, it would be offered to the
            // parent widgets.
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
};
} // namespace

TEST_F(SceneTest, TouchReachesScreensThroughTheScaledCanvas)
{
    App::SceneZero zero(App::StartOptions{});
    App::SceneOne one;
    auto* probe = new TouchProbe;
    probe->setGeometry(200, 100, 200, 100);
    one.AddChrome(probe);
    one.resize(683, 384);
    one.show();
    QCoreApplication::processEvents();
    QPointingDevice* screen = QTest::createTouchDevice();
    // Each touchEvent temporary sends its event when it is destroyed at the end of the statement,
    // so press and release arrive as two events. Only the press counts as a begin.
    QTest::touchEvent(one.Canvas()->viewport(), screen).press(0, QPoint(150, 75));
    QTest::touchEvent(one.Canvas()->viewport(), screen).release(0, QPoint(150, 75));
    EXPECT_EQ(probe->begins, 1);
    // The probe starts at (200, 100), so 300 - 200 = 100 across and 150 - 100 = 50 down, with 2
    // pixels of slack.
    EXPECT_NEAR(probe->lastPos.x(), 100, 2); // canvas (300, 150) in the probe's own pixels
    EXPECT_NEAR(probe->lastPos.y(), 50, 2);
}

// A text field inside the scaled canvas takes the keyboard when clicked: real key presses (sent
// to the window, as the platform sends them) type into it, and Delete, the arrows and Undo edit
// the text instead of reaching the keyboard actions of the screens below.
TEST_F(SceneTest, ATextFieldInTheScaledCanvasTakesTheKeyboard)
{
    App::SceneZero zero(App::StartOptions{});
    App::SceneOne one;
    auto* field = new QLineEdit;
    field->setGeometry(200, 100, 400, 60); // canvas pixels
    one.AddChrome(field);
    auto* button = new QPushButton(QStringLiteral("OK"));
    button->setGeometry(200, 400, 200, 60);
    one.AddChrome(button);
    one.resize(683, 384);
    one.show();
    // A field gets keyboard focus only in an active window.
    one.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_NEAR(one.Canvas()->Scale(), 0.5, 0.01);
    QWindow* window = one.windowHandle();
    ASSERT_NE(window, nullptr);
    int deletes = 0, undos = 0, lefts = 0;
    // The lambdas hold references to the local counters, so each subscription has to be ended
    // before the test returns.
    const auto del = InputManager::Subscribe([&] { ++deletes; }, InputManager::InputAction::Delete);
    const auto undo = InputManager::Subscribe([&] { ++undos; }, InputManager::InputAction::Undo);
    const auto left = InputManager::Subscribe([&] { ++lefts; }, InputManager::InputAction::MoveLeft);

    QTest::mouseClick(one.Canvas()->viewport(), Qt::LeftButton, {}, QPoint(200, 65)); // canvas (400, 130)
    EXPECT_TRUE(field->hasFocus()) << "the click gives the field the keyboard";
    for (const char c : {'A', 'b', 'c'})
        QTest::keyClick(window, c);
    // Runs a frame so that any keyboard action the keys set off has its chance to be counted.
    Step();
    EXPECT_EQ(field->text(), QStringLiteral("Abc"));
    // The cursor moves from after the c to before it, so Delete has a letter on its right to
    // remove.
    QTest::keyClick(window, Qt::Key_Left);
    QTest::keyClick(window, Qt::Key_Delete);
    Step();
    EXPECT_EQ(field->text(), QStringLiteral("Ab")) << "Left, then Delete removes the last letter";
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    Step();
    EXPECT_EQ(field->text(), QStringLiteral("Abc")) << "Ctrl+Z undoes in the field";
    // Delete, Ctrl+Z and Left each match one subscription, so a count above 0 would mean the key
    // reached the screens as well as the field.
    EXPECT_EQ(deletes, 0);
    EXPECT_EQ(undos, 0);
    EXPECT_EQ(lefts, 0);

    // Canvas (300, 430), inside the button that spans x 200 to 400 and y 400 to 460.
    QTest::mouseClick(one.Canvas()->viewport(), Qt::LeftButton, {}, QPoint(150, 215)); // the button
    EXPECT_FALSE(field->hasFocus()) << "a click on another control takes the keyboard from the field";
    QTest::keyClick(window, Qt::Key_Delete);
    Step();
    EXPECT_EQ(deletes, 1) << "without the field, Delete is the screens' action again";
    InputManager::UnSubscribe(left);
    InputManager::UnSubscribe(undo);
    InputManager::UnSubscribe(del);
}
