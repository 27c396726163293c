/*
 * Drives the profile screens and the profile menu through simulated clicks, key presses and
 * touches, then checks widgets, the active user and the files under the data folder. A test
 * prepares users and pictures first, then calls MakeScreen, because the step the screen opens on
 * depends on the profiles already stored. Time moves through Step, so delays and fades end only
 * when a test steps far enough. The managers, the UI layers, the scripted file picker and the
 * LeaveProject saver are shared by the widgets under test, and the fixture sets them up and takes
 * them down in a fixed order.
 */
#include "navigation/profiles/ProfilePicture.h"
#include "navigation/profiles/ProfileScreen.h"
#include "navigation/profiles/UserCreator.h"
#include "navigation/profiles/UserDisplay.h"
#include "navigation/profiles/UserDropdown.h"
#include "navigation/profiles/UserEditor.h"
#include "navigation/profiles/UserImagePicker.h"
#include "navigation/profiles/UserItem.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/Log.h"
#include "core/UserManager.h"
#include "navigation/LeaveProject.h"
#include "navigation/StateElementAdapter.h"
#include "platform/ScriptedFilePicker.h"
#include "support/TempDataDir.h"
#include "ui/AlertModal.h"
#include "ui/CurrentLanguage.h"
#include "ui/InputFieldPlus.h"
#include "ui/ModalManager.h"
#include "ui/Toast.h"
#include "ui/ToastManager.h"
#include "ui/ToggleButton.h"
#include "ui/UiLayers.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace VEXO;
using namespace VEXO::Navigation;
using Sel = UserSelector::UserSelectionStep;
using Language = GameManager::Language;

namespace {

// Owns the managers and the root widget for one test. The screen and menu are raw pointers because
// root is their Qt parent and deletes them.
class ProfileScreenTest : public Testing::DataDirTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the data folder is ready before the managers are built,
        // and it is torn down last for the same reason.
        DataDirTest::SetUp();
        // Keeps expected failures out of the test output. The old sink is put back in TearDown,
        // since it is global and outlives the fixture.
        previousSink = Log::SetSink([](Log::Level, const QString&) {});
        localization = std::make_unique<Utilities::LocalizationManager>();
        game = std::make_unique<GameManager>(localization.get());
        // Several tests compare toast and label texts word for word in English, so the language is
        // fixed here.
        SetLanguage(Language::ENGLISH);
        users = std::make_unique<UserManager>(false);
        root = std::make_unique<QWidget>();
        root->resize(1366, 768);
        layers = Utilities::InstallUiLayers(root.get());
    }
    void TearDown() override
    {
        // Widgets go before the managers they work with, and the game manager goes before the
        // localization manager whose raw pointer it was given.
        root.reset();
        users.reset();
        game.reset();
        localization.reset();
        // The saver is static and may hold a lambda that captured locals of the test body, so it
        // must not carry over into the next test.
        LeaveProject::SetSaver({});
        Log::SetSink(previousSink);
        DataDirTest::TearDown();
    }

    // Returns once the texts are loaded, so callers can compare labels straight away.
    void SetLanguage(Language language)
    {
        game->SetLanguage(language);
        // Loading finishes over some steps. The bound of 50 keeps a load that never completes from
        // hanging the run.
        for (int i = 0; i < 50 && !Utilities::LocalizationManager::GetIsReady(); ++i)
            Step();
        // Two extra steps let listeners react after the manager reports ready.
        Step(2);
    }
    // Call this after the users and picture files exist: with no profile the screen opens on
    // FirstCreation, otherwise on Selection. Tests that need an active profile select it after
    // this call.
    ProfileScreen* MakeScreen()
    {
        screen = new ProfileScreen(root.get());
        screen->setGeometry(root->rect());
        // Screen and menu both stay below the modal layer, so an alert opened later covers them.
        // The menu is stacked after the screen and therefore lies above it.
        screen->stackUnder(layers.modals);
        menu = new UserDropdown(150, root.get());
        menu->move(1100, 8);
        menu->stackUnder(layers.modals);
        root->show();
        // Delivers the pending show and layout events, without which the first click could meet
        // widgets that have no final geometry.
        QCoreApplication::processEvents();
        return screen;
    }
    // Stores a profile with only a name and no picture, and returns the record for later
    // SelectUser calls.
    Serialization::UserData MakeUser(const QString& name)
    {
        Serialization::UserData user{name, {}};
        EXPECT_TRUE(users->NewUser(user));
        return user;
    }
    // Searches the whole tree below root by object name and also finds hidden widgets, so a result
    // says nothing about visibility. It needs root to be owned by the fixture.
    template <class T = QWidget>
    T* Find(const char* name) const
    {
        T* found = root->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Refuses null or invisible widgets, so a test cannot press something the user could not
    // reach. A failed assertion leaves only this helper: the test is marked failed but continues.
    void Click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QCoreApplication::processEvents();
    }
    // Replaces the text by key events, so the field's edit signals fire as they do for a user.
    void Type(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        // Needed for the empty case: typing an empty string sends no keys, and only this Delete
        // clears the field.
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    // Lists the texts on display. Comparing it with a one-entry list also proves that no second
    // toast appeared.
    QStringList Toasts() const
    {
        QStringList texts;
        for (const auto& toast : layers.toasts->DisplayedToastQueue())
            if (toast)
                texts << toast->Content();
        return texts;
    }
    // Finds the alert still waiting for an answer, or null. An answered alert may linger while it
    // closes, so it is skipped, or a test could press it twice.
    Utilities::AlertModal* OpenAlert() const
    {
        for (auto* alert : root->findChildren<Utilities::AlertModal*>())
            if (alert->isVisibleTo(root.get()) && !alert->Answered())
                return alert;
        return nullptr;
    }
    QString UserFolder(const QString& name) const { return DataPath() + QStringLiteral("/VEXOProjects/Users/") + name; }
    // Writes a one-colour source picture outside the data folder, so it never counts among a
    // profile's own files. Names ending in .png keep the colour exact, which lets a test compare
    // pixels after the import.
    QString WritePicture(const QString& name, QSize size, QColor color) const
    {
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(color);
        const QString path = pictures.filePath(name);
        EXPECT_TRUE(picture.save(path));
        return path;
    }
    Sel CurrentStep() const { return screen->Selector().GetCurrentStep(); }
    // Needs both the adapter's state and the widget's own hidden flag to agree. Null counts as not
    // shown.
    static bool Shown(QWidget* w) { return w && StateElementAdapter::IsShown(w) && !w->isHidden(); }

    Log::Sink previousSink;
    std::unique_ptr<Utilities::LocalizationManager> localization;
    std::unique_ptr<GameManager> game;
    std::unique_ptr<UserManager> users;
    std::unique_ptr<QWidget> root;
    Utilities::UiLayers layers;
    // Tests queue a path before the click to answer at once, or queue nothing and end the pending
    // request with Cancel.
    Platform::ScriptedFilePicker picker;
    QTemporaryDir pictures;
    // Set by MakeScreen and valid until root is deleted, as is menu.
    ProfileScreen* screen = nullptr;
    UserDropdown* menu = nullptr;
};

// With no stored profile only the creator shows. The list, the editor, the back button and the
// menu must all stay away, since there is no profile to return to or to name in the menu.
TEST_F(ProfileScreenTest, AnEmptyDataFolderOpensOnTheFirstCreationForm)
{
    MakeScreen();
    EXPECT_EQ(CurrentStep(), Sel::FirstCreation);
    EXPECT_TRUE(Shown(screen));
    EXPECT_TRUE(Shown(screen->Creator()));
    EXPECT_FALSE(Shown(screen->List()));
    EXPECT_FALSE(Shown(screen->Editor()));
    EXPECT_FALSE(Shown(Find("ProfileCreatorBackButton"))) << "nowhere to go back to";
    EXPECT_FALSE(Shown(menu));
}

// The button depends on two inputs, the name and the terms, and must follow a change in either one
// at once.
TEST_F(ProfileScreenTest, CreateIsOfferedOnlyForAUsableNameWithTheTermsAccepted)
{
    MakeScreen();
    auto* create = Find<QPushButton>("ProfileCreateButton");
    auto* name = Find<QLineEdit>("ProfileNameInput");
    auto* terms = Find<UI::ToggleButton>("ProfileCguToggle");
    EXPECT_FALSE(create->isEnabled());
    const struct {
        QString name;
        bool terms;
        bool enabled;
    } cases[] = {
        {QStringLiteral("Lou"), false, false},
        {QStringLiteral("Lou"), true, true},
        {QStringLiteral("Lo/u"), true, false},
        {QStringLiteral("Lou?"), true, false},
        {QString(), true, false},
        {QString(60, QLatin1Char('L')), true, true}, // no length limit for profiles
        {QStringLiteral("Lou"), false, false},       // switching the terms off again
    };
    // Rows build on each other: the toggle is clicked only when it differs from the row. It goes
    // on at the second row, stays on through the 60-letter name, and goes off at the last, which
    // checks that an enabled button is disabled again.
    for (const auto& c : cases) {
        Type(name, c.name);
        if (terms->isToggle() != c.terms)
            Click(terms);
        EXPECT_EQ(create->isEnabled(), c.enabled) << c.name.toStdString() << " terms " << c.terms;
    }
    // Its label flips the toggle as well.
    Type(name, QStringLiteral("Lou"));
    Click(Find("ProfileCguLabel"));
    EXPECT_TRUE(terms->isToggle());
    EXPECT_TRUE(create->isEnabled());
    Click(Find("ProfileCguLabel"));
    EXPECT_FALSE(create->isEnabled());
}

// Follows a first profile from the form to disk and on to the menu.
TEST_F(ProfileScreenTest, CreatingAProfileStoresItsPictureAndLeavesTheProfileScreens)
{
    MakeScreen();
    // The answer is queued before the click, so the pick is over when Click returns. The picture
    // is 1024 by 768 and is reduced to a quarter, 256 by 192, which keeps its proportions.
    picker.QueueAnswer(WritePicture(QStringLiteral("me.png"), {1024, 768}, QColor(20, 120, 220)));
    Click(Find("ProfileCreatePicture"));
    auto* icon = screen->Creator()->IconSlot();
    EXPECT_EQ(icon->Picture().size(), QSize(256, 192));
    EXPECT_FALSE(icon->IsInSelection());

    Type(Find<QLineEdit>("ProfileNameInput"), QStringLiteral("Lou"));
    Click(Find("ProfileCguToggle"));
    Click(Find("ProfileCreateButton"));

    // The profile is active right after the click, before the delayed exit from the screens.
    ASSERT_TRUE(users->ActiveUser());
    EXPECT_EQ(users->ActiveUser()->name, QStringLiteral("Lou"));
    const QImage stored(UserFolder("Lou") + "/Lou.png");
    // The stored file has the reduced size, not that of the source picture.
    ASSERT_EQ(stored.size(), QSize(256, 192));
    EXPECT_EQ(stored.pixelColor(100, 100), QColor(20, 120, 220));
    EXPECT_TRUE(QFileInfo::exists(UserFolder("Lou") + "/Lou.xml"));
    // The two files are the record and the picture. A third would mean that an intermediate
    // picture was left behind.
    EXPECT_EQ(QDir(UserFolder("Lou")).entryList(QDir::Files).size(), 2) << "no temporary picture left";

    // Turns the delay into a number of steps, 64 to each unit, and goes one further so that the
    // exit has surely run.
    Step(int(UserSelector::ExitDelay * 64) + 1);
    EXPECT_EQ(CurrentStep(), Sel::Out);
    EXPECT_FALSE(Shown(screen));
    EXPECT_TRUE(Shown(menu));
    EXPECT_EQ(menu->ShownName(), QStringLiteral("Lou"));
    EXPECT_EQ(menu->Icon().size(), QSize(256, 192));
}

// A refused creation must cost the user nothing: the name, the accepted terms and the step all
// stay, and no profile becomes active.
TEST_F(ProfileScreenTest, ATakenNameIsToldAndWhatWasTypedStays)
{
    // Stored before the screen is made, so it opens on Selection and the creator is reached with a
    // way back.
    MakeUser(QStringLiteral("Lou"));
    MakeScreen();
    ASSERT_EQ(CurrentStep(), Sel::Selection);
    Click(Find("ProfileNewButton"));
    ASSERT_EQ(CurrentStep(), Sel::Creation);
    EXPECT_TRUE(Shown(Find("ProfileCreatorBackButton")));
    auto* name = Find<QLineEdit>("ProfileNameInput");
    Type(name, QStringLiteral("Lou"));
    Click(Find("ProfileCguToggle"));
    Click(Find("ProfileCreateButton"));
    EXPECT_EQ(Toasts(), QStringList{QStringLiteral("This name is already taken.")});
    EXPECT_EQ(name->text(), QStringLiteral("Lou"));
    EXPECT_TRUE(screen->Creator()->CguAccepted());
    EXPECT_EQ(CurrentStep(), Sel::Creation);
    EXPECT_FALSE(users->IsUserSelected());

    // Going back and in again starts a fresh form.
    Click(Find("ProfileCreatorBackButton"));
    Click(Find("ProfileNewButton"));
    // The name field is the same widget as before, so the form has to be cleared on entry rather
    // than built anew.
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_FALSE(screen->Creator()->CguAccepted());
    EXPECT_FALSE(Find<QPushButton>("ProfileCreateButton")->isEnabled());
}

// Both ways a pick can fail must release the slot, or it would ignore later clicks.
TEST_F(ProfileScreenTest, ACancelledOrUnreadablePickLeavesNothingPending)
{
    MakeScreen();
    auto* icon = screen->Creator()->IconSlot();
    // No answer is queued, so the request stays open and the slot remains in its selection state.
    Click(icon);
    EXPECT_TRUE(icon->IsInSelection());
    Click(icon); // ignored while pending
    // The second click reached the slot but made no second request.
    EXPECT_EQ(picker.RequestCount(), 1);
    picker.Cancel();
    EXPECT_FALSE(icon->IsInSelection());
    EXPECT_TRUE(icon->ShowsDefault());

    // The name looks like a picture while the content cannot be decoded, so the failure comes from
    // reading, not from the file type.
    QFile bad(pictures.filePath(QStringLiteral("bad.png")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("nope");
    // Closing flushes the bytes to disk before the slot reads the file.
    bad.close();
    picker.QueueAnswer(bad.fileName());
    Click(icon);
    EXPECT_EQ(picker.RequestCount(), 2);
    EXPECT_FALSE(icon->IsInSelection());
    EXPECT_TRUE(icon->ShowsDefault());
    // Exactly one toast after both attempts: the unreadable file is reported, while the cancel
    // stays silent.
    EXPECT_EQ(Toasts().size(), 1);
}

// Labels already on screen must be translated in place, so the title pointer is taken once and
// read after both switches.
TEST_F(ProfileScreenTest, TheLanguageButtonsSwitchTheScreens)
{
    MakeScreen();
    auto* title = Find<QLabel>("ProfileCreatorTitle");
    Click(Find("ProfileLanguageFR"));
    // The switch completes over several steps. After at most 50 the checks below fail instead of
    // the loop running on.
    for (int i = 0; i < 50 && Utilities::CurrentLanguage() != Language::FRENCH; ++i)
        Step();
    Step(2);
    EXPECT_EQ(title->text(), QStringLiteral("Bienvenue dans VEXO !"));
    EXPECT_EQ(Find<QPushButton>("ProfileCreateButton")->text(), QStringLiteral("CRÉER MON PROFIL"));
    EXPECT_EQ(Find<QLineEdit>("ProfileNameInput")->placeholderText(), QStringLiteral("Ton prénom"));
    Click(Find("ProfileLanguageEN"));
    for (int i = 0; i < 50 && Utilities::CurrentLanguage() != Language::ENGLISH; ++i)
        Step();
    Step(2);
    EXPECT_EQ(title->text(), QStringLiteral("Welcome to VEXO!"));
}

// Card numbers follow the stored records, Lou 0 and Max 1, while the positions run the other way,
// so Max stands to the left of Lou.
TEST_F(ProfileScreenTest, ChoosingACardSelectsItsProfile)
{
    MakeUser(QStringLiteral("Lou"));
    MakeUser(QStringLiteral("Max"));
    MakeScreen();
    UserItem* max = screen->List()->Card(1);
    ASSERT_NE(max, nullptr);
    EXPECT_EQ(max->User().name, QStringLiteral("Max"));
    EXPECT_LT(max->x(), screen->List()->Card(0)->x()) << "newer cards read first";
    // The list is in Selection here, so the click activates the profile. The same click in Edition
    // opens the editor.
    Click(max);
    ASSERT_TRUE(users->ActiveUser());
    EXPECT_EQ(users->ActiveUser()->name, QStringLiteral("Max"));
    Step(int(UserSelector::ExitDelay * 64) + 1);
    EXPECT_EQ(CurrentStep(), Sel::Out);
}

// Cards are pooled, so each refresh has to overwrite everything an earlier profile left on them,
// the picture included.
TEST_F(ProfileScreenTest, ReusedCardsShowTheirOwnProfileAndPicture)
{
    MakeUser(QStringLiteral("Lou"));
    MakeUser(QStringLiteral("Max"));
    QImage face(80, 80, QImage::Format_ARGB32);
    face.fill(QColor(0, 160, 90));
    // Saved before the screen exists, so the first filling of the list finds it. At 80 by 80 its
    // size also tells it from any other visual in the checks below.
    ASSERT_TRUE(ProfilePicture::Save(UserFolder("Lou") + "/Lou.png", face));
    MakeScreen();
    UserDisplay* list = screen->List();
    ASSERT_EQ(list->Pool().size(), 2u);
    EXPECT_EQ(list->Card(0)->Visual().size(), QSize(80, 80));

    // Lou goes: Max's record moves to card 0, which must not keep Lou's picture.
    ASSERT_TRUE(users->DeleteUser(users->AvailableUsers()[0]));
    ASSERT_NE(list->Card(0), nullptr);
    EXPECT_EQ(list->Card(0)->User().name, QStringLiteral("Max"));
    EXPECT_NE(list->Card(0)->Visual().size(), QSize(80, 80));
    EXPECT_EQ(list->Card(1), nullptr) << "the surplus card hides";
    EXPECT_EQ(list->Pool().size(), 2u) << "cards are reused, not rebuilt";

    // Emptying drops the pooled cards themselves, so the refresh after it has to build new ones.
    list->EmptyAllProject();
    EXPECT_TRUE(list->Pool().empty());
    list->Refresh();
    ASSERT_NE(list->Card(0), nullptr);
    EXPECT_EQ(list->Card(0)->User().name, QStringLiteral("Max"));
}

// Goes through a refused rename first and a successful one after it in the same open editor, which
// shows that the refusal leaves the form usable.
TEST_F(ProfileScreenTest, EditingRenamesTheProfileAndItsPictureOrTellsATakenName)
{
    MakeUser(QStringLiteral("Lou"));
    MakeUser(QStringLiteral("Max"));
    MakeScreen();
    Click(Find("ProfileEditModeButton"));
    ASSERT_EQ(CurrentStep(), Sel::Edition);
    Click(screen->List()->Card(0));
    ASSERT_EQ(CurrentStep(), Sel::EditionSingle);
    auto* name = Find<QLineEdit>("ProfileEditNameInput");
    EXPECT_EQ(name->text(), QStringLiteral("Lou"));
    EXPECT_TRUE(screen->Editor()->IconSlot()->ShowsDefault()) << "no picture file yet";

    // The name belongs to the other profile, so the save is refused and the typed text stays for
    // correction.
    Type(name, QStringLiteral("Max"));
    Click(Find("ProfileSaveButton"));
    EXPECT_EQ(Toasts(), QStringList{QStringLiteral("This name is already taken.")});
    EXPECT_EQ(name->text(), QStringLiteral("Max"));
    EXPECT_EQ(CurrentStep(), Sel::EditionSingle);

    picker.QueueAnswer(WritePicture(QStringLiteral("wide.png"), {200, 100}, QColor(200, 40, 40)));
    Click(screen->Editor()->IconSlot());
    // The slot draws the picture at 2.7 times its size: 200 by 100 becomes 540 by 270. This
    // affects the drawing only, as the file saved below keeps 200 by 100.
    EXPECT_EQ(screen->Editor()->IconSlot()->DrawnSize(), QSizeF(540, 270));
    Type(name, QStringLiteral("Louise"));
    Click(Find("ProfileSaveButton"));
    EXPECT_EQ(CurrentStep(), Sel::Selection);
    // The rename moves the whole folder, and the picture inside takes the new name too. A leftover
    // Lou.png would be an orphan.
    EXPECT_FALSE(QFileInfo::exists(UserFolder("Lou")));
    EXPECT_EQ(QImage(UserFolder("Louise") + "/Louise.png").size(), QSize(200, 100));
    EXPECT_FALSE(QFileInfo::exists(UserFolder("Louise") + "/Lou.png"));
    // The card keeps its place and shows the new name and picture without a manual refresh.
    EXPECT_EQ(screen->List()->Card(0)->User().name, QStringLiteral("Louise"));
    EXPECT_EQ(screen->List()->Card(0)->Visual().size(), QSize(200, 100));
}

// Pressing delete only opens the alert. The files go when it is confirmed, never when it is
// cancelled.
TEST_F(ProfileScreenTest, DeletionWaitsForTheAlertAndCancelKeepsEverything)
{
    MakeUser(QStringLiteral("Lou"));
    MakeUser(QStringLiteral("Max"));
    MakeScreen();
    Click(Find("ProfileEditModeButton"));
    Click(screen->List()->Card(1));
    Click(Find("ProfileDeleteButton"));
    Utilities::AlertModal* alert = OpenAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title()->text(), QStringLiteral("Delete this profile?"));
    alert->Cancel();
    // Gives a wrongly started deletion time to happen, and lets the cancelled alert leave before
    // the button is pressed again.
    Step(64);
    EXPECT_TRUE(QFileInfo::exists(UserFolder("Max")));
    EXPECT_EQ(CurrentStep(), Sel::EditionSingle);

    Click(Find("ProfileDeleteButton"));
    alert = OpenAlert();
    ASSERT_NE(alert, nullptr);
    // Confirms the alert. One profile remains, so the screen returns to Selection and not to
    // FirstCreation.
    alert->OnClick();
    Step(64);
    EXPECT_FALSE(QFileInfo::exists(UserFolder("Max")));
    EXPECT_EQ(CurrentStep(), Sel::Selection);
    EXPECT_EQ(screen->List()->Card(1), nullptr);
    EXPECT_EQ(screen->List()->Card(0)->User().name, QStringLiteral("Lou"));
}

// Deleting the active profile closes its open work, so that work is saved first, and a failed save
// must stop the deletion completely.
TEST_F(ProfileScreenTest, DeletingTheActiveProfileSavesItsWorkFirstAndStaysWhenThatFails)
{
    const auto lou = MakeUser(QStringLiteral("Lou"));
    MakeScreen();
    users->SelectUser(lou);
    screen->Selector().ExitUserSelection();
    int saves = 0;
    bool saveWorks = false;
    // Counts the calls and lets the test choose the outcome. It captures locals by reference, so
    // it must not be called once the test body has ended.
    LeaveProject::SetSaver([&] {
        ++saves;
        return saveWorks ? Result::Ok() : Result::Fail(QStringLiteral("TO_save_failed"));
    });

    // The menu's edit entry saves first as well; the save fails, so nothing moves.
    menu->ProfileEdit();
    EXPECT_EQ(CurrentStep(), Sel::Out);
    saveWorks = true;
    menu->ProfileEdit();
    ASSERT_EQ(CurrentStep(), Sel::EditionInApp);
    EXPECT_EQ(Find<QLineEdit>("ProfileEditNameInput")->text(), QStringLiteral("Lou"));
    saveWorks = false;
    // Drops the calls made by the menu entry, so the counts below belong to the deletions alone.
    saves = 0;

    Click(Find("ProfileDeleteButton"));
    ASSERT_NE(OpenAlert(), nullptr);
    OpenAlert()->OnClick();
    // One save was tried and failed: the folder, the active user and the step are all unchanged,
    // and a toast says why.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(QFileInfo::exists(UserFolder("Lou")));
    EXPECT_TRUE(users->IsUserSelected());
    EXPECT_EQ(CurrentStep(), Sel::EditionInApp);
    EXPECT_TRUE(Toasts().contains(QStringLiteral("The save failed: your previous version is kept.")));

    // Lets the answered alert go away, so that the next click reaches the delete button.
    Step(64);
    saveWorks = true;
    Click(Find("ProfileDeleteButton"));
    ASSERT_NE(OpenAlert(), nullptr);
    OpenAlert()->OnClick();
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(QFileInfo::exists(UserFolder("Lou")));
    EXPECT_FALSE(users->IsUserSelected());
    // The last profile is gone, so there is nothing to choose from and the first creation form
    // opens.
    EXPECT_EQ(CurrentStep(), Sel::FirstCreation);
}

// Renaming the active profile from the menu must not leave the user without one: after the save
// the new name is active and the menu shows it.
TEST_F(ProfileScreenTest, InAppEditBringsTheRenamedProfileBackActive)
{
    const auto lou = MakeUser(QStringLiteral("Lou"));
    MakeScreen();
    users->SelectUser(lou);
    screen->Selector().ExitUserSelection();
    Click(Find("ProfileMenuButton"));
    // Lets the menu fade in completely, as its entries must be visible to be clicked.
    Step(40);
    ASSERT_TRUE(menu->IsDisplayed());
    Click(Find("ProfileEditButton"));
    ASSERT_EQ(CurrentStep(), Sel::EditionInApp);
    EXPECT_FALSE(menu->IsDisplayed());
    Type(Find<QLineEdit>("ProfileEditNameInput"), QStringLiteral("Lucie"));
    Click(Find("ProfileSaveButton"));
    EXPECT_EQ(CurrentStep(), Sel::Out);
    ASSERT_TRUE(users->ActiveUser());
    EXPECT_EQ(users->ActiveUser()->name, QStringLiteral("Lucie"));
    EXPECT_EQ(menu->ShownName(), QStringLiteral("Lucie"));
    // No picture was picked in this test, yet saving leaves a picture file under the new name.
    EXPECT_TRUE(QFileInfo::exists(UserFolder("Lucie") + "/Lucie.png"));
}

// While the save fails, the profile stays active and the screens stay closed. Only a successful
// save closes the profile and opens the list.
TEST_F(ProfileScreenTest, SwitchingProfileSavesTheOpenWorkFirst)
{
    const auto lou = MakeUser(QStringLiteral("Lou"));
    MakeScreen();
    users->SelectUser(lou);
    screen->Selector().ExitUserSelection();
    bool saveWorks = false;
    LeaveProject::SetSaver([&] { return saveWorks ? Result::Ok() : Result::Fail(QStringLiteral("TO_save_failed")); });
    menu->ProfileChange();
    EXPECT_TRUE(users->IsUserSelected());
    EXPECT_EQ(CurrentStep(), Sel::Out);
    saveWorks = true;
    menu->ProfileChange();
    EXPECT_FALSE(users->IsUserSelected());
    EXPECT_EQ(CurrentStep(), Sel::Selection);
    EXPECT_TRUE(Shown(screen->List()));
}

// The fade is checked in its middle and at both ends, because a press in between must neither
// reverse nor restart it.
TEST_F(ProfileScreenTest, TheMenuFadesAndIgnoresPressesDuringAFade)
{
    const auto lou = MakeUser(QStringLiteral("Lou"));
    MakeScreen();
    users->SelectUser(lou);
    screen->Selector().ExitUserSelection();
    auto* button = Find("ProfileMenuButton");
    Click(button);
    EXPECT_TRUE(menu->IsAnimating());
    // Eight steps lie inside the fade. Together with the 32 after the dropped click they make 40,
    // enough to finish it. Had that click counted, the menu would not be fully open there.
    Step(8);
    const double midway = menu->Alpha();
    EXPECT_GT(midway, 0.0);
    EXPECT_LT(midway, 1.0);
    Click(button); // dropped: a fade runs
    Step(32);
    EXPECT_TRUE(menu->IsDisplayed());
    EXPECT_DOUBLE_EQ(menu->Alpha(), 1.0);
    EXPECT_TRUE(Find("ProfileSwitchButton")->isVisible());
    Click(button);
    Step(40);
    EXPECT_FALSE(menu->IsDisplayed());
    EXPECT_DOUBLE_EQ(menu->Alpha(), 0.0);
    EXPECT_EQ(menu->height(), UserDropdown::ButtonHeight) << "a closed menu does not cover the page";
}

// A touch outside closes the menu, and a mouse click at the same point does not. The press and the
// release go to root, so the menu has to judge by position.
TEST_F(ProfileScreenTest, ATouchOutsideTheMenuClosesItAndTheMouseDoesNot)
{
    const auto lou = MakeUser(QStringLiteral("Lou"));
    MakeScreen();
    users->SelectUser(lou);
    screen->Selector().ExitUserSelection();
    QPointingDevice* touchScreen = QTest::createTouchDevice();
    menu->Switch();
    Step(40);
    ASSERT_TRUE(menu->IsDisplayed());

    QTest::mouseClick(root.get(), Qt::LeftButton, {}, QPoint(300, 500));
    Step(40);
    EXPECT_TRUE(menu->IsDisplayed()) << "the mouse does not close it";

    auto* panel = Find("ProfileMenuPanel");
    const QPoint onEntry = panel->mapTo(root.get(), QPoint(4, 4)); // its margin, not an entry
    // The event is sent when the temporary object is destroyed at the end of the statement, so
    // press and release arrive as two separate events.
    QTest::touchEvent(root.get(), touchScreen).press(0, onEntry, root.get());
    QTest::touchEvent(root.get(), touchScreen).release(0, onEntry, root.get());
    Step(40);
    EXPECT_TRUE(menu->IsDisplayed()) << "a touch on the menu keeps it";

    QTest::touchEvent(root.get(), touchScreen).press(0, QPoint(300, 500), root.get());
    QTest::touchEvent(root.get(), touchScreen).release(0, QPoint(300, 500), root.get());
    Step(40);
    EXPECT_FALSE(menu->IsDisplayed());
}

// Inside the scaled canvas the window holds only the canvas view: the menu still tells a touch on
// itself from a touch elsewhere.
TEST_F(ProfileScreenTest, ATouchOnTheMenuKeepsItOpenAlsoInsideACanvasView)
{
    const auto lou = MakeUser(QStringLiteral("Lou"));
    MakeScreen();
    // Hidden first, since root is about to move from a window of its own into the scene.
    root->hide();
    QGraphicsScene scene;
    // The proxy takes ownership, so the fixture must let go or the widget would be deleted twice.
    // From here Find, Click and OpenAlert cannot be used, because root is null.
    QGraphicsProxyWidget* proxy = scene.addWidget(root.release());
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Half of 1366 by 768, so canvas and view coordinates differ and a missing conversion would
    // show up.
    view.resize(683, 384);
    view.fitInView(proxy, Qt::KeepAspectRatio);
    view.show();
    QCoreApplication::processEvents();
    users->SelectUser(lou);
    screen->Selector().ExitUserSelection();
    menu->Switch();
    Step(40);
    ASSERT_TRUE(menu->IsDisplayed());
    QPointingDevice* touchScreen = QTest::createTouchDevice();
    // Takes a point on the canvas, converts it to view pixels and touches the viewport, the widget
    // that receives input for a graphics view.
    auto touch = [&](QPointF canvasPoint) {
        const QPoint at = view.mapFromScene(canvasPoint);
        QTest::touchEvent(view.viewport(), touchScreen).press(0, at, view.viewport());
        QTest::touchEvent(view.viewport(), touchScreen).release(0, at, view.viewport());
        Step(40);
    };
    auto* panel = proxy->widget()->findChild<QWidget*>(QStringLiteral("ProfileMenuPanel"));
    // Near the lower edge of the panel, in the middle. The proxy sits at the scene origin, so root
    // coordinates serve as scene coordinates.
    touch(panel->mapTo(proxy->widget(), QPoint(panel->width() / 2, panel->height() - 4)));
    EXPECT_TRUE(menu->IsDisplayed());
    touch(QPointF(300, 500));
    EXPECT_FALSE(menu->IsDisplayed());
    // Hands the widget back before the scene is destroyed, so TearDown deletes it in the usual
    // order, ahead of the managers.
    root.reset(proxy->widget());
    proxy->setWidget(nullptr);
}

// Walks through the steps in both languages and saves a picture of each. It checks the size and
// that the file was written, not how the pictures look.
TEST_F(ProfileScreenTest, ScreenshotsOfEveryProfileScreenInBothLanguages)
{
    MakeUser(QStringLiteral("Lou"));
    MakeUser(QStringLiteral("Maximilien-Alexandre"));
    MakeUser(QStringLiteral("Zoé"));
    QImage face(300, 200, QImage::Format_ARGB32);
    face.fill(QColor(250, 200, 60));
    ASSERT_TRUE(ProfilePicture::Save(UserFolder("Lou") + "/Lou.png", face));
    // Used when the environment names no folder. It is deleted with its content at the end of the
    // test.
    QTemporaryDir fallback;
    const QByteArray env = qgetenv("VEXO_SCREENSHOT_DIR");
    const QString folder = env.isEmpty() ? fallback.path() : QString::fromLocal8Bit(env);
    QDir().mkpath(folder);
    MakeScreen();
    for (Language language : {Language::ENGLISH, Language::FRENCH}) {
        SetLanguage(language);
        const QString suffix = language == Language::ENGLISH ? QStringLiteral("EN") : QStringLiteral("FR");
        // Steps first, so that fades are over when the picture is taken. A name such as list gives
        // profiles-list-EN.png.
        auto shot = [&](const QString& name) {
            Step(40);
            QCoreApplication::processEvents();
            const QImage image = root->grab().toImage();
            EXPECT_EQ(image.size(), QSize(1366, 768));
            EXPECT_TRUE(image.save(folder + QStringLiteral("/profiles-%1-%2.png").arg(name, suffix)));
        };
        screen->Selector().EnterSelectionMode();
        shot(QStringLiteral("list"));
        screen->Selector().EnterEditionMode();
        shot(QStringLiteral("list-edit"));
        // The step is Edition here, so this opens the editor and does not make the profile active.
        screen->Selector().SelectUser(users->AvailableUsers()[1]);
        shot(QStringLiteral("editor"));
        screen->Selector().EnterCreationMode();
        Type(Find<QLineEdit>("ProfileNameInput"), QStringLiteral("Camille"));
        shot(QStringLiteral("creation"));
        screen->Selector().ChangeStep(Sel::FirstCreation);
        shot(QStringLiteral("first"));
        screen->Selector().ChangeStep(Sel::Out);
        users->SelectUser(users->AvailableUsers()[1]);
        menu->Switch();
        shot(QStringLiteral("menu"));
        // Closes the menu and then the profile, so the second language starts from the same state
        // as the first.
        menu->Switch();
        Step(40);
        users->CloseActiveUser();
    }
    // More profiles than fit: the row scrolls sideways and keeps its buttons in place.
    for (const char* name : {"Ana", "Bea", "Cyril", "Dora", "Eli", "Fanny"})
        MakeUser(QString::fromLatin1(name));
    // Nine profiles by now, three from the start and six added here. The loop ended in French,
    // hence the fixed FR in the file name.
    screen->Selector().EnterSelectionMode();
    Step(40);
    QCoreApplication::processEvents();
    EXPECT_TRUE(root->grab().toImage().save(folder + QStringLiteral("/profiles-list-many-FR.png")));
}

} // namespace
