#pragma once

#include "core/Event.h"
#include "layout/editor/PropertiesPanel.h"

namespace VEXO::Editor {

// A field of the properties panel: stands for one setting `action`, sends its values through
// UpdateData and shows the panel's value again at every focus change.
template <class T, class V>
class SideBarField {
public:
    explicit SideBarField(T action) : action(action)
    {
        modeSubscription_ = PropertiesPanel::OnModeChanged.Subscribe(
            [this](PropertiesPanel::PropertiesMode m) { RefreshSelection(m); });
    }
    virtual ~SideBarField() = default;
    SideBarField(const SideBarField&) = delete;
    SideBarField& operator=(const SideBarField&) = delete;

    virtual void UpdateData(V data) = 0;
    virtual void RefreshSelection(PropertiesPanel::PropertiesMode newMode) = 0;

    T action;
    PropertiesPanel::PropertiesMode mode = PropertiesPanel::PropertiesMode::DEFAULT;

private:
    Subscription modeSubscription_;
};

} // namespace VEXO::Editor
