/*
 * Runs the application's main window in each test to check how profiles are created, skipped,
 * renamed and loaded. Each test builds a SceneZero, then a SceneOne, and from there works through
 * the shared manager singletons and the widgets found under the canvas root. Input goes through
 * the scaled canvas where the click itself matters, and straight to a manager or widget where it
 * is only a step on the way. Work that ends later is awaited with Until, which polls a condition a
 * limited number of times. Results are read from the widgets, the managers and the files under the
 * data folder.
 */
#include "app/SceneFixture.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "core/CharacterManager.h"
#include "core/GameManager.h"
#include "layout/EditorWorkspace.h"
#include "layout/editor/PageEditor.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/profiles/ProfileScreen.h"
#include "navigation/profiles/UserCreator.h"
#include "navigation/profiles/UserDropdown.h"
#include "platform/ScriptedFilePicker.h"
#include "support/Screenshot.h"
#include "ui/LoadingManager.h"
#include "ui/Toast.h"
#include "ui/ToastManager.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace VEXO;
using VEXO::Serialization::ProjectData;

namespace {

class ProfileSceneTest : public Testing::SceneFixture {
protected:
    // Clicks the centre of `widget` the way a person does: on the window, through the scaled canvas.
    static void ClickThroughCanvas(App::SceneOne& one, QWidget* widget)
    {
        // A null widget, which findChild returns when nothing matches, is reported here; the
        // assertion leaves only this helper, so the calling test runs on.
        ASSERT_NE(widget, nullptr);
        const QPoint onCanvas = widget->mapTo(one.Canvas()->Root(), widget->rect().center());
        const double scale = one.Canvas()->Scale();
        // The scene's origin need not lie at the viewport's corner, so its position is added after
        // scaling. With a scale of 0.5 and an offset of (0, 20), a widget centred at (400, 300) is
        // clicked at (200, 170).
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

    // Locals are destroyed in reverse order, so the second scene goes before the first, and the
    // picker outlives both.
    App::SceneZero zero(App::StartOptions{});
    App::SceneOne one;
    GameManager::Instance()->SetLanguage(GameManager::Language::ENGLISH);
    // The texts may arrive after the language is set, so the test goes on only once a known key
    // has one.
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

    // The answer is queued before the click because the mouse event is delivered at once, and its
    // handler may ask for the file before the click call returns.
    picker.QueueAnswer(pictures.filePath(QStringLiteral("face.png")));
    ClickThroughCanvas(one, root->findChild<QWidget*>(QStringLiteral("ProfileCreatePicture")));
    auto* name = root->findChild<QLineEdit*>(QStringLiteral("ProfileNameInput"));
    ClickThroughCanvas(one, name);
    // Keys go to whichever widget holds the focus, so the check below also shows that the click
    // focused the name field. The field itself is used only if the application reports no focus
    // widget.
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : name, QStringLiteral("Ana"));
    EXPECT_EQ(name->text(), QStringLiteral("Ana"));
    ClickThroughCanvas(one, root->findChild<QWidget*>(QStringLiteral("ProfileCguToggle")));
    auto* create = root->findChild<QPushButton*>(QStringLiteral("ProfileCreateButton"));
    // A disabled button would ignore the click, so this separates an incomplete form from a failed
    // creation.
    ASSERT_TRUE(create->isEnabled());
    ClickThroughCanvas(one, create);

    ASSERT_TRUE(Until([&] { return screen->isHidden(); }, 100));
    auto* users = Navigation::UserManager::Instance();
    ASSERT_TRUE(users->ActiveUser());
    EXPECT_EQ(users->ActiveUser()->name, QStringLiteral("Ana"));
    EXPECT_TRUE(Navigation::ProjectManager::Instance()->IsInitialised()) << "the project list is loaded for Ana";
    const QString folder = DataPath() + QStringLiteral("/VEXOProjects/Users/Ana");
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Ana.xml")));
    // The 640 by 480 source is stored scaled by 0.4 on both sides, 640 to 256 and 480 to 192,
    // which keeps its 4:3 shape.
    EXPECT_EQ(QImage(folder + QStringLiteral("/Ana.png")).size(), QSize(256, 192));
    EXPECT_TRUE(Navigation::StateElementAdapter::IsShown(menu));
    EXPECT_EQ(menu->ShownName(), QStringLiteral("Ana"));

    // The profile menu opens from the top bar; a touch elsewhere on the canvas closes it.
    ASSERT_TRUE(Until([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }, 400));
    ClickThroughCanvas(one, root->findChild<QWidget*>(QStringLiteral("ProfileMenuButton")));
    ASSERT_TRUE(Until([&] { return menu->IsDisplayed(); }, 60));
    QCoreApplication::processEvents();
    Testing::KeepScreenshot(one.grab().toImage(), QStringLiteral("vexo-profile-menu.png"));
    QPointingDevice* touchScreen = QTest::createTouchDevice();
    auto* viewport = one.Canvas()->viewport();
    // Each touch sequence is a temporary that sends its events when the statement ends, so press
    // and release arrive as two separate events at the same viewport point.
    QTest::touchEvent(viewport, touchScreen).press(0, QPoint(300, 400), viewport);
    QTest::touchEvent(viewport, touchScreen).release(0, QPoint(300, 400), viewport);
    ASSERT_TRUE(Until([&] { return !menu->IsDisplayed(); }, 60));
}

// The phone layout works with its one automatic profile: no profile screen, no profile menu.
TEST_F(ProfileSceneTest, ThePhoneLayoutSkipsTheProfileScreens)
{
    App::StartOptions phone;
    phone.phoneLayout = true;
    // Only the first scene receives the options; the second takes no arguments, so it must be
    // built afterwards to come up in the phone layout.
    App::SceneZero zero(phone);
    App::SceneOne one;
    one.show();
    QCoreApplication::processEvents();
    auto* root = one.Canvas()->Root();
    auto* screen = root->findChild<Navigation::ProfileScreen*>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Selector().GetCurrentStep(), Navigation::UserSelector::UserSelectionStep::Out);
    EXPECT_TRUE(screen->isHidden());
    EXPECT_TRUE(root->findChild<Navigation::UserDropdown*>()->isHidden());
    // The test never creates or selects a user, so an active one here comes from start-up alone.
    ASSERT_TRUE(Navigation::UserManager::Instance()->ActiveUser());
    EXPECT_EQ(Navigation::UserManager::Instance()->ActiveUser()->name, QStringLiteral("Default"));
}

// Renaming the active profile from the profile menu while a project is open moves the profile's
// folder: the open work is saved first, the project is closed, and the renamed profile comes back
// active with its projects.
TEST_F(ProfileSceneTest, RenamingTheActiveProfileFromAnOpenProjectSavesAndClosesItFirst)
{
    App::SceneZero zero(App::StartOptions{});
    App::SceneOne one;
    GameManager::Instance()->SetLanguage(GameManager::Language::ENGLISH);
    ASSERT_TRUE(Until([] { return !GameManager::GetTextForKey(QStringLiteral("GE_profile_create")).isEmpty(); }, 50));
    auto* users = Navigation::UserManager::Instance();
    auto* projects = Navigation::ProjectManager::Instance();
    Serialization::UserData ana{QStringLiteral("Ana"), {}};
    ASSERT_TRUE(users->NewUser(ana));
    users->SelectUser(ana);
    // Stored after Ana is selected, so the project lands in her folder; the path checked after the
    // rename depends on that.
    auto stored = Testing::EditorWorkspace::Store(*projects, ProjectData::Format::COMIC_STRIP, ProjectData::ProjectType::SHORT,
                                         {Testing::EditorWorkspace::RowsPage({1, 2})}, Editor::Disposition::PageEditor::EDITION_PAGE);
    projects->UpdateAvailableProjects();
    std::shared_ptr<ProjectData> listed;
    // The project is opened from the manager's own list, so the entry is looked up by id; with no
    // match the pointer stays null and the test stops before opening.
    for (const auto& p : projects->AvailableProjects())
        if (p->id == stored->id)
            listed = p;
    ASSERT_TRUE(listed);
    one.show();
    bool opened = false;
    // The result converts to bool, so a failed opening leaves the flag false and the wait below
    // runs out.
    projects->OpenExistingProject(listed, [&](Result r) { opened = bool(r); });
    ASSERT_TRUE(Until([&] { return opened && projects->IsProjectSelected(); }, 400));
    ASSERT_TRUE(Until([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }, 400));

    auto* root = one.Canvas()->Root();
    auto* menu = root->findChild<Navigation::UserDropdown*>();
    ASSERT_TRUE(Navigation::StateElementAdapter::IsShown(menu));
    menu->ProfileEdit();
    auto* screen = root->findChild<Navigation::ProfileScreen*>();
    ASSERT_EQ(screen->Selector().GetCurrentStep(), Navigation::UserSelector::UserSelectionStep::EditionInApp);
    EXPECT_TRUE(projects->IsProjectSelected()) << "going to the form alone keeps the project open";

    auto* name = root->findChild<QLineEdit*>(QStringLiteral("ProfileEditNameInput"));
    // With the old name selected, typing replaces it; otherwise the new letters would be added to
    // what the field holds.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Anaelle"));
    ClickThroughCanvas(one, root->findChild<QPushButton*>(QStringLiteral("ProfileSaveButton")));
    // Nothing is awaited between the click and these checks, so saving, closing and moving the
    // folder must all finish while the click is handled.
    EXPECT_EQ(screen->Selector().GetCurrentStep(), Navigation::UserSelector::UserSelectionStep::Out);
    EXPECT_FALSE(projects->IsProjectSelected());
    ASSERT_TRUE(users->ActiveUser());
    EXPECT_EQ(users->ActiveUser()->name, QStringLiteral("Anaelle"));
    const QString renamed = DataPath() + QStringLiteral("/VEXOProjects/Users/Anaelle");
    // The old folder gone and the project file under the new one, with its id unchanged, together
    // show a move and not a copy.
    EXPECT_FALSE(QFileInfo::exists(DataPath() + QStringLiteral("/VEXOProjects/Users/Ana")));
    EXPECT_TRUE(QFileInfo::exists(renamed + QStringLiteral("/Projects/") + stored->id + QStringLiteral("/project.xml")));
    ASSERT_TRUE(Until([&] { return !projects->AvailableProjects().empty(); }, 100));
    EXPECT_EQ(projects->AvailableProjects().front()->id, stored->id) << "the projects come along";
}

// A character sheet that cannot be read is told once per profile load, in the language shown,
// and not again when the same sheets are reloaded.
TEST_F(ProfileSceneTest, UnreadableCharacterSheetsAreToldOncePerLoad)
{
    App::SceneZero zero(App::StartOptions{});
    App::SceneOne one;
    one.show();
    GameManager::Instance()->SetLanguage(GameManager::Language::ENGLISH);
    ASSERT_TRUE(Until([] { return !GameManager::GetTextForKey(QStringLiteral("ER_character_unreadable")).isEmpty(); }, 50));
    auto* users = Navigation::UserManager::Instance();
    auto* characters = Navigation::CharacterManager::Instance();
    Serialization::UserData ana{QStringLiteral("Ana"), {}};
    Serialization::UserData bob{QStringLiteral("Bob"), {}};
    ASSERT_TRUE(users->NewUser(ana));
    ASSERT_TRUE(users->NewUser(bob));
    auto loaded = [&] { return characters->IsInitialised() && !Utilities::LoadingManager::Instance()->BlocksInput(); };
    // Every toast that came up, in order, however short it stayed.
    QStringList told;
    // Toasts on display at the previous look, by object, with the text each one had.
    std::map<const QObject*, QString> live;
    auto watch = [&] {
        std::map<const QObject*, QString> now;
        for (const auto& toast : Utilities::ToastManager::Instance()->DisplayedToastQueue())
            if (toast && !toast->removed) {
                now[toast.data()] = toast->Content();
                const auto was = live.find(toast.data());
                // A toast counts when its object was not there at the last look or its text has
                // changed. One that stays up for ten looks is noted once; one reused for a second
                // message is noted twice.
                if (was == live.end() || was->second != toast->Content())
                    told << toast->Content();
            }
        // Replacing the whole map forgets toasts that have gone, so a later one at the same
        // address counts as new.
        live = now;
    };
    // The condition is never true, so Until uses up its whole count and looks at the toasts each
    // time.
    auto frames = [&](int n) { Until([&] { watch(); return false; }, n); };
    auto select = [&](const Serialization::UserData& user) {
        users->SelectUser(user);
        // Right after the selection, loaded() could still be true for the previous profile, and
        // the wait below would end before the new load began.
        frames(10); // the load starts behind its overlay
        return Until([&] { watch(); return loaded(); }, 400);
    };
    ASSERT_TRUE(select(ana));
    EXPECT_TRUE(told.isEmpty());
    // Ana is the active profile here, so the path points at her sheets and not Bob's.
    const QString broken = characters->CharacterPath() + QStringLiteral("/0123456789abcdef0123456789abcdef.xml");
    {
        // The inner scope closes the file, so its content is written out before the next load
        // reads it. The XML breaks off with its tags still open, which makes it unreadable.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<CharacterData><name>half");
    }
    // Going to Bob and back loads Ana's sheets afresh with the broken one in place. The single
    // message expected below also shows that Bob's load adds none.
    ASSERT_TRUE(select(bob));
    ASSERT_TRUE(select(ana));
    frames(10);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().startsWith(QStringLiteral("Some character sheets could not be read"))) << told.front().toStdString();
    EXPECT_TRUE(told.front().contains(QStringLiteral("0123456789abcdef0123456789abcdef.xml")));
    // This reloads the sheets without changing profile, the case that must stay silent.
    characters->UpdateAvailableCharacters();
    frames(10);
    EXPECT_EQ(told.size(), 1) << "the same sheets reloaded are not told twice";

    GameManager::Instance()->SetLanguage(GameManager::Language::FRENCH);
    // The English text is already there, so a check for a non-empty one would pass at once; the
    // wait looks for the first French word instead.
    ASSERT_TRUE(Until([] { return GameManager::GetTextForKey(QStringLiteral("ER_character_unreadable")).startsWith(QStringLiteral("Certaines")); }, 50));
    ASSERT_TRUE(select(bob));
    ASSERT_TRUE(select(ana));
    frames(10);
    // The list is never cleared, so two means the earlier English message plus one for this load,
    // and the last entry is the French one.
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told.back().startsWith(QStringLiteral("Certaines fiches de personnage"))) << told.back().toStdString();
}

} // namespace
