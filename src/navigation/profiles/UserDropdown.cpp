/*
 * Draws the active profile's button and the menu that fades in under it, with entries to switch or
 * edit the profile and a switch for the guided tips. The UserManager's events feed setContent,
 * which keeps the name and picture on show. Show and Hide are coroutines started through fades_
 * and guarded by isAnimating so that one fade works at a time, while HideNow closes the menu at
 * once. Both profile entries save the open work before they touch the selector, and a failed save
 * stops them. An application-wide filter closes the menu on a touch outside the widgets marked
 * with Tag.
 */
#include "navigation/profiles/UserDropdown.h"

#include "core/FrameClock.h"
#include "core/GameManager.h"
#include "core/UserManager.h"
#include "navigation/LeaveProject.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/profiles/ProfilePicture.h"
#include "navigation/profiles/UserElement.h"
#include "navigation/profiles/UserSelector.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"
#include "ui/ToolTipManager.h"
#include "ui/ToolTipToggleButton.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTouchEvent>
#include <QVBoxLayout>

namespace VEXO::Navigation {

using UI::ColorManager;
using Step = UserSelector::UserSelectionStep;

namespace {
constexpr int IconSide = 42;

// The widget of `self`'s window under a screen point. Inside the scaled canvas the window is
// embedded in a proxy item, so the point goes through the canvas view into the proxy first.
QWidget* WidgetUnder(const QWidget* self, const QPoint& global)
{
    QWidget* top = self->window();
    QPoint local;
    if (QGraphicsProxyWidget* proxy = top->graphicsProxyWidget()) {
        bool found = false;
        // The first view whose viewport holds the point decides; a point in none of them yields
        // nullptr, which the event filter treats as outside the menu.
        for (QGraphicsView* view : proxy->scene()->views()) {
            const QPoint onView = view->viewport()->mapFromGlobal(global);
            if (!view->viewport()->rect().contains(onView))
                continue;
            local = proxy->mapFromScene(view->mapToScene(onView)).toPoint();
            found = true;
            break;
        }
        if (!found)
            return nullptr;
    } else {
        local = top->mapFromGlobal(global);
    }
    if (!top->rect().contains(local))
        return nullptr;
    QWidget* child = top->childAt(local);
    return child ? child : top;
}

QPushButton* MenuEntry(const QString& name, const QString& key, QWidget* parent)
{
    auto* entry = new QPushButton(parent);
    entry->setObjectName(name);
    entry->setCursor(Qt::PointingHandCursor);
    entry->setFixedHeight(52);
    entry->setFont(UI::FontManager::Themed(UI::FontManager::REGULAR, 19));
    // Tag marks the widget as part of the menu, so a touch on it does not close the menu.
    entry->setProperty(UserDropdown::Tag, true);
    new Utilities::LocalizedText(entry, key);
    return entry;
}
} // namespace

UserDropdown::UserDropdown(int buttonWidth, QWidget* parent)
    : QWidget(parent), buttonWidth_(buttonWidth), userDisplay(new QWidget(this)),
      button_(new QPushButton(this)), userNameAlt(new QLabel(button_))
{
    setObjectName(QStringLiteral("ProfileMenu"));
    setProperty(Tag, true);
    button_->setObjectName(QStringLiteral("ProfileMenuButton"));
    button_->setProperty(Tag, true);
    button_->setCursor(Qt::PointingHandCursor);
    button_->setGeometry(0, 0, buttonWidth_, ButtonHeight);
    button_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    // The picture ends at 8 + 42 = 50, the text starts at 64, and 36 px stay free on the right for
    // the chevron. A 240 px button leaves the name 140 px.
    userNameAlt->setGeometry(IconSide + 22, 0, buttonWidth_ - IconSide - 22 - 36, ButtonHeight);
    userNameAlt->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 19));
    userNameAlt->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                   .arg(ColorManager::Themed(ColorManager::ALTERNATIVE).name()));
    userNameAlt->setAttribute(Qt::WA_TransparentForMouseEvents);

    userDisplay->setObjectName(QStringLiteral("ProfileMenuPanel"));
    userDisplay->setProperty(Tag, true);
    userDisplay->setAttribute(Qt::WA_StyledBackground);
    userDisplay->setGeometry(0, ButtonHeight + 6, std::max(buttonWidth_, MenuWidth), MenuHeight);
    auto* entries = new QVBoxLayout(userDisplay);
    entries->setContentsMargins(8, 10, 8, 10);
    entries->setSpacing(4);
    switchButton_ = MenuEntry(QStringLiteral("ProfileSwitchButton"), QStringLiteral("GE_profile_switch"), userDisplay);
    editButton_ = MenuEntry(QStringLiteral("ProfileEditButton"), QStringLiteral("GE_profile_edit"), userDisplay);
    entries->addWidget(switchButton_);
    entries->addWidget(editButton_);
    // The guided tips are a preference of the profile, so their switch lives in its menu.
    auto* helpRow = new QWidget(userDisplay);
    helpRow->setObjectName(QStringLiteral("ProfileHelpRow"));
    helpRow->setProperty(Tag, true);
    helpRow->setFixedHeight(52);
    auto* help = new QHBoxLayout(helpRow);
    help->setContentsMargins(20, 0, 12, 0);
    helpLabel_ = new QLabel(helpRow);
    helpLabel_->setObjectName(QStringLiteral("ProfileHelpLabel"));
    helpLabel_->setProperty(Tag, true);
    helpLabel_->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 15));
    helpSwitch_ = new UI::ToolTipToggleButton(helpLabel_, helpRow);
    helpSwitch_->setObjectName(QStringLiteral("ProfileHelpSwitch"));
    helpSwitch_->setProperty(Tag, true);
    helpSwitch_->setCursor(Qt::PointingHandCursor);
    helpSwitch_->setFixedSize(helpSwitch_->sizeHint());
    helpSwitch_->enabledColor = ColorManager::Themed(ColorManager::GREEN);
    helpSwitch_->disabledColor = QColor(190, 190, 190);
    help->addWidget(helpLabel_, 1);
    help->addWidget(helpSwitch_, 0, Qt::AlignVCenter);
    entries->addWidget(helpRow);
    // Set before the connection below, so showing the current state does not itself switch the
    // tips on or off.
    if (const Utilities::ToolTipManager* tips = Utilities::ToolTipManager::Instance())
        helpSwitch_->SetValue(tips->ToolTipOn());
    else
        helpSwitch_->SetValue(false);
    connect(helpSwitch_, &UI::ToggleButton::OnValueChanged, this, [](bool on) {
        // Without a profile nothing is remembered, so the switch only works with one open.
        Utilities::ToolTipManager* tips = Utilities::ToolTipManager::Instance();
        if (!tips)
            return;
        if (on)
            tips->ActivateToolTip();
        else
            tips->CancelToolTip();
    });

    connect(button_, &QPushButton::clicked, this, &UserDropdown::Switch);
    connect(switchButton_, &QPushButton::clicked, this, &UserDropdown::ProfileChange);
    connect(editButton_, &QPushButton::clicked, this, &UserDropdown::ProfileEdit);

    resize(buttonWidth_, ButtonHeight);
    HideNow();
    firstChosen_ = UserManager::OnFirstUserChosen.Subscribe([this](const Serialization::UserData& u) { setContent(u); });
    changed_ = UserManager::OnUserChanged.Subscribe([this](const Serialization::UserData& u) { setContent(u); });
    // Covers a profile chosen before this widget existed, whose event has already passed.
    if (const UserManager* users = UserManager::Instance(); users && users->ActiveUser())
        setContent(*users->ActiveUser());
    // Installed on the application because the touches that close the menu land on other widgets.
    qApp->installEventFilter(this);
    // The phone layout's one automatic profile is never switched or edited.
    std::vector<Step> shownAt;
    if (!GameManager::IsMobileVersion())
        shownAt.push_back(Step::Out);
    StateElementAdapter::Attach(this, std::make_unique<UserElement>(std::move(shownAt)));
}

UserDropdown::~UserDropdown()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void UserDropdown::setContent(const Serialization::UserData& newUser)
{
    if (const UserManager* users = UserManager::Instance()) {
        const QString folder = users->UserFolder(newUser.name);
        QString path = ProfilePicture::Resolve(folder, newUser.iconPath);
        if (path.isEmpty())
            path = ProfilePicture::Resolve(folder, ProfilePicture::StandardPath(users->UsersPath(), newUser.name));
        const QImage picture = ProfilePicture::Load(path);
        // With no loadable picture the default is asked for at 84, twice the 42 px it is drawn at.
        // Without a manager this block is skipped and the previous icon stays.
        icon_ = picture.isNull() ? ProfilePicture::DefaultPicture(IconSide * 2) : picture;
    }
    userNameAlt->setText(userNameAlt->fontMetrics().elidedText(newUser.name, Qt::ElideRight, userNameAlt->width()));
    // Keeps the full name: the text above may be cut short with an ellipsis, and ShownName reads
    // the name back from here.
    userNameAlt->setToolTip(newUser.name);
    update();
}

QString UserDropdown::ShownName() const { return userNameAlt->toolTip(); }

double UserDropdown::Alpha() const { return alpha_; }

void UserDropdown::Switch()
{
    // isDisplayed changes only when a fade ends, so during one it still tells the old state and
    // the click is dropped.
    if (isAnimating)
        return;
    fades_.Start(isDisplayed ? Hide() : Show());
}

void UserDropdown::SetAlpha(double alpha)
{
    // The fade is drawn by the style sheet's colours: an opacity effect is not drawn through the
    // scaled canvas.
    alpha_ = alpha;
    const QColor ink = ColorManager::Themed(ColorManager::ALTERNATIVE);
    const QColor hover = ink.lighter(340);
    // Multiplies each colour's own opacity by the fade: at alpha 0.5 white becomes int(127.5) =
    // 127 and the border's 40 about 20.
    auto rgba = [alpha](const QColor& c, double a = 1.0) {
        return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(int(255 * a * alpha));
    };
    userDisplay->setStyleSheet(
        QStringLiteral("#ProfileMenuPanel { background: %1; border-radius: 16px; border: 1px solid %2; }"
                       "QPushButton { background: transparent; color: %3; border: none; text-align: left;"
                       " padding-left: 20px; border-radius: 12px; }"
                       "QPushButton:hover { background: %4; }"
                       "#ProfileHelpLabel { color: %3; background: transparent; }")
            .arg(rgba(Qt::white), rgba(QColor(0, 0, 0), 40.0 / 255), rgba(ink), rgba(hover)));
}

void UserDropdown::SetMenuInteractive(bool interactive)
{
    // When open, the widget grows by the same sums as the panel's geometry in the constructor,
    // because a child is clipped to its parent; change both together.
    userDisplay->setVisible(interactive);
    userDisplay->setEnabled(interactive);
    // The widget covers the menu only while it is out, so the page below takes the clicks.
    if (interactive)
        resize(std::max(buttonWidth_, MenuWidth), ButtonHeight + 6 + MenuHeight);
    else
        resize(buttonWidth_, ButtonHeight);
}

Task UserDropdown::Show()
{
    // A fade started while another runs waits one frame and ends without changing anything.
    if (isAnimating) {
        co_await NextFrame();
        co_return;
    }
    isAnimating = true;
    SetAlpha(0.0);
    SetMenuInteractive(true);
    double t = 0.0;
    while (t < animationDuration) {
        // Each frame covers t / animationDuration of the distance left. With four frames per
        // duration the alpha goes 0, 0.25, 0.625, 0.906, and the line after the loop sets the
        // exact 1. A duration of 0 skips the loop and so its division.
        SetAlpha(Alpha() + (1.0 - Alpha()) * (t / animationDuration));
        co_await NextFrame();
        t += FrameClock::Main().DeltaTime();
    }
    SetAlpha(1.0);
    isDisplayed = true;
    isAnimating = false;
}

Task UserDropdown::Hide()
{
    if (isAnimating) {
        co_await NextFrame();
        co_return;
    }
    isAnimating = true;
    SetAlpha(1.0);
    double t = 0.0;
    while (t < animationDuration) {
        // The mirror of Show's steps: 1, 0.75, 0.375, 0.094, then exactly 0 after the loop.
        SetAlpha(Alpha() + (0.0 - Alpha()) * (t / animationDuration));
        co_await NextFrame();
        t += FrameClock::Main().DeltaTime();
    }
    SetAlpha(0.0);
    // Left until the fade is over, since hiding the panel earlier would cut it off.
    SetMenuInteractive(false);
    isDisplayed = false;
    isAnimating = false;
}

void UserDropdown::HideNow()
{
    // Cancelled first, so that no fade resumes later and overwrites the state set below. A
    // cancelled fade does not reach its own last lines, so isAnimating is cleared here; left true,
    // it would make Switch ignore every click.
    fades_.CancelAll();
    isAnimating = false;
    isDisplayed = false;
    SetAlpha(0.0);
    SetMenuInteractive(false);
}

void UserDropdown::ProfileChange()
{
    UserManager* users = UserManager::Instance();
    if (!users || !users->IsUserSelected())
        return;
    // Leaving the profile leaves its open project: its work is saved first, or nothing happens.
    if (!LeaveProject::SaveOpenWork())
        return;
    users->CloseActiveUser();
    if (UserSelector* selector = UserSelector::Instance())
        selector->EnterSelectionMode();
    HideNow();
}

void UserDropdown::ProfileEdit()
{
    UserManager* users = UserManager::Instance();
    if (!users || !users->ActiveUser())
        return;
    if (!LeaveProject::SaveOpenWork())
        return;
    // A copy, so the record handed to the selector does not depend on the manager's own while the
    // step changes. Unlike in ProfileChange, the profile is not closed.
    const Serialization::UserData active = *users->ActiveUser();
    if (UserSelector* selector = UserSelector::Instance()) {
        // The edit step is entered first, so that the selection after it is taken as the profile
        // to edit.
        selector->EnterEditionInApp();
        selector->SelectUser(active);
    }
    HideNow();
}

bool UserDropdown::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the events of the whole application, so the cheap type test comes first. A
    // menu in mid-fade ignores touches.
    if (event->type() == QEvent::TouchBegin && isDisplayed && !isAnimating) {
        const auto* touch = static_cast<QTouchEvent*>(event);
        if (!touch->points().isEmpty()) {
            bool inside = false;
            // Walks up from the touched widget to its window; one tagged ancestor is enough, so an
            // untagged child of the menu counts as inside too.
            for (QWidget* w = WidgetUnder(this, touch->points().first().globalPosition().toPoint()); w; w = w->parentWidget())
                if (w->property(Tag).toBool()) {
                    inside = true;
                    break;
                }
            if (!inside)
                fades_.Start(Hide());
        }
    }
    // The touch is not consumed, so whatever lies under it still reacts.
    return QWidget::eventFilter(watched, event);
}

void UserDropdown::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(0.5, 0.5, buttonWidth_ - 1, ButtonHeight - 1), ButtonHeight / 2.0, ButtonHeight / 2.0);

    const QRectF frame(8, (ButtonHeight - IconSide) / 2.0, IconSide, IconSide);
    QPainterPath round;
    round.addEllipse(frame);
    painter.save();
    painter.setClipPath(round);
    const QSizeF drawn = ProfilePicture::FitShortSide(icon_.size(), IconSide);
    // The picture is centred on the circle, and what reaches past its 42 px is cut by the clip.
    painter.drawImage(QRectF(frame.center().x() - drawn.width() / 2, frame.center().y() - drawn.height() / 2,
                             drawn.width(), drawn.height()),
                      icon_);
    // Drops the circular clip, which would otherwise hide the chevron at the right end.
    painter.restore();

    // The chevron says the button opens a menu.
    const QPointF tip(buttonWidth_ - 20, ButtonHeight / 2.0 + 4);
    painter.setPen(QPen(ColorManager::Themed(ColorManager::ALTERNATIVE), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Each arm runs 6 px sideways and up from the tip, so the chevron spans buttonWidth_ - 26 to
    // buttonWidth_ - 14, inside the 36 px the name leaves free.
    painter.drawPolyline(QVector<QPointF>{tip + QPointF(-6, -6), tip, tip + QPointF(6, -6)});
}

} // namespace VEXO::Navigation
