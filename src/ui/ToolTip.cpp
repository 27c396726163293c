/*
 * Builds a card with a text and two buttons, and moves it between its own screen and the
 * ToolTipManager layer. DisplayTip(true) fetches the texts, changes the parent, sizes, places and
 * shows the card, in that order; DisplayTip(false) hides it and gives it back to the screen kept
 * in origin_. The buttons go through the manager, which decides what is shown next and calls
 * DisplayTip on the tips in turn.
 */
#include "ui/ToolTip.h"

#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/PlainTextLabel.h"
#include "ui/ToolTipManager.h"
#include "ui/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace VEXO::Utilities {

using UI::ColorManager;
using UI::FontManager;

ToolTip::ToolTip(const QString& textKey, QWidget* target, QWidget* parent)
    : QWidget(parent), key_(textKey), target_(target)
{
    setObjectName(QStringLiteral("ToolTip"));
    setFixedWidth(320);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 14);
    text_ = new UI::PlainTextLabel(this);
    text_->setFont(FontManager::Themed(FontManager::REGULAR, 18));
    text_->setStyleSheet(QStringLiteral("color: #333340; background: transparent;"));
    layout->addWidget(text_);
    auto* row = new QHBoxLayout;
    stop_ = new QPushButton(this);
    next_ = new QPushButton(this);
    const QString main = ColorManager::Themed(ColorManager::MAIN).name();
    const QString grey = ColorManager::Themed(ColorManager::GREY).name();
    for (QPushButton* b : {stop_, next_}) {
        b->setFont(FontManager::Themed(FontManager::BOLD, 15));
        b->setCursor(Qt::PointingHandCursor);
        // Clicking a tip button leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
    }
    stop_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; }").arg(grey));
    next_->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: 14px;"
                                        " padding: 5px 16px; }").arg(main));
    row->addWidget(stop_);
    row->addStretch();
    row->addWidget(next_);
    layout->addLayout(row);
    connect(next_, &QPushButton::clicked, this, [this] { Next(); });
    connect(stop_, &QPushButton::clicked, this, [this] { Cancel(); });
    hide();
}

void ToolTip::DisplayTip(bool On)
{
    displayed_ = On;
    if (!On) {
        hide();
        if (origin_ && parentWidget() != origin_)
            setParent(origin_); // back with its screen, so it goes when the screen goes
        return;
    }
    text_->setText(UI::UiText::Get(key_));
    next_->setText(UI::UiText::ButtonLabel(UI::UiText::Get(QStringLiteral("GE_tip_next")).toUpper()));
    stop_->setText(UI::UiText::ButtonLabel(UI::UiText::Get(QStringLiteral("GE_tip_stop"))));
    // The origin is recorded only when the card is outside the layer; showing it twice would
    // otherwise store the layer itself as its screen.
    if (auto* layer = ToolTipManager::Instance(); layer && parentWidget() != layer) {
        origin_ = parentWidget();
        if (origin_)
            connect(origin_, &QObject::destroyed, this, &QObject::deleteLater, Qt::UniqueConnection);
        // Changing the parent hides a widget and resets its position, so placing and showing must
        // come afterwards.
        setParent(layer);
    }
    // Sized at its fixed width: a size hint would measure the text on one long line.
    layout()->activate();
    resize(width(), layout()->totalHeightForWidth(width()));
    Place();
    show();
    raise();
}

void ToolTip::Next()
{
    // Hiding first closes the card even without a manager; when the manager hides its current tip
    // again, nothing changes.
    DisplayTip(false);
    if (auto* manager = ToolTipManager::Instance())
        manager->NextToolTip();
}

void ToolTip::Cancel()
{
    if (auto* manager = ToolTipManager::Instance()) {
        // Tips must be off before NextToolTip runs: it then only hides the current tip, where the
        // reverse order would bring up the next one.
        manager->CancelToolTip();
        manager->NextToolTip();
    }
}

void ToolTip::Place()
{
    QWidget* area = parentWidget();
    if (!area)
        return;
    QPoint at((area->width() - width()) / 2, (area->height() - height()) / 2);
    if (target_ && target_->isVisible()) {
        // Target and area are both mapped to window coordinates and then subtracted, which holds
        // as long as they share a window.
        const QRect r(target_->mapTo(target_->window(), QPoint(0, 0)), target_->size());
        const QPoint origin = area->mapTo(area->window(), QPoint(0, 0));
        const QRect inArea = r.translated(-origin);
        at = QPoint(inArea.center().x() - width() / 2, inArea.bottom() + 14);
        // No room below puts the card above: with an area 600 high, a target from 520 to 560 and a
        // card of 120, 574 + 120 exceeds 600, so y becomes 520 - 14 - 120 = 386.
        if (at.y() + height() > area->height())
            at.setY(inArea.top() - 14 - height());
    }
    // std::clamp needs its upper bound not below the lower one. In an area 300 wide, 300 - 320 - 8
    // is negative, so the inner max makes both bounds 8 and the card starts at the left margin.
    at.setX(std::clamp(at.x(), 8, std::max(8, area->width() - width() - 8)));
    at.setY(std::clamp(at.y(), 8, std::max(8, area->height() - height() - 8)));
    move(at);
}

void ToolTip::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ToolTip::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void ToolTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The inset is half the 3 px pen, so the outline is not cut off at the widget's edge.
    path.addRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 16, 16);
    painter.fillPath(path, Qt::white);
    painter.setPen(QPen(ColorManager::Themed(ColorManager::MAIN), 3));
    painter.drawPath(path);
}

} // namespace VEXO::Utilities
