#include "app/SceneFixture.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/profiles/ProfileScreen.h"
#include "navigation/profiles/UserCreator.h"
#include "navigation/profiles/UserDropdown.h"
#include "platform/ScriptedFilePicker.h"
#include "support/Screenshot.h"
#include "ui/LoadingManager.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace VEXO;

namespace {

class ProfileSceneTest : public Testing::SceneFixture {
protected:
    // Clicks the centre of `widget` the way a person does: on the window, through the scaled canvas.
    static void ClickThroughCanvas(App::SceneOne& one, QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        const QPoint onCanvas = widget->mapTo(one.Canvas()->Root(), widget->rect().center());
        const double scale = one.Canvas()->Scale();
        const QPoint offset = one.Canvas()->mapFromScene(QPointF(0, 0));
        QTest::mouseClick(one.Canvas()->viewport(), Qt::LeftButton, {},
                          offset + QPoint(int(onCanvas.x() * scale), int(onCanvas.y() * scale)));
        QCoreApplication::processEvents();
    }
};

// A new user on an empty data folder sees the first-creation form, makes a profile with a picture
// by clicks and typing only, and reaches the application with the profile active.
TEST_F(ProfileSceneTest, ANewUserStartsOnTheFirstCreationFormAndReachesTheProjects)
{
    Platform::ScriptedFilePicker picker;
    QTemporaryDir pictures;
    QImage face(640, 480, QImage::Format_ARGB32);
    face.fill(QColor(240, 160, 40));
    ASSERT_TRUE(face.save(pictures.filePath(QStringLiteral("face.png"))));

    App::SceneZero zero(App::StartOptions{});
    App::SceneOne one;
    GameManager::Instance()->SetLanguage(GameManager::Language::ENGLISH);
    ASSERT_TRUE(Until([] { return !GameManager::GetTextForKey(QStringLiteral("GE_profile_create")).isEmpty(); }, 50));
    one.resize(1024, 576);
    one.show();
    QCoreApplication::processEvents();

    auto* screen = one.Canvas()->Root()->findChild<Navigation::ProfileScreen*>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Navigation::StateElementAdapter::IsShown(screen));
    EXPECT_TRUE(Navigation::StateElementAdapter::IsShown(screen->Creator()));
    auto* root = one.Canvas()->Root();
    auto* menu = root->findChild<Navigation::UserDropdown*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isHidden());

    picker.QueueAnswer(pictures.filePath(QStringLiteral("face.png")));
    ClickThroughCanvas(one, root->findChild<QWidget*>(QStringLiteral("ProfileCreatePicture")));
    auto* name = root->findChild<QLineEdit*>(QStringLiteral("ProfileNameInput"));
    ClickThroughCanvas(one, name);
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : name, QStringLiteral("Ana"));
    EXPECT_EQ(name->text(), QStringLiteral("Ana"));
    ClickThroughCanvas(one, root->findChild<QWidget*>(QStringLiteral("ProfileCguToggle")));
    auto* create = root->findChild<QPushButton*>(QStringLiteral("ProfileCreateButton"));
    ASSERT_TRUE(create->isEnabled());
    ClickThroughCanvas(one, create);

    ASSERT_TRUE(Until([&] { return screen->isHidden(); }, 100));
    auto* users = Navigation::UserManager::Instance();
    ASSERT_TRUE(users->ActiveUser());
    EXPECT_EQ(users->ActiveUser()->name, QStringLiteral("Ana"));
    EXPECT_TRUE(Navigation::ProjectManager::Instance()->IsInitialised()) << "the project list is loaded for Ana";
    const QString folder = DataPath() + QStringLiteral("/VEXOProjects/Users/Ana");
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Ana.xml")));
    EXPECT_EQ(QImage(folder + QStringLiteral("/Ana.png")).size(), QSize(256, 192));
    EXPECT_TRUE(Navigation::StateElementAdapter::IsShown(menu));
    EXPECT_EQ(menu->ShownName(), QStringLiteral("Ana"));

    // The profile menu opens from the top bar; a touch on it keeps it, a touch elsewhere closes it.
    ASSERT_TRUE(Until([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }, 400));
    ClickThroughCanvas(one, root->findChild<QWidget*>(QStringLiteral("ProfileMenuButton")));
    ASSERT_TRUE(Until([&] { return menu->IsDisplayed(); }, 60));
    QCoreApplication::processEvents();
    Testing::KeepScreenshot(one.grab().toImage(), QStringLiteral("vexo-profile-menu.png"));
    QPointingDevice* touchScreen = QTest::createTouchDevice();
    auto* viewport = one.Canvas()->viewport();
    const double scale = one.Canvas()->Scale();
    auto* panel = root->findChild<QWidget*>(QStringLiteral("ProfileMenuPanel"));
    const QPoint onPanel = panel->mapTo(root, QPoint(4, 4));
    const QPoint touchAt(int(onPanel.x() * scale), int(onPanel.y() * scale) + 1);
    QTest::touchEvent(viewport, touchScreen).press(0, touchAt, viewport);
    QTest::touchEvent(viewport, touchScreen).release(0, touchAt, viewport);
    Step(40);
    EXPECT_TRUE(menu->IsDisplayed());
    QTest::touchEvent(viewport, touchScreen).press(0, QPoint(300, 400), viewport);
    QTest::touchEvent(viewport, touchScreen).release(0, QPoint(300, 400), viewport);
    ASSERT_TRUE(Until([&] { return !menu->IsDisplayed(); }, 60));
}

} // namespace
