#pragma once

#include "core/Event.h"
#include "core/records/UserData.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace VEXO::UI {
class InputFieldPlus;
class ToggleButton;
} // namespace VEXO::UI

namespace VEXO::Navigation {

class UserImagePicker;

// The new-profile form: a name, a picture and the acceptance of the terms of use. It is the
// first screen on an empty data folder and the list's "new profile" form. A refused name keeps
// what was typed; every new entry into the form starts from a fresh record.
class UserCreator : public QWidget {
    Q_OBJECT
public:
    explicit UserCreator(QWidget* parent = nullptr);

    void UpdateUserName(const QString& newName);
    void UpdateCGU(bool accepted);
    void RefreshInteractable();
    void CreateUser();
    // Writes the shown picture to the new profile's picture path; false when the write failed.
    bool SaveUserIcon();
    void Reset();

    const Serialization::UserData& TemporaryUser() const { return temporaryUser; }
    bool CguAccepted() const { return cguAccepted; }
    QPushButton* CreationButton() const { return userCreationButton; }
    UI::InputFieldPlus* NameInput() const { return InputName; }
    UI::ToggleButton* Cgu() const { return cgu; }
    UserImagePicker* IconSlot() const { return iconSlot; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RefreshTexts();
    void OnStep(int step);

    Serialization::UserData temporaryUser;
    bool cguAccepted = false;
    int step_ = -1;
    UI::InputFieldPlus* InputName;
    QPushButton* userCreationButton;
    QPushButton* backButton;
    UserImagePicker* iconSlot;
    UI::ToggleButton* cgu;
    QLabel* title;
    QLabel* subtitle;
    QLabel* cguLabel;
    QLabel* pictureHint;
    QWidget* card;
    Subscription languageChanged_;
    Subscription stepChanged_;
};

} // namespace VEXO::Navigation
