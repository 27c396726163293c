/*
 * Draws icons as strokes in one colour on a transparent pixmap, so every size comes from the same
 * figures. Paint prepares the pixmap and scales the painter; Draw then picks the figure by kind
 * and works in grid units alone. Each call uses a new painter, so pen and brush changes do not
 * carry over to the next icon.
 */
#include "navigation/chrome/ChromeIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace VEXO::Navigation {

namespace {

// Every icon is drawn on a 24 x 24 grid, scaled to the pixmap.
void Draw(QPainter& p, ChromeIcon::Kind kind, const QColor& color)
{
    // The width is in grid units and scales with the icon: at size 48 the line is 4.4 units wide.
    QPen pen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case ChromeIcon::Home: {
        QPolygonF roof{{3, 11.5}, {12, 3.5}, {21, 11.5}};
        p.drawPolyline(roof);
        // Left open at the top, where the roof line closes the shape.
        p.drawPolyline(QPolygonF{{5.5, 9.5}, {5.5, 20.5}, {18.5, 20.5}, {18.5, 9.5}});
        p.drawRect(QRectF(10, 14, 4, 6.5));
        break;
    }
    case ChromeIcon::Quit:
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. The
        // arc runs from 125 over 290 degrees to 415, that is 55, which leaves a gap of 70 degrees
        // centred on the top for the line below.
        p.drawArc(QRectF(4, 4.5, 16, 16), 125 * 16, 290 * 16);
        p.drawLine(QPointF(12, 2.5), QPointF(12, 11));
        break;
    case ChromeIcon::Options: {
        p.drawEllipse(QPointF(12, 12), 3.2, 3.2);
        for (int i = 0; i < 8; ++i) {
            p.save();
            // Moving the origin to the centre makes the rotation turn about it; save and restore
            // keep the eight turns from adding up.
            p.translate(12, 12);
            p.rotate(45.0 * i);
            p.drawLine(QPointF(0, -6.5), QPointF(0, -9.5));
            p.restore();
        }
        p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
        break;
    }
    case ChromeIcon::Projects:
        p.drawRoundedRect(QRectF(3.5, 3.5, 7, 7), 1.5, 1.5);
        p.drawRoundedRect(QRectF(13.5, 3.5, 7, 7), 1.5, 1.5);
        p.drawRoundedRect(QRectF(3.5, 13.5, 7, 7), 1.5, 1.5);
        p.drawRoundedRect(QRectF(13.5, 13.5, 7, 7), 1.5, 1.5);
        break;
    case ChromeIcon::Create:
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 3, 3);
        p.drawLine(QPointF(12, 8), QPointF(12, 16));
        p.drawLine(QPointF(8, 12), QPointF(16, 12));
        break;
    case ChromeIcon::OpenProject:
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
        p.drawLine(QPointF(3.5, 12), QPointF(20.5, 12));
        p.drawLine(QPointF(12, 12), QPointF(12, 20.5));
        break;
    case ChromeIcon::Previous:
        p.drawPolyline(QPolygonF{{15, 5}, {8, 12}, {15, 19}});
        break;
    case ChromeIcon::Next:
        p.drawPolyline(QPolygonF{{9, 5}, {16, 12}, {9, 19}});
        break;
    case ChromeIcon::Pages:
        p.drawRect(QRectF(7.5, 3.5, 12, 15));
        p.drawPolyline(QPolygonF{{4.5, 7}, {4.5, 21}, {15.5, 21}});
        break;
    case ChromeIcon::Properties:
        for (int i = 0; i < 3; ++i) {
            // Gives 6, 12 and 18, the heights of the three knobs below.
            const double y = 6 + 6 * i;
            p.drawLine(QPointF(4, y), QPointF(20, y));
        }
        // Filled knobs cover the line that runs beneath them.
        p.setBrush(color);
        p.drawEllipse(QPointF(9, 6), 2, 2);
        p.drawEllipse(QPointF(15, 12), 2, 2);
        p.drawEllipse(QPointF(7, 18), 2, 2);
        break;
    case ChromeIcon::Library:
        p.drawRoundedRect(QRectF(3.5, 5.5, 17, 13), 2, 2);
        p.drawPolyline(QPolygonF{{5.5, 16.5}, {10, 11}, {13.5, 14.5}, {15.5, 12.5}, {18.5, 16}});
        p.drawEllipse(QPointF(16, 9), 1.4, 1.4);
        break;
    case ChromeIcon::Close:
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    }
}

} // namespace

QPixmap ChromeIcon::Paint(Kind kind, QColor color, int size)
{
    // Twice the asked size, so the scaled canvas still draws it crisply.
    QPixmap pixmap(size * 2, size * 2);
    // Set before the painter is made, so its coordinates run to `size`, not twice that: size 24
    // gives 48 x 48 pixels and a scale of 1.
    pixmap.setDevicePixelRatio(2.0);
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    Draw(p, kind, color);
    return pixmap;
}

} // namespace VEXO::Navigation
