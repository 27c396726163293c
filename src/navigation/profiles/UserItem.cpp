/*
 * Draws one profile as a clickable card with a round picture and a name. SetUser supplies the
 * record, while the picture comes separately through SetVisual, so the card shows the default
 * until then. A left click sends the stored record to the selector, and hovering only changes the
 * outline.
 */
#include "navigation/profiles/UserItem.h"

#include "navigation/profiles/ProfilePicture.h"
#include "navigation/profiles/UserSelector.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace VEXO::Navigation {

using UI::ColorManager;

UserItem::UserItem(QWidget* parent) : QWidget(parent), name_(new QLabel(this))
{
    setFixedSize(CardWidth, CardHeight);
    setCursor(Qt::PointingHandCursor);
    name_->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 22));
    name_->setAlignment(Qt::AlignCenter);
    name_->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg(ColorManager::Themed(ColorManager::ALTERNATIVE).name()));
    name_->setGeometry(8, CardHeight - 62, CardWidth - 16, 48);
    // Lets clicks on the name reach the card beneath.
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ClearVisual();
}

void UserItem::SetUser(const Serialization::UserData& newUser)
{
    user = newUser;
    // Long names end in an ellipsis instead of running out of the card.
    name_->setText(name_->fontMetrics().elidedText(user.name, Qt::ElideRight, name_->width()));
    name_->setToolTip(user.name);
}

void UserItem::SendUser()
{
    if (UserSelector* selector = UserSelector::Instance())
        selector->SelectUser(user);
}

void UserItem::SetVisual(const QImage& iconTexture)
{
    // A picture that could not be loaded leaves the present one standing; only ClearVisual brings
    // the default back.
    if (iconTexture.isNull())
        return;
    visual_ = iconTexture;
    hasVisual_ = true;
    update();
}

void UserItem::ClearVisual()
{
    visual_ = ProfilePicture::DefaultPicture(PictureSide);
    hasVisual_ = false;
    update();
}

// The short side fills the circle for the default picture too, so a picture that is not square is
// cropped by the clip.
QSizeF UserItem::VisualSize() const { return ProfilePicture::FitShortSide(visual_.size(), PictureSide); }

void UserItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The inset of 3 leaves room for the hover outline, which is 3 wide and reaches 1.5 beyond the
    // rectangle.
    const QRectF card = QRectF(rect()).adjusted(3, 3, -3, -3);
    painter.setPen(hovered_ ? QPen(ColorManager::Themed(ColorManager::MAIN), 3) : QPen(QColor(0, 0, 0, 28), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, 24, 24);

    const QRectF frame((width() - PictureSide) / 2.0, 18, PictureSide, PictureSide);
    QPainterPath round;
    round.addEllipse(frame);
    painter.save();
    painter.setClipPath(round);
    const QSizeF drawn = VisualSize();
    painter.drawImage(QRectF(frame.center().x() - drawn.width() / 2, frame.center().y() - drawn.height() / 2,
                             drawn.width(), drawn.height()),
                      visual_);
    painter.restore();
    painter.setPen(QPen(ColorManager::Themed(ColorManager::ALTERNATIVE), 3));
    // The white brush from the card is still set and would fill the circle over the picture.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(frame);
}

// Accepted, so the release comes back here even through the canvas's proxy.
void UserItem::mousePressEvent(QMouseEvent* event) { event->accept(); }

void UserItem::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the card before releasing selects nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        SendUser();
}

void UserItem::enterEvent(QEnterEvent*)
{
    hovered_ = true;
    update();
}

void UserItem::leaveEvent(QEvent*)
{
    hovered_ = false;
    update();
}

} // namespace VEXO::Navigation
