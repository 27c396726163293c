/*
 * Draws a tool button whose colours show whether its tool is the current one. Tool changes arrive
 * through the subscription and end in HandleStepChanged, which works out the colours; paintEvent
 * then uses the stored results for the background and icon, while the label gets its colour from a
 * style sheet. A click changes nothing here by itself: the highlight moves when the tool event
 * comes back.
 */
#include "drawing/panels/ToolToggle.h"

#include "drawing/panels/LocalizedToolTip.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace VEXO::Drawings {

using UI::ColorManager;

ToolToggle::ToolToggle(DrawProperties& properties, std::vector<DrawProperties::DrawTool> tools, ToolIcon::Kind iconKind,
                       const QString& textKey, const QString& toolTipKey, QWidget* parent)
    : QAbstractButton(parent), StateElement(std::move(tools)), properties_(properties), iconKind_(iconKind)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setMinimumHeight(40);
    auto* row = new QHBoxLayout(this);
    // The left margin keeps the text clear of the painted icon, which starts at 11 and is 22 wide:
    // it ends at 33, five pixels before the label.
    row->setContentsMargins(38, 0, 4, 0);
    label_ = new QLabel(this);
    // Lets clicks on the text reach the button beneath the label.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Long names ("Pot de peinture") take a second line rather than being cut.
    label_->setWordWrap(true);
    label_->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 13));
    row->addWidget(label_);
    new Utilities::LocalizedText(label_, textKey);
    new LocalizedToolTip(this, toolTipKey);
    Start(this);
}

// Reads the label because the button's own text property is not used.
QString ToolToggle::Text() const { return label_->text(); }

void ToolToggle::Subscribe()
{
    toolChanged_ = DrawProperties::OnToolChanged.Subscribe([this](DrawProperties::DrawTool t) { HandleStepChanged(t); });
    // Gives the button its first colours, which are otherwise unset until a tool change.
    HandleStepChanged(properties_.Tool());
}

void ToolToggle::UnSubscribe() { toolChanged_.Reset(); }

void ToolToggle::HandleStepChanged(DrawProperties::DrawTool newStep)
{
    // The button stays shown and clickable; only its colours tell the current tool.
    highlighted_ = ShouldDisplay(newStep);
    const QColor grey = ColorManager::Themed(ColorManager::GREY);
    backGround_ = highlighted_ ? ColorManager::Themed(ColorManager::MAIN) : QColor(Qt::white);
    iconColor_ = highlighted_ ? QColor(Qt::white) : grey;
    textColor_ = iconColor_;
    label_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(textColor_.name()));
    // The style sheet covers the label alone; the background and icon need this repaint.
    update();
}

void ToolToggle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    p.fillPath(path, backGround_);
    // The highlighted button has no outline, since its fill already stands out.
    if (!highlighted_) {
        p.setPen(QPen(QColor(0xdc, 0xdc, 0xe4), 1.2));
        p.drawPath(path);
    }
    const int iconSize = 22;
    // Painted anew each time, so a colour change needs no stored pixmap refreshed. The icon is
    // centred vertically: at height 40 it starts at (40 - 22) / 2 = 9.
    p.drawPixmap(QPoint(11, (height() - iconSize) / 2), ToolIcon::Paint(iconKind_, iconColor_, iconSize));
}

} // namespace VEXO::Drawings
