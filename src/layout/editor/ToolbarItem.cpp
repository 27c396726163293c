#include "layout/editor/ToolbarItem.h"

#include <QWidget>

namespace VEXO::Editor {

ToolbarItem::ToolbarItem(std::vector<Mode> modes, std::function<bool()> available)
    : StateElement(std::move(modes)), available_(std::move(available))
{
}

void ToolbarItem::Start(QWidget* canvas)
{
    StateElement::Start(canvas);
    Refresh();
}

void ToolbarItem::Subscribe()
{
    modeSubscription_ = ToolbarManager::OnModeChanged.Subscribe([this](Mode m) { HandleStepChanged(m); });
}

void ToolbarItem::UnSubscribe()
{
    modeSubscription_.Reset();
}

void ToolbarItem::HandleStepChanged(Mode newMode)
{
    const bool shown = ShouldDisplay(newMode) && (!available_ || available_());
    if (!c)
        return;
    // An element that goes while it has the keyboard lets go of it first: Qt would hand it to
    // the next field of the toolbar, which would take the keys (and a text's edit) from the page.
    if (!shown && c->isVisible())
        if (QWidget* f = c->window() ? c->window()->focusWidget() : nullptr; f && (f == c || c->isAncestorOf(f)))
            f->clearFocus();
    c->setVisible(shown);
}

void ToolbarItem::Refresh()
{
    ToolbarManager* manager = ToolbarManager::Instance();
    HandleStepChanged(manager ? manager->CurrentMode() : Mode::DEFAULT);
}

} // namespace VEXO::Editor
