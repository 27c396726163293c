/*
 * Draws one page cut as a selectable card and reports clicks to its picker. A click only asks the
 * picker to focus this button; cutting the page is a separate step, done when Select is called.
 * The highlight is a flag set from outside through Highlight, and it affects nothing but the
 * painting. Panels computes the cut in unit coordinates, which paintEvent scales into the drawn
 * page.
 */
#include "navigation/creation/PreCutButton.h"

#include "navigation/creation/EditorEntry.h"
#include "navigation/creation/PreCutPicker.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/ModalManager.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace VEXO::Utilities {

PreCutButton::PreCutButton(PreCutPicker* p, int n, bool focus, QWidget* parent)
    : QAbstractButton(parent), focusOnStart(focus), nbCase(n), picker(p)
{
    setObjectName(QStringLiteral("PreCutButton%1").arg(n));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] { OnClick(); });
}

// The highlight is cleared first, so that it cannot undo one that results from the Focus call. The
// null check allows a button without a picker.
void PreCutButton::Start()
{
    Highlight(false);
    if (focusOnStart && picker)
        picker->Focus(this);
}

void PreCutButton::Highlight(bool on)
{
    highlighted_ = on;
    update();
}

void PreCutButton::OnClick()
{
    if (picker)
        picker->Focus(this);
}

void PreCutButton::Select()
{
    Navigation::EditorEntry::PreCutPage(nbCase);
    ModalManager::DissMissModal();
}

std::vector<QRectF> PreCutButton::Panels(int nbCase)
{
    // Zero or a negative count is treated as one panel, which also keeps `rows` at 1 or more for
    // the divisions below.
    const int n = std::max(1, nbCase);
    const int rows = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    std::vector<QRectF> panels;
    for (int r = 0; r < rows; ++r) {
        // Spreads the remainder over the top rows. For n = 5 there are ceil(2.24) = 3 rows, 5 / 3
        // = 1 panel each and 2 left over, giving 2, 2 and 1. Each row's panels share the full
        // width, so the last one is twice as wide.
        const int count = n / rows + (r < n % rows ? 1 : 0);
        for (int c = 0; c < count; ++c)
            panels.emplace_back(double(c) / count, double(r) / rows, 1.0 / count, 1.0 / rows);
    }
    return panels;
}

void PreCutButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor main = UI::ColorManager::Themed(UI::ColorManager::MAIN);
    const QColor ink = UI::ColorManager::Themed(UI::ColorManager::ALTERNATIVE);
    const QRectF card = QRectF(rect()).adjusted(2, 2, -2, -2);
    QPainterPath path;
    path.addRoundedRect(card, 14, 14);
    painter.fillPath(path, highlighted_ ? QColor(main.red(), main.green(), main.blue(), 36) : QColor(Qt::white));
    painter.setPen(QPen(highlighted_ ? main : QColor(0xd8, 0xd8, 0xe0), highlighted_ ? 3.0 : 1.5));
    painter.drawPath(path);

    // At the default 120 x 150 size this page spans y = 16 to 112, which leaves a strip 34 high
    // for the number below it.
    const QRectF page(card.center().x() - 36, card.top() + 14, 72, 96);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(page);
    const QRectF inner = page.adjusted(4, 4, -4, -4);
    painter.setPen(QPen(ink, 1.6));
    QColor fill = main;
    fill.setAlpha(40);
    painter.setBrush(fill);
    // Trimming 1.5 from each side leaves a gap of 3 between neighbours: four panels in the 64 x 88
    // inner area are 32 x 44 each and are drawn as 29 x 41.
    for (const QRectF& u : Panels(nbCase))
        painter.drawRect(QRectF(inner.left() + u.left() * inner.width(), inner.top() + u.top() * inner.height(),
                                u.width() * inner.width(), u.height() * inner.height())
                             .adjusted(1.5, 1.5, -1.5, -1.5));
    painter.setPen(highlighted_ ? main : ink);
    painter.setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 20));
    painter.drawText(QRectF(card.left(), page.bottom() + 2, card.width(), card.bottom() - page.bottom() - 2), Qt::AlignCenter,
                     QString::number(nbCase));
}

} // namespace VEXO::Utilities
