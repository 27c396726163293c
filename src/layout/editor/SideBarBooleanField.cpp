/*
 * Links a toggle button to one panel setting, coded as 1 or 0, and swaps the side bar with the
 * exit button to match. User changes enter through ValueChanged and panel refreshes through
 * RefreshSelection; both end in Show, which uses `shownOn_` to act only on a real change.
 */
#include "layout/editor/SideBarBooleanField.h"

#include "navigation/StateElementAdapter.h"
#include "ui/ToggleButton.h"

#include <QHBoxLayout>

namespace VEXO::Editor {

SideBarBooleanField::SideBarBooleanField(PropertiesPanel* panel, PropertiesPanel::NumericSettings action, QWidget* parent)
    : QWidget(parent), SideBarField(action), panel_(panel)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    switch_ = new UI::ToggleButton(this);
    switch_->setFixedSize(switch_->sizeHint());
    row->addWidget(switch_);
    connect(switch_, &UI::ToggleButton::OnValueChanged, this, [this](bool b) { ValueChanged(b); });
}

void SideBarBooleanField::UpdateData(int data)
{
    if (panel_)
        panel_->UpdateNumeric(data, action);
}

void SideBarBooleanField::RefreshSelection(PropertiesPanel::PropertiesMode newMode)
{
    mode = newMode;
    if (!panel_)
        return;
    const bool on = panel_->GetNumeric(action) == 1;
    if (switch_->isToggle() != on)
        switch_->SetValue(on);
    Show(on);
}

void SideBarBooleanField::ValueChanged(bool b)
{
    UpdateData(b ? 1 : 0);
    // Brings the button into line when the call did not come from the button itself.
    if (switch_->isToggle() != b)
        switch_->SetValue(b);
    Show(b);
}

void SideBarBooleanField::LeaveStep()
{
    if (!shownOn_)
        return;
    UpdateData(0);
    switch_->SetValue(false);
    // Set directly because Show(false) would bring the side bar back. The two Apply calls come
    // last, so they also override anything the switch's own signal has shown.
    shownOn_ = false;
    Navigation::StateElementAdapter::Apply(exitModeButton, false);
    Navigation::StateElementAdapter::Apply(sideBar, false);
}

void SideBarBooleanField::Show(bool on)
{
    // Only a change of mode moves the groups: the side bar is otherwise the step's to show.
    if (on == shownOn_)
        return;
    shownOn_ = on;
    // Shown or hidden in place, as the step elements are, so nothing leaves its layout.
    if (sideBar)
        Navigation::StateElementAdapter::Apply(sideBar, !on);
    if (exitModeButton) {
        Navigation::StateElementAdapter::Apply(exitModeButton, on);
        if (on)
            exitModeButton->raise();
    }
}

} // namespace VEXO::Editor
