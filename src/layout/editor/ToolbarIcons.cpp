/*
 * Paints the toolbar's glyphs with QPainter and dresses a QToolButton with the result. Icon
 * prepares a transparent pixmap, a scaled painter and a round-capped pen, then hands over to Draw,
 * which picks the strokes of one glyph; the helpers before it hold shapes that several glyphs
 * share. Coordinates are in a 24-unit square with y growing downwards, whatever the pixmap's real
 * size. Draw may leave the pen or brush changed, because each Icon call has a painter of its own.
 * Style calls Icon once per look: normal, disabled and switched on.
 */
#include "layout/editor/ToolbarIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

#include <cmath>

namespace VEXO::Editor {

namespace {
using G = ToolbarIcons::Glyph;

// A curved arrow around the centre, turning one way or the other.
void TurnArrow(QPainter& p, bool left)
{
    const QRectF arc(5, 5, 14, 14);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. With
    // `left` the arc starts at 30 degrees and runs 260 counterclockwise; otherwise it starts at
    // 150 and runs 260 clockwise.
    p.drawArc(arc, left ? 30 * 16 : 150 * 16, left ? 260 * 16 : -260 * 16);
    const double a = (left ? 30.0 : 150.0) * M_PI / 180;
    // The head sits where the arc starts, on the circle of radius 7 around (12, 12). The sine is
    // subtracted because y grows downwards: 30 degrees gives about (18.1, 8.5), 150 degrees about
    // (5.9, 8.5).
    const QPointF tip(12 + 7 * std::cos(a), 12 - 7 * std::sin(a));
    const double s = left ? 1 : -1;
    p.drawLine(tip, tip + QPointF(-4 * s, -1));
    p.drawLine(tip, tip + QPointF(s * 1, -4));
}

void Layers(QPainter& p, bool toBack, int chevrons, const QColor& ink)
{
    // Two squares, the moving one filled; chevrons in the free corner tell the way (two: all
    // the way).
    QColor light = ink;
    light.setAlpha(80);
    const QRectF back(3, 3, 11, 11), front(10, 10, 11, 11);
    // The fill goes down before both outlines, so the strokes stay at full strength on top of it.
    p.fillRect(toBack ? back : front, light);
    p.drawRect(back);
    p.drawRect(front);
    for (int i = 0; i < chevrons; ++i) {
        const double x = toBack ? 5.5 : 18.5;
        // Two chevrons to the back have their points at y 17 and 20.5 and open upwards, so they
        // point down; to the front the points are at 7 and 3.5 and the negative `d` turns them up.
        const double y = toBack ? 17 + i * 3.5 : 7 - i * 3.5;
        const double d = toBack ? 2.5 : -2.5;
        p.drawLine(QPointF(x - 3, y - d), QPointF(x, y));
        p.drawLine(QPointF(x, y), QPointF(x + 3, y - d));
    }
}

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    // `d` is the direction at length one and `n` is square to it, so the head keeps its size for
    // any length. The two points must differ, or this divides by zero. From (12, 15) to (12, 3),
    // `d` is (0, -1) and the barbs end at (15, 7) and (9, 7).
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    p.drawLine(to, to - d * 4 + n * 3);
    p.drawLine(to, to - d * 4 - n * 3);
}

void Lines(QPainter& p, int align)
{
    const double widths[] = {16, 11, 16, 9};
    for (int i = 0; i < 4; ++i) {
        const double w = align == 3 ? 16 : widths[i];
        // `align` is 0 for left, 1 for centre, 2 for right and 3 for justified, between the
        // margins 4 and 20. The 11-wide line starts at 4, 6.5 or 9 for the first three; justified
        // lines are all 16 wide.
        const double x = align == 0 || align == 3 ? 4 : align == 1 ? 12 - w / 2 : 20 - w;
        p.drawLine(QPointF(x, 6 + i * 4), QPointF(x + w, 6 + i * 4));
    }
}

void Letter(QPainter& p, const QString& letter, bool bold, bool italic)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // A size in pixels follows the painter's scale like the strokes do; a point size would also
    // depend on the device's resolution.
    f.setPixelSize(17);
    f.setBold(bold);
    f.setItalic(italic);
    p.setFont(f);
    // The box stops at 22, short of the square's bottom, which lifts the letter a little above the
    // stroke that Underline adds at y 21.
    p.drawText(QRectF(0, 0, 24, 22), Qt::AlignCenter, letter);
}

void Draw(QPainter& p, G glyph, const QColor& ink)
{
    // There is no default branch: a glyph added to the enum without a case here gives a blank
    // icon.
    switch (glyph) {
    case G::Save:
        p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
        p.drawRect(QRectF(8, 4, 8, 5));
        p.drawRect(QRectF(7, 13, 10, 7));
        break;
    case G::Delete:
        p.drawLine(QPointF(4, 7), QPointF(20, 7));
        p.drawLine(QPointF(10, 4), QPointF(14, 4));
        p.drawRoundedRect(QRectF(6, 7, 12, 13), 1.5, 1.5);
        p.drawLine(QPointF(10, 11), QPointF(10, 17));
        p.drawLine(QPointF(14, 11), QPointF(14, 17));
        break;
    case G::Undo:
    case G::Redo: {
        // Redo is Undo mirrored about x = 12, so each pair of x values adds up to 24, such as 6
        // and 18 or 22 and 2. Change both numbers of a pair together.
        const bool undo = glyph == G::Undo;
        QPainterPath path;
        path.moveTo(undo ? 6 : 18, 10);
        path.lineTo(undo ? 14 : 10, 10);
        path.cubicTo(undo ? 22 : 2, 10, undo ? 22 : 2, 20, undo ? 13 : 11, 20);
        p.drawPath(path);
        const double s = undo ? 1 : -1;
        const QPointF tip(undo ? 6 : 18, 10);
        p.drawLine(tip, tip + QPointF(4 * s, -4));
        p.drawLine(tip, tip + QPointF(4 * s, 4));
        break;
    }
    case G::ZoomIn:
    case G::ZoomOut:
        p.drawEllipse(QRectF(4, 4, 12, 12));
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        p.drawLine(QPointF(7, 10), QPointF(13, 10));
        if (glyph == G::ZoomIn)
            p.drawLine(QPointF(10, 7), QPointF(10, 13));
        break;
    case G::AddPage:
        p.drawPolyline(QPolygonF({QPointF(13, 20), QPointF(4, 20), QPointF(4, 3), QPointF(16, 3), QPointF(16, 12)}));
        p.drawLine(QPointF(18, 14), QPointF(18, 22));
        p.drawLine(QPointF(14, 18), QPointF(22, 18));
        break;
    case G::AddCase:
        p.drawRect(QRectF(3, 4, 18, 7));
        p.drawRect(QRectF(3, 13, 11, 7));
        p.drawLine(QPointF(18, 14), QPointF(18, 20));
        p.drawLine(QPointF(15, 17), QPointF(21, 17));
        break;
    case G::Export:
        p.drawPolyline(QPolygonF({QPointF(8, 10), QPointF(4, 10), QPointF(4, 20), QPointF(20, 20), QPointF(20, 10),
                                  QPointF(16, 10)}));
        Arrow(p, QPointF(12, 15), QPointF(12, 3));
        break;
    case G::Share:
        p.drawEllipse(QRectF(15, 3, 5, 5));
        p.drawEllipse(QRectF(4, 9.5, 5, 5));
        p.drawEllipse(QRectF(15, 16, 5, 5));
        p.drawLine(QPointF(8.5, 11), QPointF(15.5, 6.5));
        p.drawLine(QPointF(8.5, 13), QPointF(15.5, 17.5));
        break;
    case G::TextMode:
        p.setPen(QPen(ink, 1.5, Qt::DashLine));
        p.drawRect(QRectF(3, 3, 18, 18));
        p.setPen(QPen(ink, 2));
        p.drawLine(QPointF(8, 8), QPointF(16, 8));
        p.drawLine(QPointF(12, 8), QPointF(12, 17));
        break;
    case G::NewText:
        p.drawLine(QPointF(4, 5), QPointF(14, 5));
        p.drawLine(QPointF(9, 5), QPointF(9, 17));
        p.drawLine(QPointF(18, 13), QPointF(18, 21));
        p.drawLine(QPointF(14, 17), QPointF(22, 17));
        break;
    case G::Import:
        p.drawRect(QRectF(3, 7, 18, 14));
        p.drawPolyline(QPolygonF({QPointF(5, 19), QPointF(10, 13), QPointF(13, 16), QPointF(15, 14), QPointF(19, 19)}));
        Arrow(p, QPointF(12, 1), QPointF(12, 10));
        break;
    case G::RotateLeft:
    case G::RotateRight:
        // The flag looks reversed but is not: the head is at the start of the arc, so an arc swept
        // counterclockwise reads as an arrow turning clockwise.
        TurnArrow(p, glyph == G::RotateRight);
        break;
    case G::MoveLast:
    case G::MoveBackward:
    case G::MoveUpward:
    case G::MoveFront:
        Layers(p, glyph == G::MoveLast || glyph == G::MoveBackward,
               glyph == G::MoveLast || glyph == G::MoveFront ? 2 : 1, ink);
        break;
    case G::MirrorX:
    case G::MirrorY: {
        // A shape and its reflection on either side of a dashed axis.
        const bool x = glyph == G::MirrorX;
        // Swapping the coordinates lets one set of points serve both glyphs: the axis from (12, 3)
        // to (12, 21) becomes one from (3, 12) to (21, 12).
        auto at = [x](double a, double b) { return x ? QPointF(a, b) : QPointF(b, a); };
        p.setPen(QPen(ink, 1.5, Qt::DashLine));
        p.drawLine(at(12, 3), at(12, 21));
        // The dashes are for the axis only; the solid pen must be back before the two shapes are
        // outlined.
        p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolygon(QPolygonF({at(9, 6), at(9, 18), at(3, 18)}));
        QColor light = ink;
        light.setAlpha(90);
        p.setBrush(light);
        p.drawPolygon(QPolygonF({at(15, 6), at(15, 18), at(21, 18)}));
        p.setBrush(Qt::NoBrush);
        break;
    }
    case G::SplitH:
    case G::SplitV:
        p.drawRect(QRectF(3, 4, 18, 16));
        if (glyph == G::SplitH)
            p.drawLine(QPointF(12, 4), QPointF(12, 20)); // side by side
        else
            p.drawLine(QPointF(3, 12), QPointF(21, 12)); // stacked
        break;
    case G::AlignLeft: Lines(p, 0); break;
    case G::AlignCenter: Lines(p, 1); break;
    case G::AlignRight: Lines(p, 2); break;
    case G::AlignJustify: Lines(p, 3); break;
    case G::Bold: Letter(p, QStringLiteral("B"), true, false); break;
    case G::Italic: Letter(p, QStringLiteral("I"), false, true); break;
    case G::Underline:
        Letter(p, QStringLiteral("U"), false, false);
        p.drawLine(QPointF(6, 21), QPointF(18, 21));
        break;
    }
}
} // namespace

QIcon ToolbarIcons::Icon(Glyph glyph, QColor ink)
{
    // Drawn at twice the size so it stays sharp on the scaled canvas.
    constexpr int scale = 2;
    QPixmap pixmap(Size * scale, Size * scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    Draw(p, glyph, ink);
    // Painting has to end before the pixmap is changed and copied into the icon.
    p.end();
    // Set after painting on purpose: a painter opened on a pixmap that already has this ratio
    // scales by it itself, and together with the scale above the glyph would come out four times
    // as large.
    pixmap.setDevicePixelRatio(scale);
    return QIcon(pixmap);
}

void ToolbarIcons::Style(QToolButton& button, Glyph glyph)
{
    QIcon icon = Icon(glyph);
    // Without a pixmap of its own for the disabled state, Qt would derive one from the normal
    // picture.
    icon.addPixmap(Icon(glyph, QColor(0xae, 0xae, 0xb2)).pixmap(Size, Size), QIcon::Disabled);
    // White is for the checked state, where the style sheet below puts a blue ground behind the
    // glyph.
    icon.addPixmap(Icon(glyph, Qt::white).pixmap(Size, Size), QIcon::Normal, QIcon::On);
    button.setIcon(icon);
    button.setIconSize(QSize(Size, Size));
    button.setFixedSize(ButtonSize, ButtonSize);
    button.setCursor(Qt::PointingHandCursor);
    button.setAutoRaise(true);

    // The order of the rules matters: hover and checked weigh the same, so the later one wins and
    // a checked button stays blue under the pointer.
    button.setStyleSheet(QStringLiteral(
        "QToolButton { background: transparent; border: none; border-radius: 8px; }"
        "QToolButton:hover { background: #e9e9ee; }"
        "QToolButton:checked { background: #007aff; }"));
}

} // namespace VEXO::Editor
