/*
 * Gathers a name, an optional picture and the acceptance of the terms into one temporary record,
 * then turns that record into a stored profile. Typing and toggling both end in
 * RefreshInteractable, which alone decides whether the create button is enabled. Creation goes
 * through the UserManager first, then writes the picture, then hands the record to the
 * UserSelector. The selector's steps drive the rest: entering either creation step wipes the form,
 * and every step change refreshes the title.
 */
#include "navigation/profiles/UserCreator.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/Log.h"
#include "core/UserManager.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/profiles/ProfileLook.h"
#include "navigation/profiles/ProfileName.h"
#include "navigation/profiles/ProfilePicture.h"
#include "navigation/profiles/UserElement.h"
#include "navigation/profiles/UserImagePicker.h"
#include "navigation/profiles/UserSelector.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/InputFieldPlus.h"
#include "ui/LocalizedText.h"
#include "ui/ToastManager.h"
#include "ui/ToggleButton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <functional>

namespace VEXO::Navigation {

using Step = UserSelector::UserSelectionStep;

namespace {
QString Text(const char* key) { return GameManager::GetSafeTextForKey(QString::fromLatin1(key)); }

// The label beside the terms toggle flips it too, as a check box's label would.
class ToggleLabel : public QLabel {
public:
    ToggleLabel(std::function<void()> clicked, QWidget* parent) : QLabel(parent), clicked_(std::move(clicked))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // QLabel lets a press pass to its parent; accepting it here makes this label the one that
    // receives the release.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A release outside the label cancels the click, as on a button, and an empty callback is
        // skipped because calling one would throw.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked_)
            clicked_();
    }

private:
    std::function<void()> clicked_;
};
} // namespace

// Every widget is a child of the form, so Qt deletes them with it. The label's callback captures
// this before the form is fully built, which works because it runs only on a click.
UserCreator::UserCreator(QWidget* parent)
    : QWidget(parent), InputName(new UI::InputFieldPlus(this)), userCreationButton(new QPushButton(this)),
      backButton(new QPushButton(this)), iconSlot(new UserImagePicker(200, this)), cgu(new UI::ToggleButton(this)),
      title(new QLabel(this)), subtitle(new QLabel(this)), cguLabel(new ToggleLabel([this] {
          cgu->SetValue(!cgu->isToggle());
          UpdateCGU(cgu->isToggle());
      }, this)),
      pictureHint(new QLabel(this)), card(new QWidget(this))
{
    setObjectName(QStringLiteral("ProfileCreator"));
    card->setObjectName(QStringLiteral("ProfileCreatorCard"));
    card->setStyleSheet(QStringLiteral("#ProfileCreatorCard { background: white; border-radius: 28px; }"));
    // The card is created last and would cover its siblings, so it goes to the bottom of the
    // stack.
    card->lower();

    title->setObjectName(QStringLiteral("ProfileCreatorTitle"));
    ProfileLook::Title(title);
    ProfileLook::Body(subtitle);
    subtitle->setAlignment(Qt::AlignCenter);
    ProfileLook::Body(cguLabel);
    ProfileLook::Body(pictureHint);
    pictureHint->setAlignment(Qt::AlignCenter);
    pictureHint->setFont(UI::FontManager::Themed(UI::FontManager::REGULAR, 17));
    new Utilities::LocalizedText(subtitle, QStringLiteral("GE_profile_creation_desc"));
    new Utilities::LocalizedText(cguLabel, QStringLiteral("GE_profile_cgu"));
    new Utilities::LocalizedText(pictureHint, QStringLiteral("GE_profile_picture_hint"));

    iconSlot->setObjectName(QStringLiteral("ProfileCreatePicture"));
    InputName->setObjectName(QStringLiteral("ProfileNameInput"));
    InputName->setStyleSheet(ProfileLook::FieldStyle());
    InputName->setFont(UI::FontManager::Themed(UI::FontManager::REGULAR, 22));
    InputName->setFixedHeight(56);
    cgu->setObjectName(QStringLiteral("ProfileCguToggle"));
    cguLabel->setObjectName(QStringLiteral("ProfileCguLabel"));
    cgu->enabledColor = UI::ColorManager::Themed(UI::ColorManager::GREEN);
    cgu->disabledColor = UI::ColorManager::Themed(UI::ColorManager::GREY);
    cgu->SetValue(false);
    cgu->installEventFilter(this);
    userCreationButton->setObjectName(QStringLiteral("ProfileCreateButton"));
    ProfileLook::Primary(userCreationButton);
    new Utilities::LocalizedText(userCreationButton, QStringLiteral("GE_profile_create"), true);
    backButton->setObjectName(QStringLiteral("ProfileCreatorBackButton"));
    ProfileLook::Secondary(backButton);
    new Utilities::LocalizedText(backButton, QStringLiteral("GE_back"), true);

    connect(InputName, &QLineEdit::textChanged, this, &UserCreator::UpdateUserName);
    connect(cgu, &UI::ToggleButton::OnValueChanged, this, &UserCreator::UpdateCGU);
    connect(userCreationButton, &QPushButton::clicked, this, &UserCreator::CreateUser);
    connect(InputName, &QLineEdit::returnPressed, this, [this] {
        if (userCreationButton->isEnabled())
            CreateUser();
    });
    connect(backButton, &QPushButton::clicked, this, [] {
        if (UserSelector* selector = UserSelector::Instance())
            selector->EnterSelectionMode();
    });

    // Only the list's form has a way back: on the first screen there is nowhere to go.
    StateElementAdapter::Attach(backButton, std::make_unique<UserElement>(std::vector<Step>{Step::Creation}));
    stepChanged_ = UserSelector::OnUserStepChanged.Subscribe([this](Step step) { OnStep(int(step)); });
    languageChanged_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] { RefreshTexts(); });
    Reset();
    RefreshTexts();
}

bool UserCreator::eventFilter(QObject* watched, QEvent* event)
{
    // The toggle reacts on release only; taking its press makes the release come back to it
    // through the canvas's proxy, which sends releases only to a widget that took the press.
    if (watched == cgu && event->type() == QEvent::MouseButtonPress) {
        // Both are needed: returning true keeps the press from the toggle, and the accepted flag
        // keeps Qt from offering it to the parent next.
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void UserCreator::OnStep(int step)
{
    const Step next = Step(step);
    // During the notification the selector still reports the step being left, so an equal step
    // means the form is already open. Going from Selection to Creation resets it, while a repeated
    // Creation keeps what was typed.
    const UserSelector* selector = UserSelector::Instance();
    const bool entering = (next == Step::FirstCreation || next == Step::Creation)
                          && !(selector && selector->GetCurrentStep() == next);
    if (entering)
        Reset();
    step_ = step;
    RefreshTexts();
}

void UserCreator::RefreshTexts()
{
    // The step being entered: the selector stores it only after telling its listeners.
    if (step_ < 0)
        if (const UserSelector* selector = UserSelector::Instance())
            step_ = int(selector->GetCurrentStep());
    // Only Creation has the new-profile title; a step_ still at -1, when there is no selector to
    // ask, gets the welcome.
    title->setText(Text(step_ == int(Step::Creation) ? "GE_profile_new" : "GE_profile_welcome"));
    InputName->setPlaceholderText(Text("GE_profile_name_placeholder"));
}

void UserCreator::UpdateUserName(const QString& newName)
{
    // The record holds the normalized name while the field keeps the raw text, so the check and
    // CreateUser both work on the normalized one.
    temporaryUser.name = ProfileName::Normalized(newName);
    RefreshInteractable();
}

void UserCreator::UpdateCGU(bool accepted)
{
    cguAccepted = accepted;
    RefreshInteractable();
}

void UserCreator::RefreshInteractable()
{
    userCreationButton->setEnabled(cguAccepted && bool(ProfileName::Check(temporaryUser.name)));
}

void UserCreator::CreateUser()
{
    UserManager* users = UserManager::Instance();
    // Repeats the button's rule because this method is public and can be called while the button
    // is disabled.
    if (!users || !cguAccepted || !ProfileName::Check(temporaryUser.name))
        return;
    // Set before NewUser so the record it receives already names the picture file, even when no
    // picture was picked. SaveUserIcon later writes to this same path.
    temporaryUser.iconPath = ProfilePicture::StandardPath(users->UsersPath(), temporaryUser.name);
    if (Result r = users->NewUser(temporaryUser); !r) {
        Log::Info(QStringLiteral("user creation failed: %1").arg(r.detail));
        Utilities::ToastManager::Toast(GameManager::GetSafeTextForKey(r.key), Utilities::ToastManager::ToastStyle::Alert);
        return;
    }
    // Runs only once the profile exists; its result is ignored, so a failed picture does not stop
    // the selection.
    SaveUserIcon();
    // A copy, because Reset overwrites temporaryUser if a step change re-enters the form.
    const Serialization::UserData created = temporaryUser;
    if (UserSelector* selector = UserSelector::Instance())
        selector->SelectUser(created);
}

bool UserCreator::SaveUserIcon()
{
    bool saved = true;
    if (!iconSlot->Picture().isNull()) {
        if (Result r = ProfilePicture::Save(temporaryUser.iconPath, iconSlot->Picture()); !r) {
            // The profile stands without its picture; the user can pick one again in the editor.
            Log::Error(QStringLiteral("Profile picture not saved: %1").arg(r.detail));
            Utilities::ToastManager::Toast(GameManager::GetSafeTextForKey(r.key), Utilities::ToastManager::ToastStyle::Alert);
            saved = false;
        }
    }
    // Raised after the write so that UserDisplay::Refresh loads the new file, and raised as well
    // when there was no picture or the write failed.
    UserManager::OnAvailableUsersUpdated.Raise();
    return saved;
}

void UserCreator::Reset()
{
    temporaryUser = Serialization::UserData{};
    iconSlot->Deselect();
    iconSlot->ShowDefault(ProfilePicture::DefaultPicture());
    InputName->clear();
    cgu->SetValue(false);
    cguAccepted = false;
    // clear() emits textChanged only if there was text, so the button is brought in line
    // explicitly once the record and the flag are both blank.
    RefreshInteractable();
}

void UserCreator::resizeEvent(QResizeEvent* event)
{
    // Laid out on the 1366 x 768 canvas: one centred card.
    const int cardWidth = 620;
    const int cardHeight = 660;
    // On 1366 x 768 this gives left 373 and top 60, so the card ends at 993 and 720. The widgets
    // on it are its siblings, not its children, so each adds left and top itself.
    const int left = (width() - cardWidth) / 2;
    const int top = (height() - cardHeight) / 2 + 6;
    card->setGeometry(left, top, cardWidth, cardHeight);
    title->setGeometry(left + 20, top + 24, cardWidth - 40, 56);
    subtitle->setGeometry(left + 40, top + 84, cardWidth - 80, 56);
    iconSlot->move(left + (cardWidth - iconSlot->width()) / 2, top + 150);
    pictureHint->setGeometry(left + 40, top + 362, cardWidth - 80, 26);
    InputName->setGeometry(left + 70, top + 400, cardWidth - 140, 56);
    // Toggle and label share a centre line at top + 503: 486 + 34 / 2 and 472 + 62 / 2. The label
    // starts 14 px past the toggle, which ends at 70 + 64 = 134.
    cgu->setGeometry(left + 70, top + 486, 64, 34);
    cguLabel->setGeometry(left + 148, top + 472, cardWidth - 148 - 60, 62);
    userCreationButton->setGeometry(left + 110, top + 566, cardWidth - 220, ProfileLook::ButtonHeight);
    backButton->setGeometry(40, 36, 180, ProfileLook::ButtonHeight);
    QWidget::resizeEvent(event);
}

} // namespace VEXO::Navigation
