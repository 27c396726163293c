/*
 * Paints the whole card by hand on top of QAbstractButton, which supplies the click, the focus and
 * the label text. Colours and font are read from the theme at each paint.
 */
#include "navigation/projects/NewProjectCard.h"

#include "navigation/projects/CardGlyph.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"

#include <QPainter>
#include <QPainterPath>

namespace VEXO::Navigation {

using UI::ColorManager;
using UI::FontManager;

NewProjectCard::NewProjectCard(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
}

void NewProjectCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor main = ColorManager::Themed(ColorManager::MAIN);
    // Keyboard focus lights the card just as the mouse does, so it can be found without a pointer.
    const bool lit = underMouse() || hasFocus() || isDown();
    // The outline is 3 wide and centred on its path, so it reaches 1.5 outwards; an inset of 2
    // keeps it from being clipped.
    const QRectF card = QRectF(rect()).adjusted(2, 2, -2, -2);
    QPainterPath shape;
    shape.addRoundedRect(card, 16, 16);
    p.fillPath(shape, lit ? QColor(Qt::white) : QColor(255, 255, 255, 150));
    QPen outline(lit ? main : main.lighter(150), 3, Qt::DashLine);
    // Dash lengths count in pen widths: 3 and 2 at width 3 give steps of 9 and 6.
    outline.setDashPattern({3, 2});
    p.setPen(outline);
    p.drawPath(shape);

    const int plus = 64;
    p.drawPixmap(QRect(int(card.center().x()) - plus / 2, int(card.center().y()) - plus, plus, plus),
                 CardGlyph::Pixmap(CardGlyph::Kind::Plus, main, plus));
    p.setPen(main);
    p.setFont(FontManager::Themed(FontManager::BOLD, 22));
    p.drawText(QRectF(card.left() + 12, card.center().y() + 10, card.width() - 24, 64),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
}

} // namespace VEXO::Navigation
