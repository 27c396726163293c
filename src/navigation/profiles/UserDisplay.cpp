/*
 * Shows the stored profiles as a sideways scrolling row of cards, with one set of title and
 * buttons for choosing a profile and another for choosing one to edit. The UserManager's list is
 * the source: each OnAvailableUsersUpdated runs Refresh, which grows the pool as needed, fills
 * card i from user i, hides the surplus and ends in LayoutCards. The selector's steps only swap
 * the two faces through UserSelectionMode; the cards belong to neither face. The buttons just ask
 * the selector for another step.
 */
#include "navigation/profiles/UserDisplay.h"

#include "core/UserManager.h"
#include "navigation/profiles/ProfileLook.h"
#include "navigation/profiles/ProfilePicture.h"
#include "navigation/profiles/UserItem.h"
#include "navigation/profiles/UserSelector.h"
#include "ui/ColorManager.h"
#include "ui/LocalizedText.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace VEXO::Navigation {

using Step = UserSelector::UserSelectionStep;

namespace {
constexpr int CardGap = 28;
}

UserDisplay::UserDisplay(QWidget* parent)
    : QWidget(parent), userPanel(new QWidget), scroll_(new QScrollArea(this)), selectionObject_(new QWidget(this)),
      modificationObject_(new QWidget(this)), selectionTitle_(new QLabel(selectionObject_)),
      modificationTitle_(new QLabel(modificationObject_)), newButton_(new QPushButton(selectionObject_)),
      editButton_(new QPushButton(selectionObject_)), doneButton_(new QPushButton(modificationObject_))
{
    setObjectName(QStringLiteral("ProfileList"));
    userPanel->setObjectName(QStringLiteral("ProfileCards"));
    userPanel->setStyleSheet(QStringLiteral("#ProfileCards { background: transparent; }"));
    // The scroll area takes ownership of userPanel, created without a parent, and leaves its size
    // to LayoutCards because widgetResizable stays off.
    scroll_->setWidget(userPanel);
    scroll_->setFrameShape(QFrame::NoFrame);
    // Nothing is cut off without it: the area is CardHeight + 40 high and the panel CardHeight +
    // 16, which leaves 24 px for the 10 px horizontal bar.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(QStringLiteral(
        "QScrollArea { background: transparent; }"
        "QScrollBar:horizontal { height: 10px; background: transparent; margin: 0; }"
        "QScrollBar::handle:horizontal { background: %1; border-radius: 5px; min-width: 60px; }"
        "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
        "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: transparent; }")
                               .arg(UI::ColorManager::Themed(UI::ColorManager::GREY).lighter(130).name()));
    // Wheel events arrive at the viewport, not at the scroll area, so the filter sits there.
    scroll_->viewport()->installEventFilter(this);
    scroll_->viewport()->setAutoFillBackground(false);

    ProfileLook::Title(selectionTitle_);
    ProfileLook::Title(modificationTitle_);
    new Utilities::LocalizedText(selectionTitle_, QStringLiteral("GE_profile_choose"));
    new Utilities::LocalizedText(modificationTitle_, QStringLiteral("GE_profile_choose_edit"));
    newButton_->setObjectName(QStringLiteral("ProfileNewButton"));
    ProfileLook::Primary(newButton_);
    new Utilities::LocalizedText(newButton_, QStringLiteral("GE_profile_new_button"), true);
    editButton_->setObjectName(QStringLiteral("ProfileEditModeButton"));
    ProfileLook::Secondary(editButton_);
    new Utilities::LocalizedText(editButton_, QStringLiteral("GE_profile_edit_button"), true);
    doneButton_->setObjectName(QStringLiteral("ProfileEditDoneButton"));
    ProfileLook::Secondary(doneButton_);
    new Utilities::LocalizedText(doneButton_, QStringLiteral("GE_back"), true);

    connect(newButton_, &QPushButton::clicked, this, [] {
        if (UserSelector* selector = UserSelector::Instance())
            selector->EnterCreationMode();
    });
    connect(editButton_, &QPushButton::clicked, this, [] {
        if (UserSelector* selector = UserSelector::Instance())
            selector->EnterEditionMode();
    });
    connect(doneButton_, &QPushButton::clicked, this, [] {
        if (UserSelector* selector = UserSelector::Instance())
            selector->EnterSelectionMode();
    });

    mode_ = std::make_unique<UserSelectionMode>(selectionObject_, modificationObject_);
    stepChanged_ = UserSelector::OnUserStepChanged.Subscribe([this](Step step) {
        if (step == Step::Selection || step == Step::Edition)
            mode_->ChangeState(step == Step::Selection);
    });
    const UserSelector* selector = UserSelector::Instance();
    // Sets the first face: the edit one only if the selector is already at Edition, otherwise the
    // selection one, also without a selector.
    mode_->ChangeState(!selector || selector->GetCurrentStep() != Step::Edition);

    usersUpdated_ = UserManager::OnAvailableUsersUpdated.Subscribe([this] { Refresh(); });
    InitiateAllUsers();
    Refresh();
}

UserDisplay::~UserDisplay() = default;

UserItem* UserDisplay::AddUser()
{
    auto* card = new UserItem(userPanel);
    // Hidden until Refresh gives it a user, since LayoutCards places every card that is not
    // hidden.
    card->hide();
    // Each new card goes first, so the cards read in the reverse order of the pool.
    userpool.push_back(card);
    return card;
}

void UserDisplay::InitiateAllUsers()
{
    if (const UserManager* users = UserManager::Instance())
        while (userpool.size() < users->AvailableUsers().size())
            AddUser();
}

void UserDisplay::EmptyAllProject()
{
    // Deleting a card also removes it from userPanel, so Qt does not delete it twice. Pointers
    // taken earlier from Pool or Card are invalid afterwards.
    for (UserItem* card : userpool)
        delete card;
    userpool.clear();
}

UserItem* UserDisplay::Card(int i) const
{
    // isHidden() reads the card's own flag; isVisible() would be false for every card while the
    // list itself is off screen, and the lookup would then fail.
    if (i < 0 || std::size_t(i) >= userpool.size() || userpool[std::size_t(i)]->isHidden())
        return nullptr;
    return userpool[std::size_t(i)];
}

void UserDisplay::Refresh()
{
    const UserManager* users = UserManager::Instance();
    const std::size_t count = users ? users->AvailableUsers().size() : 0;
    while (userpool.size() < count)
        AddUser();
    for (std::size_t i = 0; i < userpool.size(); ++i) {
        UserItem* card = userpool[i];
        // With a pool of 3 and 2 users left, card 2 is hidden and loses its object name, so a
        // search by name cannot find a stale card.
        if (i >= count) {
            card->hide();
            card->setObjectName(QString());
            continue;
        }
        const Serialization::UserData& user = users->AvailableUsers()[i];
        card->SetUser(user);
        card->setObjectName(QStringLiteral("ProfileCard%1").arg(i));
        const QString folder = users->UserFolder(user.name);
        // The path in the user's record comes first; the standard path for the name is the
        // fallback when that one resolves to nothing.
        QString path = ProfilePicture::Resolve(folder, user.iconPath);
        if (path.isEmpty())
            path = ProfilePicture::Resolve(folder, ProfilePicture::StandardPath(users->UsersPath(), user.name));
        const QImage picture = ProfilePicture::Load(path);
        // A reused card never keeps the picture of the profile it showed before.
        if (picture.isNull())
            card->ClearVisual();
        else
            card->SetVisual(picture);
        card->show();
    }
    LayoutCards();
}

void UserDisplay::LayoutCards()
{
    std::vector<UserItem*> shown;
    // Walks the pool backwards: users A, B, C appear as C, B, A from left to right.
    for (auto it = userpool.rbegin(); it != userpool.rend(); ++it)
        if (!(*it)->isHidden())
            shown.push_back(*it);
    const int n = int(shown.size());
    // n cards have n - 1 gaps, so three cards take 3 * CardWidth + 56; the test for 0 avoids a
    // width of -28.
    const int rowWidth = n > 0 ? n * UserItem::CardWidth + (n - 1) * CardGap : 0;
    // The scroll area's own width: its viewport is resized late while the list is hidden.
    const int panelWidth = std::max(rowWidth, scroll_->width());
    userPanel->resize(panelWidth, UserItem::CardHeight + 16);
    // A short row is centred: 600 px of cards in a 1206 px panel start at 303. A row wider than
    // the area starts at 0 and scrolls.
    int x = (panelWidth - rowWidth) / 2;
    for (UserItem* card : shown) {
        card->move(x, 8);
        x += UserItem::CardWidth + CardGap;
    }
}

bool UserDisplay::eventFilter(QObject* watched, QEvent* event)
{
    // The row only scrolls sideways: a plain mouse wheel moves it too.
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
        QScrollBar* bar = scroll_->horizontalScrollBar();
        // A usual wheel notch of 120 units moves the row 120 px, to the right when turning down
        // since that delta is negative. setValue keeps the result within the bar's range.
        bar->setValue(bar->value() - delta);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void UserDisplay::showEvent(QShowEvent* event)
{
    LayoutCards();
    QWidget::showEvent(event);
}

void UserDisplay::resizeEvent(QResizeEvent* event)
{
    selectionObject_->setGeometry(rect());
    modificationObject_->setGeometry(rect());
    selectionTitle_->setGeometry(80, 120, width() - 160, 60);
    modificationTitle_->setGeometry(80, 120, width() - 160, 60);
    // The row ends at 230 + CardHeight + 40, so it stays clear of the buttons at 560 only while
    // CardHeight is at most 290.
    scroll_->setGeometry(80, 230, width() - 160, UserItem::CardHeight + 40);
    const int buttonWidth = 300;
    const int buttonsTop = 560;
    // At a width of 1366 the two buttons span 367 to 667 and 699 to 999, 32 px apart around the
    // middle; the single one spans 533 to 833.
    newButton_->setGeometry(width() / 2 - buttonWidth - 16, buttonsTop, buttonWidth, ProfileLook::ButtonHeight);
    editButton_->setGeometry(width() / 2 + 16, buttonsTop, buttonWidth, ProfileLook::ButtonHeight);
    doneButton_->setGeometry((width() - buttonWidth) / 2, buttonsTop, buttonWidth, ProfileLook::ButtonHeight);
    // The cards sit above both faces, so they take the clicks in both.
    scroll_->raise();
    LayoutCards();
    QWidget::resizeEvent(event);
}

} // namespace VEXO::Navigation
