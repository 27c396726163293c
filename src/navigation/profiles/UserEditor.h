#pragma once

#include "core/Event.h"
#include "core/records/UserData.h"
#include "navigation/profiles/UserSelector.h"
#include "ui/ToolTipStackUser.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace VEXO::UI {
class InputFieldPlus;
}

namespace VEXO::Navigation {

class UserImagePicker;

// The profile edit form: a new name or picture for one listed profile, or its deletion behind
// an alert. Reached from the list (EditionSingle, back to the list on save) or from the in-app
// menu (EditionInApp, back into the application with the edited profile active).
class UserEditor : public QWidget {
    Q_OBJECT
public:
    using UserData = Serialization::UserData;

    // Short side of a picture in the form, long side of the default picture.
    static constexpr int PictureSide = 270;

    explicit UserEditor(QWidget* parent = nullptr);

    void SetUpEditor(const UserData& user);
    void UpdateUserName(const QString& newName);
    // From the list: rename, then back to the list.
    void SaveUser();
    // From the application: rename, then back with the profile active.
    void SaveCurrentUser();
    bool SaveUserIcon();
    void AskDelete();
    void DeleteCurrentUser();

    const UserData& TemporaryUser() const { return temporaryUser; }
    const UserData& Original() const { return original; }
    int UserIndex() const { return userIndex; }
    QPushButton* SaveButton() const { return userSaveButton; }
    QPushButton* DeleteButton() const { return deleteButton; }
    UI::InputFieldPlus* NameInput() const { return InputName; }
    UserImagePicker* IconSlot() const { return iconSlot; }
    Utilities::ToolTipStackUser<UserSelector>& Tips() { return tips_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shared by both saves: true when the store took the new name and picture.
    bool Modify(bool toastOnRefusal);
    void Back();

    UserData temporaryUser;
    UserData original;
    int userIndex = -1;
    UI::InputFieldPlus* InputName;
    QPushButton* userSaveButton;
    QPushButton* deleteButton;
    QPushButton* backButton;
    UserImagePicker* iconSlot;
    QLabel* title;
    QLabel* nameLabel;
    QWidget* card;
    Subscription userSelected_;
    Subscription languageChanged_;
    Utilities::ToolTipStackUser<UserSelector> tips_;
};

} // namespace VEXO::Navigation
