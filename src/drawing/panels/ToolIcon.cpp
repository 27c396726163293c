/*
 * Paints the flat icons of the tool buttons and option panels. Paint prepares a transparent square
 * and a scaled painter, then hands them to Draw, which strokes the chosen kind in grid units and
 * knows nothing of the final pixel size. ForTool links the two worlds by giving the kind for a
 * drawing tool. Every call draws from scratch in the colour it is given, so a caller that wants
 * another colour paints again.
 */
#include "drawing/panels/ToolIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace VEXO::Drawings {

using Tool = DrawProperties::DrawTool;

ToolIcon::Kind ToolIcon::ForTool(Tool tool)
{
    switch (tool) {
    case Tool::Spray: return Spray;
    case Tool::Eraser: return Eraser;
    case Tool::Biseau: return Bevel;
    case Tool::MagicWand: return Wand;
    case Tool::PaintBucket: return Bucket;
    case Tool::EyeDropper: return Dropper;
    // Pen and None leave the switch and share the return below it.
    case Tool::Pen:
    case Tool::None: break;
    }
    return Pen;
}

namespace {

// Every icon is drawn on a 24 x 24 grid, scaled to the pixmap.
void Draw(QPainter& p, ToolIcon::Kind kind, const QColor& color)
{
    // This pen is a local copy. The painter keeps its own, so each later change of width needs
    // another setPen to take effect.
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case ToolIcon::Pen: {
        // A pencil on the diagonal, its round tip at the bottom left.
        p.drawPolygon(QPolygonF{{6.5, 20.5}, {4, 20}, {3.5, 17.5}, {15.5, 5.5}, {18.5, 8.5}});
        p.drawLine(QPointF(13.5, 7.5), QPointF(16.5, 10.5));
        p.drawLine(QPointF(16.5, 4.5), QPointF(18, 3));
        p.drawLine(QPointF(18, 3), QPointF(21, 6));
        p.drawLine(QPointF(21, 6), QPointF(19.5, 7.5));
        // Filling starts here, after the outlines. The brush is not put back because one call
        // draws one icon.
        p.setBrush(color);
        p.drawEllipse(QPointF(4.6, 19.4), 1.1, 1.1);
        break;
    }
    case ToolIcon::Bevel: {
        // A calligraphy nib: a slanted flat tip and its split.
        QPainterPath nib;
        nib.moveTo(12, 21);
        nib.lineTo(6, 11);
        nib.lineTo(9, 4);
        nib.lineTo(15, 4);
        nib.lineTo(18, 11);
        nib.closeSubpath();
        p.drawPath(nib);
        // The split stops at y = 13, just under the round hole, whose lower edge is at 11.5 + 1.4
        // = 12.9.
        p.drawLine(QPointF(12, 21), QPointF(12, 13));
        p.drawEllipse(QPointF(12, 11.5), 1.4, 1.4);
        p.drawLine(QPointF(8.5, 4), QPointF(15.5, 4));
        break;
    }
    case ToolIcon::Eraser: {
        p.save();
        // Moves the origin to the middle of the grid so the body, given around (0, 0), turns about
        // its own centre. The restore below brings back the upright grid for the ground line.
        p.translate(12, 12);
        p.rotate(-45);
        p.drawRoundedRect(QRectF(-8, -4.5, 16, 9), 1.8, 1.8);
        p.drawLine(QPointF(-2, -4.5), QPointF(-2, 4.5));
        p.restore();
        p.drawLine(QPointF(4, 21), QPointF(20, 21));
        break;
    }
    case ToolIcon::Spray: {
        p.drawRoundedRect(QRectF(4, 10, 9, 11), 1.5, 1.5);
        p.drawRect(QRectF(6, 7, 5, 3));
        p.drawLine(QPointF(8.5, 7), QPointF(8.5, 5));
        // Without an outline the dots keep their radius of 1.05; the 2.0 pen would add 1 all round
        // and nearly double them.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        const QPointF dots[] = {{16, 4}, {19, 6.5}, {21, 4}, {17, 8.5}, {20.5, 9.5}, {16.5, 12}, {19.5, 13}};
        for (const QPointF& d : dots)
            p.drawEllipse(d, 1.05, 1.05);
        break;
    }
    case ToolIcon::Wand: {
        p.drawLine(QPointF(4, 20), QPointF(14.5, 9.5));
        // The thick short stroke lies over the upper end of the stick and forms the wand's tip.
        // The pen is then thinned to 1.8 for the stars.
        pen.setWidthF(3.2);
        p.setPen(pen);
        p.drawLine(QPointF(13.2, 10.8), QPointF(15.5, 8.5));
        pen.setWidthF(1.8);
        p.setPen(pen);
        // A star is two crossed lines of half-length r: the first, at (18, 6) with 3.2, runs from
        // x = 14.8 to 21.2.
        const auto star = [&](QPointF c, double r) {
            p.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
            p.drawLine(c - QPointF(0, r), c + QPointF(0, r));
        };
        star({18, 6}, 3.2);
        star({10, 4.5}, 1.8);
        star({20, 13.5}, 1.8);
        break;
    }
    case ToolIcon::Bucket: {
        p.save();
        p.translate(10, 13);
        p.rotate(-35);
        p.drawRoundedRect(QRectF(-6, -5, 12, 11), 1.5, 1.5);
        // The handle. Qt counts arc angles in sixteenths of a degree, anticlockwise from three
        // o'clock, so 0 and 180 * 16 give the upper half of the circle.
        p.drawArc(QRectF(-4.5, -10, 9, 9), 0, 180 * 16);
        p.restore();
        // The paint drop falling from its lip.
        QPainterPath drop;
        drop.moveTo(19.5, 12);
        drop.cubicTo(21.5, 15.5, 22, 17.5, 19.5, 18.5);
        drop.cubicTo(17, 17.5, 17.5, 15.5, 19.5, 12);
        p.setBrush(color);
        p.drawPath(drop);
        break;
    }
    case ToolIcon::Dropper: {
        p.drawLine(QPointF(3.5, 20.5), QPointF(5, 16.5));
        // The polyline does not close itself: it runs from (5, 16.5) round to (3.5, 20.5), and the
        // line drawn before it supplies the remaining edge.
        p.drawPolyline(QPolygonF{{5, 16.5}, {13, 8.5}, {15.5, 11}, {7.5, 19}, {3.5, 20.5}});
        p.drawLine(QPointF(11.5, 6.5), QPointF(17.5, 12.5));
        p.setBrush(color);
        p.drawEllipse(QRectF(14.5, 2.5, 7, 7));
        break;
    }
    case ToolIcon::Confirm:
        pen.setWidthF(2.6);
        p.setPen(pen);
        p.drawPolyline(QPolygonF{{5, 12.5}, {10, 17.5}, {19.5, 6.5}});
        break;
    case ToolIcon::Abort:
        pen.setWidthF(2.6);
        p.setPen(pen);
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case ToolIcon::Fold:
        p.drawPolyline(QPolygonF{{6, 15}, {12, 9}, {18, 15}});
        break;
    case ToolIcon::Unfold:
        p.drawPolyline(QPolygonF{{6, 9}, {12, 15}, {18, 9}});
        break;
    case ToolIcon::Palette: {
        QPainterPath palette;
        palette.moveTo(12, 3.5);
        palette.cubicTo(17.5, 3.5, 21, 7, 21, 11.5);
        // These two curves bend inwards and cut the thumb notch into the right side of the
        // palette's outline.
        palette.cubicTo(21, 15, 18, 15.5, 16, 15);
        palette.cubicTo(13.5, 14.5, 13, 17, 14, 18.5);
        palette.cubicTo(15, 20, 13.5, 21, 12, 21);
        palette.cubicTo(7, 21, 3, 17, 3, 12);
        palette.cubicTo(3, 7, 7, 3.5, 12, 3.5);
        p.drawPath(palette);
        p.setBrush(color);
        p.drawEllipse(QPointF(8, 10), 1.3, 1.3);
        p.drawEllipse(QPointF(12, 7.5), 1.3, 1.3);
        p.drawEllipse(QPointF(16, 9.5), 1.3, 1.3);
        p.drawEllipse(QPointF(8, 15), 1.3, 1.3);
        break;
    }
    }
}

} // namespace

QPixmap ToolIcon::Paint(Kind kind, QColor color, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Must come before Draw. Pen widths scale along with the shapes: at size 48 the factor is 2
    // and a 2.0 line becomes 4 pixels wide. The divisor is a double because integer division would
    // turn size 22 into a factor of 0.
    p.scale(size / 24.0, size / 24.0);
    Draw(p, kind, color);
    return pixmap;
}

} // namespace VEXO::Drawings
