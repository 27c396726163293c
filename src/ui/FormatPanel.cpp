/*
 * Shows or hides a panel on each tab change the modal raises, by looking up the new tab in the
 * panel's states; an empty list hides it at the first change.
 */
#include "ui/FormatPanel.h"

#include <algorithm>

namespace VEXO::UI {

FormatPanel::FormatPanel(FormatModal* modal, std::vector<FormatModal::Tabs> states, QWidget* parent)
    : QWidget(parent), modal_(modal), states_(std::move(states))
{
    Subscribe();
}

void FormatPanel::Subscribe()
{
    if (modal_)
        subscription_ = modal_->OnTabChanged.Subscribe([this](FormatModal::Tabs t) { HandleStepChanged(t); });
}

void FormatPanel::HandleStepChanged(FormatModal::Tabs tab)
{
    setVisible(std::find(states_.begin(), states_.end(), tab) != states_.end());
}

} // namespace VEXO::UI
