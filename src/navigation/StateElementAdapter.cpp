#include "navigation/StateElementAdapter.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace VEXO::Navigation {

namespace {
const char* const kEffectName = "StateElementOpacity";

// Owns an attached element as a child object of its widget, so both go together.
class ElementHolder : public QObject {
public:
    ElementHolder(QObject* parent, std::shared_ptr<void> element)
        : QObject(parent), element_(std::move(element)) {}

private:
    std::shared_ptr<void> element_;
};
} // namespace

void StateElementAdapter::Apply(QWidget* widget, bool shown)
{
    if (!widget)
        return;
    widget->setEnabled(shown);
    // Qt skips a transparent widget and its whole subtree when it looks for the pointer's target.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    const bool ours = effect && effect->objectName() == QLatin1String(kEffectName);
    if (!shown) {
        if (!effect) {
            effect = new QGraphicsOpacityEffect(widget);
            effect->setObjectName(QLatin1String(kEffectName));
            widget->setGraphicsEffect(effect);
        }
        effect->setOpacity(0.0);
        effect->setEnabled(true);
    } else if (effect) {
        effect->setOpacity(1.0);
        // A disabled effect paints the widget directly, without the off-screen pass.
        if (ours)
            effect->setEnabled(false);
    }
}

bool StateElementAdapter::IsShown(const QWidget* widget)
{
    if (!widget || !widget->isEnabled() || widget->testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    return !effect || !effect->isEnabled() || effect->opacity() > 0.0;
}

void StateElementAdapter::Keep(QWidget* widget, std::shared_ptr<void> element)
{
    if (widget)
        new ElementHolder(widget, std::move(element));
}

} // namespace VEXO::Navigation
