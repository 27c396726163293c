/*
 * Draws a top tab by hand and keeps its focus look and underline in step with the state machine. A
 * click only asks the machine to display the tab; the look changes when OnTabChanged reaches
 * HandleTabChanged, which moves the bar through SetBar. offsets_ holds the bar's latest position,
 * so a resize can place it again and a new animation starts from there. Changes skipped while
 * hidden or disabled are picked up in showEvent and changeEvent.
 */
#include "navigation/chrome/NavBarButton.h"

#include "core/Log.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"
#include "ui/UnderlineBar.h"

#include <QEvent>
#include <QPainter>

namespace VEXO::Navigation {

using UI::ColorManager;
using UI::FontManager;

NavBarButton::NavBarButton(Tab tabState, ChromeIcon::Kind icon, const QString& labelKey, QWidget* parent)
    : QAbstractButton(parent), tab(tabState)
{
    setCursor(Qt::PointingHandCursor);
    // Hover makes the button repaint when the pointer enters or leaves, which the darker colour in
    // paintEvent relies on.
    setAttribute(Qt::WA_Hover);
    focusIcon = ChromeIcon::Paint(icon, ColorManager::Themed(ColorManager::MAIN), 26);
    unfocusIcon = ChromeIcon::Paint(icon, ColorManager::Themed(ColorManager::GREY), 26);
    disabledIcon = ChromeIcon::Paint(icon, QColor(0xd1, 0xd1, 0xd6), 26);
    new Utilities::LocalizedText(this, labelKey);
    bar = new QWidget(this);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar->setStyleSheet(QStringLiteral("background: %1;").arg(ColorManager::Themed(ColorManager::MAIN).name()));
    connect(this, &QAbstractButton::clicked, this, [this] { OnClick(); });
    // With no machine at this point there is no subscription, and the button starts unfocused with
    // its bar pulled in.
    if (auto* machine = StateManager::Instance()) {
        tabChanged_ = StateManager::OnTabChanged.Subscribe([this](Tab state) { HandleTabChanged(state); });
        focused_ = machine->GetCurrentTab() == tab;
        offsets_ = focused_ ? ActiveBar : InactiveBar;
    }
}

NavBarButton::~NavBarButton()
{
    // A running animation holds a callback that captures this button, so it must end before the
    // button does.
    UI::UnderlineAnimator::Shared().Cancel(this);
}

void NavBarButton::OnClick()
{
    auto* machine = StateManager::Instance();
    if (!machine) {
        Log::Warning(QStringLiteral("Unable to find StateManager instance."));
        return;
    }
    machine->DisplayTab(tab);
}

void NavBarButton::HandleTabChanged(Tab newState)
{
    // isVisible is also false while a parent is hidden, so focused_ may lag behind the machine
    // until the next showEvent.
    if (!isVisible() || !isEnabled())
        return;
    focused_ = newState == tab;
    update();
    UI::UnderlineAnimator::Shared().Animate(this, offsets_, focused_ ? ActiveBar : InactiveBar,
                                            [this](const UI::UnderlineOffsets& o) { SetBar(o); });
}

void NavBarButton::SetBar(const UI::UnderlineOffsets& o)
{
    offsets_ = o;
    UI::UnderlineBar::Place(bar, size(), o, InactiveBar, isEnabled());
}

void NavBarButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    SetBar(offsets_);
}

void NavBarButton::showEvent(QShowEvent* event)
{
    QAbstractButton::showEvent(event);
    // Tab changes while hidden were not drawn: catch up without an animation.
    if (auto* machine = StateManager::Instance(); machine && isEnabled()) {
        focused_ = machine->GetCurrentTab() == tab;
        // Cancelled before the bar is placed, or a running animation would go on moving it away
        // from there.
        UI::UnderlineAnimator::Shared().Cancel(this);
        SetBar(focused_ ? ActiveBar : InactiveBar);
    }
}

void NavBarButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        SetBar(offsets_);
        // HandleTabChanged ignored tab changes while the button was disabled, so the current tab
        // is read again. If the button is hidden this call returns early too, and showEvent does
        // the work.
        if (isEnabled() && StateManager::Instance())
            HandleTabChanged(StateManager::Instance()->GetCurrentTab());
        update();
    }
}

void NavBarButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool active = focused_ && isEnabled();
    QColor color = ColorManager::Themed(active ? ColorManager::MAIN : ColorManager::GREY);
    if (!isEnabled())
        color = QColor(0xc7, 0xc7, 0xcc);
    else if (underMouse() && !active)
        color = color.darker(130);
    const QPixmap& icon = !isEnabled() ? disabledIcon : (active ? focusIcon : unfocusIcon);
    QFont font = FontManager::Themed(active ? FontManager::REGULAR : FontManager::LIGHT, 19);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const int iconSize = 26;
    const int gap = 8;
    // At width 200 the room is 200 - 26 - 8 - 12 = 154. A text of 100 with its slack puts x at
    // (200 - 26 - 8 - 100) / 2 = 33; one of 180 is elided to 154 and x is 6, so the 12 becomes a
    // margin of 6 at each side.
    const int room = width() - iconSize - gap - 12;
    // Measured with a little slack: an advance rounded down would elide a label that fits.
    const int advance = metrics.horizontalAdvance(text()) + 2;
    const int textWidth = std::min(advance, room);
    const QString shown = advance > room ? metrics.elidedText(text(), Qt::ElideRight, room) : text();
    const int x = (width() - iconSize - gap - textWidth) / 2;
    // Icon and text both leave out the bottom 4 pixels, so they share a centre line: at height 60
    // that is 28.
    const int midY = (height() - 4) / 2;
    p.drawPixmap(x, midY - iconSize / 2, icon);
    p.setPen(color);
    p.drawText(QRect(x + iconSize + gap, 0, textWidth, height() - 4), Qt::AlignVCenter | Qt::AlignLeft, shown);
}

} // namespace VEXO::Navigation
