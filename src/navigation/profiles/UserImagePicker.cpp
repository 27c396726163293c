/*
 * Shows a round picture and lets a click replace it through the platform's file picker. OnClick
 * marks a pick as pending, and the picker's callbacks end it through SetUserImage or Deselect. The
 * default picture and a chosen one share picture_; showsDefault_ decides how DrawnSize scales it
 * for painting.
 */
#include "navigation/profiles/UserImagePicker.h"

#include "core/GameManager.h"
#include "navigation/profiles/ProfilePicture.h"
#include "platform/FilePicker.h"
#include "ui/ColorManager.h"
#include "ui/ToastManager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace VEXO::Navigation {

using UI::ColorManager;

UserImagePicker::UserImagePicker(int imageDimmension, QWidget* parent)
    : QWidget(parent), ImageDimmension(imageDimmension)
{
    setObjectName(QStringLiteral("ProfilePicturePicker"));
    setCursor(Qt::PointingHandCursor);
    // The extra 8 pixels give a margin of 4 on each side for the outline: a dimension of 270 makes
    // a widget of 278.
    setFixedSize(imageDimmension + 8, imageDimmension + 8);
    ShowDefault(ProfilePicture::DefaultPicture());
}

void UserImagePicker::OnClick()
{
    Platform::FilePicker* picker = Platform::FilePicker::Current();
    if (isInSelection || !picker)
        return;
    // Set before the call, so a callback that runs at once can clear it again.
    isInSelection = true;
    // The answer may arrive after the form is destroyed; the guarded pointer then reads null and
    // the callbacks do nothing.
    QPointer<UserImagePicker> self(this);
    picker->PickImage(
        [self](const QString& path) {
            if (!self)
                return;
            const QImage picture = ProfilePicture::Constrain(ProfilePicture::Load(path));
            if (picture.isNull())
                Utilities::ToastManager::Toast(GameManager::GetSafeTextForKey(QStringLiteral("TO_picture_unreadable")),
                                               Utilities::ToastManager::ToastStyle::Alert);
            // Also called with a null picture, after the toast: it ends the pending pick and keeps
            // the picture shown before.
            self->SetUserImage(picture);
        },
        [self] {
            if (self)
                self->Deselect();
        });
}

void UserImagePicker::SetUserImage(const QImage& picture)
{
    isInSelection = false;
    if (picture.isNull())
        return;
    picture_ = picture;
    showsDefault_ = false;
    update();
    emit pictureChanged();
}

// Emits no pictureChanged and leaves a pending pick pending.
void UserImagePicker::ShowDefault(const QImage& picture)
{
    picture_ = picture;
    showsDefault_ = true;
    update();
}

QSizeF UserImagePicker::DrawnSize() const
{
    // For a dimension of 270, a chosen 800x400 picture is drawn at 540x270 and loses its sides to
    // the round clip, while a default of that shape is drawn whole at 270x135.
    const QSizeF size = picture_.size();
    return showsDefault_ ? ProfilePicture::FitLongSide(size, ImageDimmension)
                         : ProfilePicture::FitShortSide(size, ImageDimmension);
}

void UserImagePicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF frame(4, 4, ImageDimmension, ImageDimmension);
    QPainterPath round;
    round.addEllipse(frame);
    painter.fillPath(round, Qt::white);
    painter.save();
    painter.setClipPath(round);
    const QSizeF drawn = DrawnSize();
    const QRectF target(frame.center().x() - drawn.width() / 2, frame.center().y() - drawn.height() / 2,
                        drawn.width(), drawn.height());
    painter.drawImage(target, picture_);
    // Drops the round clip, which would otherwise cut off the outer half of the outline and part
    // of the badge.
    painter.restore();
    painter.setPen(QPen(ColorManager::Themed(ColorManager::ALTERNATIVE), 3));
    painter.drawEllipse(frame);

    // The pencil badge tells that the picture can be changed.
    const double r = ImageDimmension * 0.13;
    const QPointF badge(frame.right() - r * 0.9, frame.bottom() - r * 0.9);
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(ColorManager::Themed(ColorManager::MAIN));
    painter.drawEllipse(badge, r, r);
    painter.setPen(QPen(Qt::white, std::max(2.0, r * 0.22), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(badge + QPointF(-r * 0.4, r * 0.4), badge + QPointF(r * 0.4, -r * 0.4));
    painter.setPen(QPen(Qt::white, std::max(1.0, r * 0.12), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(badge + QPointF(-r * 0.55, r * 0.55), badge + QPointF(-r * 0.4, r * 0.4));
}

// Accepted, so the release comes back here even through the canvas's proxy.
void UserImagePicker::mousePressEvent(QMouseEvent* event) { event->accept(); }

void UserImagePicker::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the widget cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OnClick();
    QWidget::mouseReleaseEvent(event);
}

} // namespace VEXO::Navigation
