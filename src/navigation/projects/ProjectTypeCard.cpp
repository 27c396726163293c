/*
 * Paints a clickable card for one project type and supplies the strings tied to that type. The
 * type is fixed at construction and drives everything else: the object name through the suffix,
 * the two language keys, and the accent and badge borrowed from ProjectTypeIcon. Texts and theme
 * colours are looked up again at each paint, so no copy of them is held here and a repaint is
 * enough to pick up a change.
 */
#include "navigation/projects/ProjectTypeCard.h"

#include "core/GameManager.h"
#include "navigation/projects/ProjectTypeIcon.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"

#include <QPainter>
#include <QPainterPath>

namespace VEXO::Navigation {

using UI::ColorManager;
using UI::FontManager;

ProjectTypeCard::ProjectTypeCard(ProjectType type, QWidget* parent) : QAbstractButton(parent), type_(type)
{
    setObjectName(QStringLiteral("ProjectType") + Suffix(type));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(CardWidth, CardHeight);
    // With the hover attribute Qt repaints the card when the pointer enters or leaves, which the
    // lit border in paintEvent depends on.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
}

QString ProjectTypeCard::Suffix(ProjectType type)
{
    // There is no default label, so a compiler can warn when a new type is added without a case
    // here; the return below the switch serves NONE.
    switch (type) {
    case ProjectType::SHORT:
        return QStringLiteral("Short");
    case ProjectType::LONG:
        return QStringLiteral("Long");
    case ProjectType::FREE:
        return QStringLiteral("Free");
    case ProjectType::DISCOVER:
        return QStringLiteral("Discover");
    case ProjectType::EXPLORE:
        return QStringLiteral("Explore");
    case ProjectType::NONE:
        break;
    }
    return QStringLiteral("None");
}

// Whole keys, so every key the screen names can be found in the code and in the tables.
QString ProjectTypeCard::NameKey(ProjectType type)
{
    switch (type) {
    case ProjectType::SHORT:
        return QStringLiteral("EP_type_short");
    case ProjectType::LONG:
        return QStringLiteral("EP_type_long");
    case ProjectType::FREE:
        return QStringLiteral("EP_type_free");
    case ProjectType::DISCOVER:
        return QStringLiteral("EP_type_discover");
    case ProjectType::EXPLORE:
        return QStringLiteral("EP_type_explore");
    case ProjectType::NONE:
        break;
    }
    // NONE has no name, so the key is empty.
    return {};
}

QString ProjectTypeCard::DescriptionKey(ProjectType type)
{
    switch (type) {
    case ProjectType::SHORT:
        return QStringLiteral("EP_type_short_desc");
    case ProjectType::LONG:
        return QStringLiteral("EP_type_long_desc");
    case ProjectType::FREE:
        return QStringLiteral("EP_type_free_desc");
    case ProjectType::DISCOVER:
        return QStringLiteral("EP_type_discover_desc");
    case ProjectType::EXPLORE:
        return QStringLiteral("EP_type_explore_desc");
    case ProjectType::NONE:
        break;
    }
    return {};
}

void ProjectTypeCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The margins leave room for what is drawn outside the shape: half of the 3-pixel border on
    // each side, and the shadow 3 pixels lower. At 232 by 270 the card spans y 2 to 265 and its
    // shadow ends at 268, inside the widget.
    const QRectF card = QRectF(rect()).adjusted(2, 2, -2, -5);
    QPainterPath shape;
    shape.addRoundedRect(card, 18, 18);
    p.fillPath(shape.translated(0, 3), QColor(0, 0, 0, 24));
    p.fillPath(shape, Qt::white);
    const QColor accent = ProjectTypeIcon::DiscColor(type_);
    // Keyboard focus lights the card just as the pointer does, so the choice can be followed
    // without a mouse.
    const bool lit = underMouse() || hasFocus() || isDown();
    p.setPen(QPen(lit ? accent : ColorManager::Themed(ColorManager::GREY).lighter(160), lit ? 3 : 1));
    p.drawPath(shape);

    ProjectTypeIcon::Paint(p, QRectF(card.center().x() - 46, card.top() + 28, 92, 92), type_);

    p.setPen(ColorManager::Themed(ColorManager::ALTERNATIVE));
    p.setFont(FontManager::Themed(FontManager::BOLD, 25));
    p.drawText(QRectF(card.left() + 12, card.top() + 134, card.width() - 24, 36), Qt::AlignHCenter | Qt::AlignVCenter,
               GameManager::GetSafeTextForKey(NameKey(type_)));
    p.setPen(ColorManager::Themed(ColorManager::ALTERNATIVE).lighter(140));
    p.setFont(FontManager::Themed(FontManager::REGULAR, 17));
    // The text starts 178 below the card's top and the height gives up 190, leaving 12 pixels free
    // at the bottom: 263 - 190 = 73 pixels for the wrapped lines.
    p.drawText(QRectF(card.left() + 18, card.top() + 178, card.width() - 36, card.height() - 190),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, GameManager::GetSafeTextForKey(DescriptionKey(type_)));
}

} // namespace VEXO::Navigation
