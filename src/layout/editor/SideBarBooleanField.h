#pragma once

#include "layout/editor/SideBarField.h"

#include <QPointer>
#include <QWidget>

namespace VEXO::UI {
class ToggleButton;
}

namespace VEXO::Editor {

// The handle-mode switch: on, the side bar gives way to the button that leaves handle mode;
// off, the side bar is back.
class SideBarBooleanField : public QWidget, public SideBarField<PropertiesPanel::NumericSettings, int> {
    Q_OBJECT
public:
    SideBarBooleanField(PropertiesPanel* panel, PropertiesPanel::NumericSettings action, QWidget* parent = nullptr);

    void UpdateData(int data) override;
    void RefreshSelection(PropertiesPanel::PropertiesMode newMode) override;
    void ValueChanged(bool b);
    // The editor's step is left in handle mode: the mode ends and both groups are hidden (the
    // side bar is the step's to show again).
    void LeaveStep();

    UI::ToggleButton* Switch() const { return switch_; }
    QPointer<QWidget> sideBar;
    QPointer<QWidget> exitModeButton;

private:
    void Show(bool on);

    PropertiesPanel* panel_;
    UI::ToggleButton* switch_ = nullptr;
    bool shownOn_ = false;
};

} // namespace VEXO::Editor
