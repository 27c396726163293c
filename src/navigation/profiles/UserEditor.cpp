/*
 * Edits one stored profile through two records: original holds the profile as listed,
 * temporaryUser the draft that the form changes. The OnUserSelected event runs SetUpEditor, which
 * fills both; typing then goes through UpdateUserName into the draft. Both save paths pass through
 * Modify, which hands the pair to UserManager, writes the picture and makes the draft the new
 * original. An empty original.name means that no profile is loaded, and saving and deleting then
 * do nothing. Open project work is saved before a rename or deletion touches the active profile's
 * folder.
 */
#include "navigation/profiles/UserEditor.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/Log.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "navigation/LeaveProject.h"
#include "navigation/profiles/ProfileLook.h"
#include "navigation/profiles/ProfileName.h"
#include "navigation/profiles/ProfilePicture.h"
#include "navigation/profiles/UserImagePicker.h"
#include "navigation/profiles/UserSelector.h"
#include "ui/FontManager.h"
#include "ui/InputFieldPlus.h"
#include "ui/LocalizedText.h"
#include "ui/ModalManager.h"
#include "ui/ToastManager.h"
#include "ui/ToolTip.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace VEXO::Navigation {

using Step = UserSelector::UserSelectionStep;

namespace {
void AlertToast(const QString& key)
{
    Utilities::ToastManager::Toast(GameManager::GetSafeTextForKey(key), Utilities::ToastManager::ToastStyle::Alert);
}
} // namespace

UserEditor::UserEditor(QWidget* parent)
    : QWidget(parent), InputName(new UI::InputFieldPlus(this)), userSaveButton(new QPushButton(this)),
      deleteButton(new QPushButton(this)), backButton(new QPushButton(this)),
      iconSlot(new UserImagePicker(PictureSide, this)), title(new QLabel(this)), nameLabel(new QLabel(this)),
      card(new QWidget(this))
{
    setObjectName(QStringLiteral("ProfileEditor"));
    card->setObjectName(QStringLiteral("ProfileEditorCard"));
    card->setStyleSheet(QStringLiteral("#ProfileEditorCard { background: white; border-radius: 28px; }"));
    // The card is created after its siblings and would cover them, so it goes to the bottom of the
    // stack.
    card->lower();
    ProfileLook::Title(title);
    new Utilities::LocalizedText(title, QStringLiteral("GE_profile_edit_title"));
    ProfileLook::Body(nameLabel);
    new Utilities::LocalizedText(nameLabel, QStringLiteral("GE_profile_name_label"));

    iconSlot->setObjectName(QStringLiteral("ProfileEditPicture"));
    InputName->setObjectName(QStringLiteral("ProfileEditNameInput"));
    InputName->setStyleSheet(ProfileLook::FieldStyle());
    InputName->setFont(UI::FontManager::Themed(UI::FontManager::REGULAR, 22));
    userSaveButton->setObjectName(QStringLiteral("ProfileSaveButton"));
    ProfileLook::Primary(userSaveButton);
    new Utilities::LocalizedText(userSaveButton, QStringLiteral("GE_save"), true);
    deleteButton->setObjectName(QStringLiteral("ProfileDeleteButton"));
    ProfileLook::Danger(deleteButton);
    new Utilities::LocalizedText(deleteButton, QStringLiteral("GE_profile_delete"), true);
    backButton->setObjectName(QStringLiteral("ProfileEditorBackButton"));
    ProfileLook::Secondary(backButton);
    new Utilities::LocalizedText(backButton, QStringLiteral("GE_back"), true);
    // Stays off until UpdateUserName sees both a loaded profile and a valid name.
    userSaveButton->setEnabled(false);

    connect(InputName, &QLineEdit::textChanged, this, &UserEditor::UpdateUserName);
    connect(userSaveButton, &QPushButton::clicked, this, [this] {
        // The step is read at click time, since the same form serves both routes. Without a
        // selector the click falls to SaveUser, which still stores the change but switches no
        // screen.
        const UserSelector* selector = UserSelector::Instance();
        if (selector && selector->GetCurrentStep() == Step::EditionInApp)
            SaveCurrentUser();
        else
            SaveUser();
    });
    // Return goes through the button, so it does nothing while the button is disabled by an
    // invalid name.
    connect(InputName, &QLineEdit::returnPressed, userSaveButton, &QPushButton::click);
    connect(deleteButton, &QPushButton::clicked, this, &UserEditor::AskDelete);
    connect(backButton, &QPushButton::clicked, this, &UserEditor::Back);

    userSelected_ = UserSelector::OnUserSelected.Subscribe([this](const UserData& user) { SetUpEditor(user); });
    // With a profile loaded the placeholder is that profile's own name, which needs no
    // translation.
    languageChanged_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] {
        if (original.name.isEmpty())
            InputName->setPlaceholderText(GameManager::GetSafeTextForKey(QStringLiteral("GE_profile_name_placeholder")));
    });

    // Editing a profile for the first time: its picture, then its name.
    tips_.Steps = {UserSelector::UserSelectionStep::EditionSingle, UserSelector::UserSelectionStep::EditionInApp};
    tips_.stack = {new Utilities::ToolTip(QStringLiteral("US_tip_name"), InputName, this),
                   new Utilities::ToolTip(QStringLiteral("US_tip_picture"), iconSlot, this)};
}

// Loads the listed profile whose name matches. When there is no manager or no match it returns
// early and leaves the form as it was, with the earlier original and draft still in place.
void UserEditor::SetUpEditor(const UserData& user)
{
    UserManager* users = UserManager::Instance();
    if (!users)
        return;
    const auto& listed = users->AvailableUsers();
    const auto found = std::find_if(listed.begin(), listed.end(), [&](const UserData& u) { return u.name == user.name; });
    if (found == listed.end())
        return;
    // The listed record is copied rather than the argument, so the form starts from what the
    // manager holds under that name.
    original = *found;
    userIndex = int(found - listed.begin());
    temporaryUser = UserData{original.name, original.iconPath};
    InputName->setPlaceholderText(original.name);
    InputName->setText(original.name);
    // QLineEdit emits textChanged only when the text differs. Reloading a profile whose name is
    // already in the field would leave the save button out of date without this direct call.
    UpdateUserName(original.name);
    // ShowDefault below does not end a pending pick, and the slot ignores clicks while one is
    // pending.
    iconSlot->Deselect();

    // Only the bare file name of a stored path counts, looked up in the profile's own folder.
    const QString folder = users->UserFolder(original.name);
    // The stored path is tried first, then the standard one. If neither gives a readable image,
    // the slot shows the default picture.
    const QString standard = ProfilePicture::StandardPath(users->UsersPath(), original.name);
    QString picture = ProfilePicture::Resolve(folder, original.iconPath);
    if (picture.isEmpty()) {
        temporaryUser.iconPath = standard;
        picture = ProfilePicture::Resolve(folder, standard);
    }
    const QImage shown = ProfilePicture::Load(picture);
    if (!shown.isNull())
        iconSlot->SetUserImage(shown);
    else
        iconSlot->ShowDefault(ProfilePicture::DefaultPicture());
}

void UserEditor::UpdateUserName(const QString& newName)
{
    // The draft holds the normalized name, not the raw text, so the check here and the later save
    // judge the same string.
    temporaryUser.name = ProfileName::Normalized(newName);
    userSaveButton->setEnabled(!original.name.isEmpty() && bool(ProfileName::Check(temporaryUser.name)));
}

// Stores the draft in a fixed order: check the name, look for a clash, save and close an open
// project, change the profile, write the picture. Each refusal returns false before original is
// replaced, so the form still refers to the old name and the user can try again.
bool UserEditor::Modify(bool toastOnRefusal)
{
    UserManager* users = UserManager::Instance();
    if (!users || original.name.isEmpty() || !ProfileName::Check(temporaryUser.name))
        return false;
    // Keep the picture in memory: a rename to the same name removes the file before it is rewritten.
    temporaryUser.iconPath = ProfilePicture::StandardPath(users->UsersPath(), temporaryUser.name);
    // The folder test applies only to a real rename. Changing just the picture of "Ana" finds the
    // folder "Ana" in place, and that must not count as a taken name; changing "Ana" to "Ben" is
    // refused if a folder "Ben" exists.
    const bool renamed = temporaryUser.name != original.name;
    if (renamed && QFileInfo::exists(users->UserFolder(temporaryUser.name))) {
        if (toastOnRefusal)
            AlertToast(QStringLiteral("TO_name_exists"));
        return false;
    }
    // Renaming moves the profile's folder: an open project in it is saved and closed first, so
    // nothing writes to the old place afterwards.
    const bool active = users->ActiveUser() && users->ActiveUser()->name == original.name;
    ProjectManager* projects = ProjectManager::Instance();
    if (renamed && active && projects && projects->IsProjectSelected()) {
        // A failed save stops the rename before anything has moved, and the project stays open.
        if (!LeaveProject::SaveOpenWork())
            return false;
        projects->CloseActiveProject();
    }
    if (Result r = users->ModifyUser(original, temporaryUser); !r) {
        Log::Info(QStringLiteral("profile change refused: %1").arg(r.detail));
        if (toastOnRefusal)
            AlertToast(r.key);
        return false;
    }
    // The picture comes after ModifyUser because iconPath is already built from the new name. If
    // writing it fails, SaveUserIcon shows its own toast and the change still counts as done.
    SaveUserIcon();
    // From here on the new name is the stored one; a second save must look for the profile under
    // it.
    original = temporaryUser;
    return true;
}

void UserEditor::SaveUser()
{
    if (!Modify(true))
        return;
    if (UserSelector* selector = UserSelector::Instance())
        selector->EnterSelectionMode();
}

void UserEditor::SaveCurrentUser()
{
    // A taken name is told here too: a silent refusal leaves the user guessing.
    if (!Modify(true))
        return;
    // A copy is passed on because SetUpEditor, which runs on OnUserSelected, overwrites
    // temporaryUser.
    const UserData saved = temporaryUser;
    if (UserSelector* selector = UserSelector::Instance()) {
        selector->ExitUserSelection();
        selector->SelectUser(saved);
    }
}

// Writes whatever the slot shows, the default picture included, to the draft's iconPath. The path
// must already be the standard one for the stored name, which Modify sees to.
bool UserEditor::SaveUserIcon()
{
    bool saved = true;
    if (Result r = ProfilePicture::Save(temporaryUser.iconPath, iconSlot->Picture()); !r) {
        Log::Error(QStringLiteral("Profile picture not saved: %1").arg(r.detail));
        AlertToast(r.key);
        saved = false;
    }
    // Raised even when the picture failed, because the name may have changed and listeners need
    // the new list.
    UserManager::OnAvailableUsersUpdated.Raise();
    return saved;
}

void UserEditor::AskDelete()
{
    if (original.name.isEmpty())
        return;
    auto text = [](const char* key) { return GameManager::GetSafeTextForKey(QString::fromLatin1(key)); };
    // The deletion runs from the confirm callback and reads original at that moment; cancelling
    // changes nothing.
    Utilities::ModalManager::Alert([this] { DeleteCurrentUser(); }, [] {}, text("AL_profile_deletion_title"),
                                   text("AL_profile_deletion_desc"), text("Action_Confirm").toUpper(),
                                   text("GE_cancel").toUpper());
}

void UserEditor::DeleteCurrentUser()
{
    UserManager* users = UserManager::Instance();
    if (!users || original.name.isEmpty())
        return;
    // The active profile may hold an open project: its page and script are saved before the
    // folder goes, and a failed save keeps everything.
    const bool active = users->ActiveUser() && users->ActiveUser()->name == original.name;
    if (active && !LeaveProject::SaveOpenWork())
        return;
    if (Result r = users->DeleteUser(original); !r) {
        Log::Error(QStringLiteral("Profile deletion failed: %1").arg(r.detail));
        AlertToast(r.key);
        return;
    }
    // The records are emptied before the field is cleared: clear() triggers UpdateUserName, which
    // then finds no loaded profile and disables saving.
    original = UserData{};
    temporaryUser = UserData{};
    userIndex = -1;
    InputName->clear();
    if (UserSelector* selector = UserSelector::Instance())
        selector->EnterSelectionMode();
}

// Leaves without storing anything. Unlike SaveUser, which goes to selection mode, the route from
// the list returns to edition mode.
void UserEditor::Back()
{
    UserSelector* selector = UserSelector::Instance();
    if (!selector)
        return;
    if (selector->GetCurrentStep() == Step::EditionInApp)
        selector->ExitUserSelection();
    else
        selector->EnterEditionMode();
}

void UserEditor::resizeEvent(QResizeEvent* event)
{
    // The card is centred and its children are placed relative to its corner. With a width of 620,
    // each lower button is (620 - 160) / 2 = 230 wide: one spans 70 to 300, the other 320 to 550,
    // leaving a gap of 20 and margins of 70. Changing cardWidth keeps this balance, but the
    // vertical offsets are fixed and need adjusting by hand.
    const int cardWidth = 620;
    const int cardHeight = 590;
    const int left = (width() - cardWidth) / 2;
    const int top = (height() - cardHeight) / 2 + 10;
    card->setGeometry(left, top, cardWidth, cardHeight);
    title->setGeometry(left + 20, top + 24, cardWidth - 40, 56);
    iconSlot->move(left + (cardWidth - iconSlot->width()) / 2, top + 92);
    nameLabel->setGeometry(left + 70, top + 378, cardWidth - 140, 28);
    InputName->setGeometry(left + 70, top + 410, cardWidth - 140, 56);
    userSaveButton->setGeometry(left + 70, top + 500, (cardWidth - 160) / 2, ProfileLook::ButtonHeight);
    deleteButton->setGeometry(left + 90 + (cardWidth - 160) / 2, top + 500, (cardWidth - 160) / 2, ProfileLook::ButtonHeight);
    backButton->setGeometry(40, 36, 180, ProfileLook::ButtonHeight);
    QWidget::resizeEvent(event);
}

} // namespace VEXO::Navigation
