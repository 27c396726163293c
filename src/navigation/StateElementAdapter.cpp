#include "navigation/StateElementAdapter.h"

#include <QSizePolicy>
#include <QWidget>

namespace VEXO::Navigation {

namespace {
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
    // A hidden element keeps its place in its layout. It is hidden rather than drawn at zero
    // opacity: an opacity effect on a widget shown through the scaled canvas still paints
    // scroll areas and views inside it (a black page over everything below).
    QSizePolicy policy = widget->sizePolicy();
    if (!policy.retainSizeWhenHidden()) {
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    if (!shown)
        widget->hide();
    else if (!widget->isWindow())
        widget->show();
    else // not placed in a screen yet: shown by whoever places it, and never opened as a window
        widget->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
}

bool StateElementAdapter::IsShown(const QWidget* widget)
{
    const bool hiddenByState = widget && widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    return widget && widget->isEnabled() && !hiddenByState &&
           !widget->testAttribute(Qt::WA_TransparentForMouseEvents);
}

void StateElementAdapter::Keep(QWidget* widget, std::shared_ptr<void> element)
{
    if (widget)
        new ElementHolder(widget, std::move(element));
}

} // namespace VEXO::Navigation
