/*
 * Draws a clickable card with a format's preview and name, and opens a modal when clicked. The
 * enter and leave events keep hovered_ up to date and request a repaint, and paintEvent turns it
 * into the colour and width of the border.
 */
#include "navigation/creation/FormatItem.h"

#include "navigation/creation/CreationStyle.h"
#include "navigation/creation/FormatPreview.h"
#include "navigation/creation/FormatTexts.h"
#include "ui/ColorManager.h"
#include "ui/ModalManager.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace VEXO::Format {

FormatItem::FormatItem(FormatValue format, QWidget* parent) : QAbstractButton(parent), format_(format)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 16, 14, 14);
    layout->setSpacing(10);
    preview_ = new Navigation::FormatPreview(format, this);
    layout->addWidget(preview_, 1);
    name_ = Navigation::CreationStyle::Label(this, Navigation::FormatTexts::NameKey(format), 20, true);
    name_->setAlignment(Qt::AlignHCenter);
    name_->setWordWrap(true);
    // Lets clicks on the name reach the card, which would otherwise have a dead area there.
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(name_);
    connect(this, &QAbstractButton::clicked, this, [this] { OnClick(); });
}

void FormatItem::OnClick()
{
    // The function is called on each click, not when the card is built; a card without one ignores
    // the click.
    if (ModalToDisplay)
        Utilities::ModalManager::ShowModal(ModalToDisplay());
}

void FormatItem::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FormatItem::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void FormatItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the border inside the widget: the 3-pixel pen reaches 1.5 pixels beyond the
    // path, less than the 2 left free.
    const QRectF card = QRectF(rect()).adjusted(2, 2, -2, -2);
    QPainterPath path;
    path.addRoundedRect(card, 18, 18);
    painter.fillPath(path, Qt::white);
    // A pressed card takes the main colour too, but only hovering makes the line thicker.
    const QColor edge = hovered_ || isDown() ? UI::ColorManager::Themed(UI::ColorManager::MAIN) : QColor(0xe2, 0xe2, 0xe8);
    painter.setPen(QPen(edge, hovered_ ? 3.0 : 1.5));
    painter.drawPath(path);
}

} // namespace VEXO::Format
