/*
 * Draws one effect choice and passes clicks on to the dialog. The button does not select itself:
 * OnClick calls UpdateEffect, and the dialog's redraw then calls Refresh on every button with the
 * new selection and sprite. Painting uses only what Refresh stored.
 */
#include "export/ExportModalEffectButton.h"

#include "export/ExportModal.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/UiText.h"

#include <QPainter>
#include <QPainterPath>

namespace VEXO::Utilities::Export {

using UI::ColorManager;
using UI::FontManager;

ExportModalEffectButton::ExportModalEffectButton(Effect effect, const QString& labelKey, ExportModal* modal,
                                                 QWidget* parent)
    : QAbstractButton(parent), effect(effect), modal(modal), label(UI::UiText::Get(labelKey))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
    setToolTip(label);
    connect(this, &QAbstractButton::clicked, this, [this] { OnClick(); });
}

void ExportModalEffectButton::OnClick()
{
    // The QPointer becomes null once the dialog is destroyed, so a late click does nothing.
    if (modal)
        modal->UpdateEffect(effect);
}

void ExportModalEffectButton::Refresh(Effect selectedEffect, const QImage& sprite)
{
    selected = selectedEffect == effect;
    preview = sprite;
    update();
}

void ExportModalEffectButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QColor main = ColorManager::Themed(ColorManager::MAIN);
    const QColor grey = ColorManager::Themed(ColorManager::GREY);
    const QRectF box(4, 4, width() - 8, 78);
    QPainterPath frame;
    frame.addRoundedRect(box, 10, 10);
    painter.fillPath(frame, QColor(0xf1, 0xf0, 0xee));
    if (!preview.isNull()) {
        // The box is 104x78 at the fixed width of 112, leaving 96x70 for the sprite. A 72x72
        // sprite is therefore drawn at 70x70, centred.
        const QSizeF size = QSizeF(preview.size()).scaled(box.size() - QSizeF(8, 8), Qt::KeepAspectRatio);
        const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
        painter.save();
        // Clips to the rounded frame; restore removes the clip so that the outline drawn next
        // keeps its full width.
        painter.setClipPath(frame);
        painter.drawImage(target, preview);
        painter.restore();
    }
    painter.setPen(QPen(selected ? main : QColor(0xd8, 0xd8, 0xde), selected ? 4 : 2));
    painter.drawPath(frame);
    painter.setPen(selected ? main : grey);
    painter.setFont(FontManager::Themed(selected ? FontManager::BOLD : FontManager::REGULAR, 14));
    painter.drawText(QRectF(0, box.bottom() + 4, width(), height() - box.bottom() - 4),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, label);
}

} // namespace VEXO::Utilities::Export
