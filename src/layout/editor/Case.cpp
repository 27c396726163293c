/*
 * Draws a panel and repaints it when its size, colours or border change. Size and border changes
 * also call GeometryChanged, after the new value is stored, so an override reads current values.
 */
#include "layout/editor/Case.h"

#include <QPainter>

namespace VEXO::Editor::Disposition {

namespace {
constexpr float kOutlineWidth = 4;
}

Case::Case(QGraphicsItem* parent) : QGraphicsObject(parent) {}

void Case::SetBorderWidth(int w)
{
    borderWidth_ = static_cast<float>(w);
    // The border is drawn inside the rectangle, so the bounding rectangle stays the same and needs
    // no prepareGeometryChange.
    GeometryChanged();
    update();
}

void Case::SetBorderColor(const QColor& c)
{
    borderColor_ = c;
    update();
}

void Case::SetRectSize(const QSizeF& size)
{
    const QRectF next(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    if (next == rect_)
        return;
    // Must come before rect_ changes, because the scene still needs the old boundingRect to update
    // its index and repaint the area left behind.
    prepareGeometryChange();
    rect_ = next;
    GeometryChanged();
}

void Case::SetBackgroundColor(const QColor& c)
{
    backgroundColor_ = c;
    update();
}

void Case::SetBackgroundImage(const QUuid& imageId)
{
    backgroundImageId = imageId;
    SetBackgroundColor(Qt::white);
}

void Case::SetOutlineColor(const QColor& c)
{
    outline_ = c;
    update();
}

void Case::SetSelectionTint(const QColor& c)
{
    tint_ = c;
    update();
}

QRectF Case::boundingRect() const
{
    // The outline is centred on the rectangle's edge, so half its width falls outside: a 100 x 60
    // panel reports 104 x 64.
    const qreal m = kOutlineWidth / 2;
    return rect_.adjusted(-m, -m, m, m);
}

void Case::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (rect_.isEmpty())
        return;
    painter->setPen(Qt::NoPen);
    painter->fillRect(rect_, backgroundColor_);
    if (borderWidth_ > 0) {
        // The border lies inside the rectangle, like a border image drawn over the panel.
        const qreal half = borderWidth_ / 2;
        // A pen of width 6 is inset by 3, so its outer side lies exactly on the rectangle.
        QPen pen(borderColor_, borderWidth_);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect_.adjusted(half, half, -half, -half));
    }
    // Drawn after the background and border so that it colours both; the outline then stays
    // untinted on top.
    if (tint_.alpha() > 0)
        painter->fillRect(rect_, tint_);
    if (outline_.alpha() > 0) {
        painter->setPen(QPen(outline_, kOutlineWidth));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect_);
    }
}

} // namespace VEXO::Editor::Disposition
