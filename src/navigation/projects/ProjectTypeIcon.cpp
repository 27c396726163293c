/*
 * Draws the round badge of a project type, either as a small widget or straight into another
 * widget's painter. Both ways end in the static Paint, which takes everything it needs as
 * arguments, so the widget adds just a remembered type and its visibility. The disc colour is a
 * separate function so that other code can use the same accent. Glyph coordinates are offsets from
 * the disc's centre in units of a 24th of its diameter, which lets one set of numbers serve every
 * size.
 */
#include "navigation/projects/ProjectTypeIcon.h"

#include "ui/ColorManager.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace VEXO::Navigation {

using UI::ColorManager;

// The badge starts hidden to match its initial type NONE, and lets mouse events through so that it
// never takes a click from the widget beneath it.
ProjectTypeIcon::ProjectTypeIcon(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void ProjectTypeIcon::SetType(ProjectType type)
{
    type_ = type;
    setVisible(type != ProjectType::NONE);
    // A badge that is already visible gets no repaint from setVisible, so a change from one type
    // to another has to ask for it.
    update();
}

QColor ProjectTypeIcon::DiscColor(ProjectType type)
{
    switch (type) {
    case ProjectType::SHORT:
        return ColorManager::Themed(ColorManager::MAIN);
    case ProjectType::LONG:
        return ColorManager::Themed(ColorManager::ALTERNATIVE);
    case ProjectType::FREE:
        return ColorManager::Themed(ColorManager::GREEN);
    case ProjectType::DISCOVER:
        return QColor(0xe0, 0x9a, 0x1f); // amber, beside the theme's red, blue and green
    case ProjectType::EXPLORE:
        return QColor(0x7a, 0x4f, 0xb5); // violet
    case ProjectType::NONE:
        break;
    }
    // Grey is the fallback for NONE; Paint returns before using it, but a direct caller still gets
    // a valid colour.
    return ColorManager::Themed(ColorManager::GREY);
}

void ProjectTypeIcon::Paint(QPainter& p, const QRectF& box, ProjectType type)
{
    if (type == ProjectType::NONE)
        return;
    // The painter belongs to the caller, so its pen, brush and hints are put back at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the diameter and the disc is centred, so a box that is not square
    // gives a circle and not an ellipse.
    const double s = std::min(box.width(), box.height());
    const QRectF disc(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    p.setPen(Qt::NoPen);
    p.setBrush(DiscColor(type));
    p.drawEllipse(disc);

    const QPointF c = disc.center();
    const double u = s / 24.0; // glyphs are drawn on a 24-unit grid
    // The stroke scales with the badge but never gets thinner than 1.5. A 92-pixel badge has u =
    // 3.83 and a stroke of 6.9; below a diameter of 20 the minimum takes over.
    QPen pen(Qt::white, std::max(1.5, 1.8 * u), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (type) {
    case ProjectType::SHORT: {
        // One strip of three panels.
        const QRectF strip(c.x() - 8 * u, c.y() - 4 * u, 16 * u, 8 * u);
        p.drawRoundedRect(strip, 1.2 * u, 1.2 * u);
        p.drawLine(QPointF(strip.left() + strip.width() / 3, strip.top()), QPointF(strip.left() + strip.width() / 3, strip.bottom()));
        p.drawLine(QPointF(strip.left() + 2 * strip.width() / 3, strip.top()), QPointF(strip.left() + 2 * strip.width() / 3, strip.bottom()));
        break;
    }
    case ProjectType::LONG: {
        // An open book of several pages.
        QPainterPath book;
        // The outline starts and ends at the top of the spine, and its right half mirrors the
        // left. The spine itself is the separate line drawn afterwards.
        book.moveTo(c.x(), c.y() - 4 * u);
        book.cubicTo(c.x() - 3 * u, c.y() - 6 * u, c.x() - 6 * u, c.y() - 6 * u, c.x() - 8 * u, c.y() - 5 * u);
        book.lineTo(c.x() - 8 * u, c.y() + 6 * u);
        book.cubicTo(c.x() - 6 * u, c.y() + 5 * u, c.x() - 3 * u, c.y() + 5 * u, c.x(), c.y() + 7 * u);
        book.cubicTo(c.x() + 3 * u, c.y() + 5 * u, c.x() + 6 * u, c.y() + 5 * u, c.x() + 8 * u, c.y() + 6 * u);
        book.lineTo(c.x() + 8 * u, c.y() - 5 * u);
        book.cubicTo(c.x() + 6 * u, c.y() - 6 * u, c.x() + 3 * u, c.y() - 6 * u, c.x(), c.y() - 4 * u);
        p.drawPath(book);
        p.drawLine(QPointF(c.x(), c.y() - 4 * u), QPointF(c.x(), c.y() + 7 * u));
        break;
    }
    case ProjectType::FREE: {
        // A pencil, for a page laid out freely.
        p.save();
        // The pencil is laid out flat around the origin, pointing right, then moved to the centre
        // and turned so that the tip points up and to the right.
        p.translate(c);
        p.rotate(-45);
        const QRectF body(-7 * u, -2.5 * u, 11 * u, 5 * u);
        p.drawRect(body);
        QPainterPath tip;
        tip.moveTo(body.right(), body.top());
        tip.lineTo(body.right() + 4.5 * u, 0);
        tip.lineTo(body.right(), body.bottom());
        p.drawPath(tip);
        p.drawLine(QPointF(body.left() + 3 * u, body.top()), QPointF(body.left() + 3 * u, body.bottom()));
        p.restore();
        break;
    }
    case ProjectType::DISCOVER: {
        // A light bulb: first steps, one idea at a time.
        p.drawEllipse(QPointF(c.x(), c.y() - 2 * u), 5.5 * u, 5.5 * u);
        p.drawLine(QPointF(c.x() - 2.5 * u, c.y() + 5 * u), QPointF(c.x() + 2.5 * u, c.y() + 5 * u));
        p.drawLine(QPointF(c.x() - 1.8 * u, c.y() + 7.5 * u), QPointF(c.x() + 1.8 * u, c.y() + 7.5 * u));
        break;
    }
    case ProjectType::EXPLORE: {
        // A compass: the needle's north half filled.
        p.drawEllipse(c, 8 * u, 8 * u);
        QPainterPath north;
        // Both halves of the needle share the same two base points and differ in their tip, so
        // together they form one long diamond.
        north.moveTo(c.x() + 3.5 * u, c.y() - 3.5 * u);
        north.lineTo(c.x() + 1.2 * u, c.y() + 1.2 * u);
        north.lineTo(c.x() - 1.2 * u, c.y() - 1.2 * u);
        north.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(north);
        // Without this reset the south half would be filled as well and the two ends would look
        // the same.
        p.setBrush(Qt::NoBrush);
        QPainterPath south;
        south.moveTo(c.x() - 3.5 * u, c.y() + 3.5 * u);
        south.lineTo(c.x() + 1.2 * u, c.y() + 1.2 * u);
        south.lineTo(c.x() - 1.2 * u, c.y() - 1.2 * u);
        south.closeSubpath();
        p.drawPath(south);
        break;
    }
    case ProjectType::NONE:
        break;
    }
    p.restore();
}

void ProjectTypeIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // One pixel is kept free on each side so that the smoothed edge of the disc is not cut off by
    // the widget's border.
    Paint(p, QRectF(rect()).adjusted(1, 1, -1, -1), type_);
}

} // namespace VEXO::Navigation
