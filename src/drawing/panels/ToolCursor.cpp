/*
 * Turns a tool's cursor choice into the pointer a widget shows: the inherited one, a blank one, or
 * a small picture painted on the spot. Apply asks For, and For calls Picture for the drawn tools,
 * so nothing is cached and each call paints anew. The drawings put their active point near the top
 * left corner because For fixes the hot spot there.
 */
#include "drawing/panels/ToolCursor.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace VEXO::Drawings {

using Cursor = ToolPreview::Cursor;

namespace {

constexpr int CursorSize = 32;

// Draws `path` with a white halo so the cursor reads on dark and light pictures alike.
void Stroke(QPainter& p, const QPainterPath& path, const QColor& ink, double width, bool fill = false)
{
    p.setBrush(Qt::NoBrush);
    // The halo pen is 2.4 wider than the ink, which leaves 1.2 pixels of white on either side: a
    // 2.6 line lies on a 5.0 one. It has to be drawn first or it would cover the ink.
    p.setPen(QPen(Qt::white, width + 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (fill)
        p.setBrush(ink);
    p.drawPath(path);
}

} // namespace

QPixmap ToolCursor::Picture(Cursor cursor)
{
    // Leaves before a pixmap exists, so callers get a null picture rather than a transparent
    // square.
    if (cursor == Cursor::Default || cursor == Cursor::Hidden)
        return {};
    QPixmap pixmap(CursorSize, CursorSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x27, 0x35, 0x6a);
    switch (cursor) {
    case Cursor::MagicWand: {
        // The wand's tip is the hot spot; its sparkle sits beside it.
        QPainterPath stick;
        stick.moveTo(2, 2);
        stick.lineTo(22, 22);
        Stroke(p, stick, ink, 2.6);
        QPainterPath sparkle;
        sparkle.moveTo(12, 2);
        sparkle.lineTo(12, 8);
        sparkle.moveTo(9, 5);
        sparkle.lineTo(15, 5);
        sparkle.moveTo(3, 12);
        sparkle.lineTo(3, 16);
        sparkle.moveTo(1, 14);
        sparkle.lineTo(5, 14);
        Stroke(p, sparkle, QColor(0xe5, 0x40, 0x4d), 1.6);
        break;
    }
    case Cursor::PaintBucket: {
        // A pail tipped towards the hot spot, pouring the drop that marks it.
        QPainterPath pail;
        pail.moveTo(9, 11);
        pail.lineTo(25, 11);
        pail.lineTo(23, 27);
        pail.lineTo(11, 27);
        pail.closeSubpath();
        QPainterPath rim;
        rim.addEllipse(QRectF(9, 9, 16, 4));
        // The steps act on a point in reverse order: (17, 18) moves to the origin, turns 55
        // degrees anticlockwise there, then lands on (18, 19). Pail and rim share this transform
        // so that they stay joined.
        QTransform tip;
        tip.translate(18, 19);
        tip.rotate(-55);
        tip.translate(-17, -18);
        Stroke(p, tip.map(pail), ink, 2.0);
        Stroke(p, tip.map(rim), ink, 1.6);
        QPainterPath stream;
        stream.moveTo(8, 10);
        stream.quadTo(4, 7, 3, 4);
        Stroke(p, stream, ink, 1.6);
        QPainterPath drop;
        drop.moveTo(1.5, 0.5);
        drop.cubicTo(4, 3.5, 4, 5.5, 2, 6);
        drop.cubicTo(0, 5.5, 0, 3.5, 1.5, 0.5);
        Stroke(p, drop, ink, 1.0, true);
        break;
    }
    case Cursor::EyeDropper: {
        QPainterPath tube;
        tube.moveTo(1, 1);
        tube.lineTo(3, 7);
        tube.lineTo(15, 19);
        tube.lineTo(19, 15);
        tube.lineTo(7, 3);
        tube.closeSubpath();
        Stroke(p, tube, ink, 1.8);
        QPainterPath bulb;
        bulb.addEllipse(QRectF(19, 19, 10, 10));
        // Starts a separate subpath for the collar across the tube; a straight line encloses no
        // area, so the fill affects the round bulb alone.
        bulb.moveTo(14, 22);
        bulb.lineTo(22, 14);
        Stroke(p, bulb, ink, 1.8, true);
        break;
    }
    case Cursor::Default:
    case Cursor::Hidden: break;
    }
    return pixmap;
}

std::optional<QCursor> ToolCursor::For(Cursor cursor)
{
    switch (cursor) {
    case Cursor::Default: return std::nullopt;
    case Cursor::Hidden: return QCursor(Qt::BlankCursor);
    default: return QCursor(Picture(cursor), 0, 0);
    }
}

void ToolCursor::Apply(QWidget* widget, Cursor cursor)
{
    if (!widget)
        return;
    // An empty result unsets the cursor, and the widget then inherits its parent's again.
    if (const auto c = For(cursor))
        widget->setCursor(*c);
    else
        widget->unsetCursor();
}

} // namespace VEXO::Drawings
