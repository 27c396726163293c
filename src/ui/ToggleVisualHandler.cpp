/*
 * Fades a widget through its QGraphicsOpacityEffect, which Switch creates on first use and Alpha
 * reads back.
 */
#include "ui/ToggleVisualHandler.h"

#include <QGraphicsOpacityEffect>

namespace VEXO::UI {

void ToggleVisualHandler::Switch(bool On)
{
    if (!targetGraphic_)
        return;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(targetGraphic_->graphicsEffect());
    if (!effect) {
        // The widget takes ownership of the effect, and setGraphicsEffect deletes one of another
        // kind that was there.
        effect = new QGraphicsOpacityEffect(targetGraphic_);
        targetGraphic_->setGraphicsEffect(effect);
    }
    effect->setOpacity(On ? 1.0 : 0.0);
}

double ToggleVisualHandler::Alpha() const
{
    if (!targetGraphic_)
        return 0.0;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(targetGraphic_->graphicsEffect());
    // Without an opacity effect nothing has been faded yet, hence 1.
    return effect ? effect->opacity() : 1.0;
}

} // namespace VEXO::UI
