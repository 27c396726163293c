/*
 * Draws one format choice with an icon and a label, and reports clicks to the dialog. As with the
 * effect buttons, the highlight changes only when the dialog calls Refresh, which UpdateFormat
 * triggers through RefreshFormat. The format is fixed at construction and decides the object name,
 * the label and the icon.
 */
#include "export/ExportModalFormatButton.h"

#include "export/ExportModal.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/UiText.h"

#include <QPainter>
#include <QPainterPath>

namespace VEXO::Utilities::Export {

using UI::ColorManager;
using UI::FontManager;

namespace {
// Gives the untranslated name used in the object name. Anything other than PDF or MP4 counts as
// PNG, the same fallback as in LabelKey.
QString NameOf(ExportFormat f)
{
    switch (f) {
    case ExportFormat::PDF:
        return QStringLiteral("PDF");
    case ExportFormat::MP4:
        return QStringLiteral("MP4");
    default:
        return QStringLiteral("PNG");
    }
}
QString LabelKey(ExportFormat f)
{
    switch (f) {
    case ExportFormat::PDF:
        return QStringLiteral("PE_format_pdf");
    case ExportFormat::MP4:
        return QStringLiteral("PE_format_mp4");
    default:
        return QStringLiteral("PE_format_png");
    }
}
} // namespace

ExportModalFormatButton::ExportModalFormatButton(ExportFormat format, ExportModal* modal, QWidget* parent)
    : QAbstractButton(parent), format(format), modal(modal)
{
    setObjectName(QStringLiteral("ExportFormat_") + NameOf(format));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] { OnClick(); });
}

void ExportModalFormatButton::OnClick()
{
    // Does nothing once the dialog is gone, since the QPointer is then null.
    if (modal)
        modal->UpdateFormat(format);
}

void ExportModalFormatButton::Refresh(ExportFormat selectedFormat)
{
    active = selectedFormat == format;
    update();
}

void ExportModalFormatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor main = ColorManager::Themed(ColorManager::MAIN);
    const QColor grey = ColorManager::Themed(ColorManager::GREY);
    const QColor ink = active ? main : grey;
    const QRectF box(4, 4, width() - 8, height() - 8);
    QPainterPath frame;
    frame.addRoundedRect(box, 12, 12);
    // The active fill is the theme colour at alpha 28 of 255, about 11 percent, so the icon and
    // label in the full colour stay readable on it.
    painter.fillPath(frame, active ? QColor(main.red(), main.green(), main.blue(), 28) : QColor(Qt::white));
    painter.setPen(QPen(ink, active ? 3 : 2));
    painter.drawPath(frame);

    // The icon: a sheet for a picture, a sheet with lines for a document, a film strip for video.
    const QRectF icon(width() / 2.0 - 18, 14, 36, 42);
    painter.setPen(QPen(ink, 2.5));
    painter.setBrush(Qt::NoBrush);
    switch (format) {
    case ExportFormat::PNG: {
        // The sheet is drawn before the brush is set, so it stays hollow while the circle and the
        // hill are filled.
        painter.drawRoundedRect(icon, 4, 4);
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(icon.left() + 11, icon.top() + 12), 4, 4);
        QPolygonF hill;
        hill << QPointF(icon.left() + 4, icon.bottom() - 5) << QPointF(icon.left() + 16, icon.top() + 22)
             << QPointF(icon.left() + 24, icon.bottom() - 14) << QPointF(icon.right() - 4, icon.bottom() - 5);
        painter.drawPolygon(hill);
        break;
    }
    case ExportFormat::PDF: {
        QPainterPath sheet;
        sheet.moveTo(icon.topLeft());
        // Stopping 10 short of the right edge and rejoining 10 below the top cuts the corner off
        // the sheet.
        sheet.lineTo(icon.right() - 10, icon.top());
        sheet.lineTo(icon.right(), icon.top() + 10);
        sheet.lineTo(icon.bottomRight());
        sheet.lineTo(icon.bottomLeft());
        sheet.closeSubpath();
        painter.drawPath(sheet);
        // The lines lie 18, 26 and 34 below the top, inside the sheet's height of 42.
        for (int i = 0; i < 3; ++i)
            painter.drawLine(QPointF(icon.left() + 7, icon.top() + 18 + i * 8), QPointF(icon.right() - 7, icon.top() + 18 + i * 8));
        break;
    }
    case ExportFormat::MP4: {
        // Turns the upright 36x42 icon area into a wide 44x34 frame around the same centre.
        const QRectF film(icon.left() - 4, icon.top() + 4, icon.width() + 8, icon.height() - 8);
        painter.drawRoundedRect(film, 4, 4);
        QPolygonF play;
        // The triangle reaches 6 to the left and 9 to the right of the centre, because its weight
        // lies on the left side.
        play << QPointF(film.center().x() - 6, film.center().y() - 9) << QPointF(film.center().x() + 9, film.center().y())
             << QPointF(film.center().x() - 6, film.center().y() + 9);
        painter.setBrush(ink);
        painter.drawPolygon(play);
        break;
    }
    }
    painter.setPen(ink);
    painter.setFont(FontManager::Themed(active ? FontManager::BOLD : FontManager::REGULAR, 16));
    painter.drawText(QRectF(0, icon.bottom() + 4, width(), 26), Qt::AlignCenter,
                     UI::UiText::Get(LabelKey(format)));
}

} // namespace VEXO::Utilities::Export
