/*
 * Breaks plain text into lines and paints them itself instead of leaving that to QLabel. Lines,
 * heightForWidth, sizeHint and paintEvent all use the same Layout helper, so the measured lines
 * are the ones drawn. Every line takes one lineSpacing of height, and the height of the label
 * follows from its width.
 */
#include "ui/PlainTextLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace VEXO::UI {

namespace {
// Line breaks in the text count as line breaks; the layout only knows the line separator.
QString Prepared(const QString& text)
{
    QString prepared = text;
    prepared.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return prepared;
}

struct Line {
    QString text;
    double width = 0.0;
};

std::vector<Line> Layout(const QString& text, const QFont& font, int width)
{
    std::vector<Line> lines;
    // Empty text has no lines, so heightForWidth gives just the margins.
    if (text.isEmpty())
        return lines;
    const QString prepared = Prepared(text);
    QTextLayout layout(prepared, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the range of the line is read, because it decides where the
        // line ends. It can be zero or negative when the margins exceed the label, hence the
        // minimum of one.
        line.setLineWidth(std::max(1, width));
        QString piece = prepared.mid(line.textStart(), line.textLength());
        // The separator that ends a line belongs to its range but must not be drawn.
        piece.remove(QChar::LineSeparator);
        while (piece.endsWith(QLatin1Char(' ')))
            piece.chop(1); // the blank a line ends on would pull a centred line off centre
        lines.push_back({piece, line.naturalTextWidth()});
    }
    layout.endLayout();
    return lines;
}
} // namespace

PlainTextLabel::PlainTextLabel(QWidget* parent) : PlainTextLabel(QString(), parent) {}

PlainTextLabel::PlainTextLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setWordWrap(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setText(text);
}

int PlainTextLabel::HorizontalMargins() const
{
    const QMargins m = contentsMargins();
    // The label's margin applies on both sides, inside the contents margins: contents margins of 4
    // and 6 with a margin of 2 give 4 + 6 + 2 * 2 = 14.
    return m.left() + m.right() + 2 * margin();
}

int PlainTextLabel::VerticalMargins() const
{
    const QMargins m = contentsMargins();
    return m.top() + m.bottom() + 2 * margin();
}

QStringList PlainTextLabel::Lines(int width) const
{
    // A given width is that of the text alone. contentsRect already leaves out the contents
    // margins, so only the label's margin is taken off.
    const int w = width < 0 ? contentsRect().width() - 2 * margin() : width;
    QStringList lines;
    for (const Line& line : Layout(text(), font(), w))
        lines << line.text;
    return lines;
}

int PlainTextLabel::heightForWidth(int width) const
{
    // Here width is that of the whole label, so the margins come off first. Three lines with a
    // spacing of 20 and vertical margins of 8 give 3 * 20 + 8 = 68.
    const int lines = static_cast<int>(Layout(text(), font(), width - HorizontalMargins()).size());
    return lines * QFontMetrics(font()).lineSpacing() + VerticalMargins();
}

QSize PlainTextLabel::sizeHint() const
{
    // As wide as the text on one line, up to about eighty characters, then as tall as it wraps.
    const QFontMetrics metrics(font());
    double widest = 0.0;
    for (const Line& line : Layout(text(), font(), QWIDGETSIZE_MAX))
        widest = std::max(widest, line.width);
    // Rounded up, since a lost fraction could make the last word wrap. With an average character
    // of 7 the limit is 560: a widest line of 300.2 gives 301, one of 900 gives 560, plus margins.
    const int width = std::min(static_cast<int>(std::ceil(widest)), 80 * metrics.averageCharWidth()) + HorizontalMargins();
    return {width, heightForWidth(width)};
}

QSize PlainTextLabel::minimumSizeHint() const
{
    // Any width will do: a long word wraps inside itself.
    const QFontMetrics metrics(font());
    return {metrics.averageCharWidth() * 4 + HorizontalMargins(), metrics.lineSpacing() + VerticalMargins()};
}

void PlainTextLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    // An enabled label keeps the Active colours even while its window is inactive.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const std::vector<Line> lines = Layout(text(), font(), area.width());
    const int spacing = QFontMetrics(font()).lineSpacing();
    const int total = static_cast<int>(lines.size()) * spacing;
    int y = area.top();
    // Text taller than the area runs over equally at both ends: an area of 40 and a total of 60
    // shift the start by -10.
    if (alignment() & Qt::AlignVCenter)
        y += (area.height() - total) / 2;
    else if (alignment() & Qt::AlignBottom)
        y += area.height() - total;
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    for (const Line& line : lines) {
        // Drawn one line at a time without wrapping or mnemonics: the text stays as given.
        painter.drawText(QRect(area.left(), y, area.width(), spacing), static_cast<int>(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine,
                         line.text);
        y += spacing;
    }
}

} // namespace VEXO::UI
