/*
 * Paints a format as a small page with its panels, scaled to whatever size the widget has. Aspect
 * supplies the page's proportions and Panels its cuts in unit coordinates; paintEvent asks both
 * for the current format and orientation and maps the result to pixels. The setters only store a
 * value and schedule a repaint, so no geometry is cached that could go stale. Aspect and Panels
 * are static, so the same figures are available without a widget.
 */
#include "navigation/creation/FormatPreview.h"

#include "ui/ColorManager.h"

#include <QPainter>
#include <QPainterPath>

namespace VEXO::Navigation {

namespace {
// Equal side-by-side panels: Row(4) starts them at 0, 0.25, 0.5 and 0.75. The double cast matters,
// since integer division would put them all at 0.
std::vector<QRectF> Row(int n)
{
    std::vector<QRectF> panels;
    for (int i = 0; i < n; ++i)
        panels.emplace_back(double(i) / n, 0.0, 1.0 / n, 1.0);
    return panels;
}
std::vector<QRectF> Column(int n)
{
    std::vector<QRectF> panels;
    for (int i = 0; i < n; ++i)
        panels.emplace_back(0.0, double(i) / n, 1.0, 1.0 / n);
    return panels;
}
} // namespace

FormatPreview::FormatPreview(Format format, QWidget* parent) : QWidget(parent), format_(format)
{
    // Lets clicks and hover pass to the widget underneath, so a preview laid over a button does
    // not swallow the button's input.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FormatPreview::SetFormat(Format format)
{
    format_ = format;
    update();
}

void FormatPreview::SetVertical(bool vertical)
{
    vertical_ = vertical;
    update();
}

// Above 1 is a wide page, below 1 a tall one. Only the scroller, the BD strip and the waffle look
// at `vertical`; FREE and NONE fall through to 0.75.
double FormatPreview::Aspect(Format format, bool vertical)
{
    switch (format) {
    case Format::MEME: return 1.0;
    case Format::COMIC_STRIP: return 3.0;
    case Format::YON_KOMA: return 0.5;
    case Format::INFINITE_SCROLLER: return vertical ? 0.4 : 2.5;
    case Format::BD_STRIP: return vertical ? 0.34 : 3.0;
    case Format::WAFFLE: return vertical ? 0.72 : 1.0 / 0.72;
    case Format::PORTRAIT_STRIP: return 1.6875;
    case Format::PORTRAIT: return 0.5625;
    case Format::FREE:
    case Format::NONE: break;
    }
    return 0.75;
}

std::vector<QRectF> FormatPreview::Panels(Format format, bool vertical)
{
    switch (format) {
    case Format::COMIC_STRIP:
    case Format::PORTRAIT_STRIP: return Row(3);
    case Format::YON_KOMA: return Column(4);
    case Format::INFINITE_SCROLLER: return vertical ? Column(3) : Row(3);
    case Format::BD_STRIP: return vertical ? Column(4) : Row(4);
    case Format::WAFFLE: {
        std::vector<QRectF> panels;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                panels.emplace_back(c / 3.0, r / 3.0, 1.0 / 3.0, 1.0 / 3.0);
        return panels;
    }
    case Format::MEME:
    case Format::PORTRAIT:
    case Format::FREE:
    case Format::NONE: break;
    }
    return {QRectF(0, 0, 1, 1)};
}

void FormatPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(6, 6, -6, -6);
    const double aspect = Aspect(format_, vertical_);
    // Takes the full width first and falls back to the full height when that is too tall. In a 160
    // x 120 widget the area is 148 x 108: aspect 3 gives about 148 x 49 and stays, aspect 0.5
    // would give 148 x 296 and becomes 54 x 108.
    QSizeF size(area.width(), area.width() / aspect);
    if (size.height() > area.height())
        size = QSizeF(area.height() * aspect, area.height());
    const QRectF page(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(), size.height());

    const QColor main = UI::ColorManager::Themed(UI::ColorManager::MAIN);
    const QColor ink = UI::ColorManager::Themed(UI::ColorManager::ALTERNATIVE);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 30));
    painter.drawRoundedRect(page.translated(3, 3), 4, 4);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(page, 4, 4);

    // The gutter scales with the page so small cards keep visible panels.
    const double gutter = std::max(2.0, std::min(page.width(), page.height()) * 0.05);
    const QRectF inner = page.adjusted(gutter, gutter, -gutter, -gutter);
    QPen pen(ink, 2.0);
    if (format_ == Format::FREE)
        pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    QColor fill = main;
    fill.setAlpha(40);
    painter.setBrush(fill);
    for (const QRectF& unit : Panels(format_, vertical_)) {
        QRectF panel(inner.left() + unit.left() * inner.width(), inner.top() + unit.top() * inner.height(),
                     unit.width() * inner.width(), unit.height() * inner.height());
        // Half a gutter off each side leaves one whole gutter between neighbours, and one and a
        // half between the outer panels and the page edge.
        panel.adjust(gutter / 2, gutter / 2, -gutter / 2, -gutter / 2);
        painter.drawRoundedRect(panel, 2, 2);
    }
    if (format_ == Format::INFINITE_SCROLLER) {
        // An arrow along the scroll direction.
        painter.setPen(QPen(main, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF c = page.center();
        const double l = std::min(page.width(), page.height()) * 0.3;
        QPainterPath arrow;
        if (vertical_) {
            arrow.moveTo(c.x() - l / 2, c.y() + l * 0.2);
            arrow.lineTo(c.x(), c.y() + l * 0.7);
            arrow.lineTo(c.x() + l / 2, c.y() + l * 0.2);
        } else {
            arrow.moveTo(c.x() + l * 0.2, c.y() - l / 2);
            arrow.lineTo(c.x() + l * 0.7, c.y());
            arrow.lineTo(c.x() + l * 0.2, c.y() + l / 2);
        }
        // The arrow is an open path, and drawPath would fill it with the panel tint still set as
        // the brush.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(arrow);
    }
}

} // namespace VEXO::Navigation
