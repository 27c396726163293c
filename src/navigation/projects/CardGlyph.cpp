/*
 * Draws a glyph as round-ended strokes on a transparent pixmap, and wraps that pixmap in an icon
 * when asked. The shapes use fixed coordinates on a small grid, which the painter scales to the
 * wanted side, so the same numbers serve any size.
 */
#include "navigation/projects/CardGlyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace VEXO::Navigation {

QPixmap CardGlyph::Pixmap(Kind kind, const QColor& ink, int side)
{
    // For side 24 the pixmap holds 48 x 48 pixels, but with ratio 2 the painter sees 24 x 24
    // units. The ratio is set before the painter opens, because the painter takes its scale from
    // it.
    QPixmap pixmap(side * 2, side * 2);
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(2.0);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double u = side / 24.0; // glyphs are drawn on a 24-unit grid
    p.scale(u, u);
    // The pen width scales with the grid too: at side 64 the factor is 2.67 and the stroke is
    // about 5.9 units wide.
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case Kind::Pencil: {
        QPainterPath body;
        body.moveTo(5, 19);
        body.lineTo(6, 15);
        body.lineTo(16, 5);
        body.lineTo(19, 8);
        body.lineTo(9, 18);
        body.closeSubpath();
        p.drawPath(body);
        p.drawLine(QPointF(14, 7), QPointF(17, 10));
        break;
    }
    case Kind::Bin:
        p.drawLine(QPointF(4, 7), QPointF(20, 7));
        p.drawLine(QPointF(9, 7), QPointF(10, 4));
        p.drawLine(QPointF(10, 4), QPointF(14, 4));
        p.drawLine(QPointF(14, 4), QPointF(15, 7));
        p.drawRoundedRect(QRectF(6, 7, 12, 13), 1.5, 1.5);
        p.drawLine(QPointF(10, 10.5), QPointF(10, 16.5));
        p.drawLine(QPointF(14, 10.5), QPointF(14, 16.5));
        break;
    case Kind::Page: {
        QPainterPath page;
        page.moveTo(6, 3);
        page.lineTo(14, 3);
        page.lineTo(19, 8);
        page.lineTo(19, 21);
        page.lineTo(6, 21);
        page.closeSubpath();
        p.drawPath(page);
        p.drawLine(QPointF(14, 3), QPointF(14, 8));
        p.drawLine(QPointF(14, 8), QPointF(19, 8));
        break;
    }
    case Kind::Search:
        p.drawEllipse(QPointF(10, 10), 6, 6);
        // At 45 degrees the lens ends at 10 + 6 x 0.707 = 14.24, so the handle starts just beyond
        // it.
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        break;
    case Kind::Plus:
        p.drawLine(QPointF(12, 4), QPointF(12, 20));
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        break;
    }
    return pixmap;
}

QIcon CardGlyph::Icon(Kind kind, const QColor& ink, int side)
{
    return QIcon(Pixmap(kind, ink, side));
}

} // namespace VEXO::Navigation
