#pragma once

#include "layout/editor/SideBarField.h"

#include <QString>
#include <QWidget>

class QPushButton;

namespace VEXO::UI {
class InputFieldPlus;
}

namespace VEXO::Editor {

// A whole number of the properties panel between a minus and a plus button. A typed value is
// sent once editing ends (Enter or leaving the field), never per keystroke; the buttons send
// the shown value plus or minus one. The field then shows the value the panel holds.
class SideBarNumericField : public QWidget, public SideBarField<PropertiesPanel::NumericSettings, int> {
    Q_OBJECT
public:
    SideBarNumericField(PropertiesPanel* panel, PropertiesPanel::NumericSettings action, QWidget* parent = nullptr);

    void UpdateData(int data) override;
    void RefreshSelection(PropertiesPanel::PropertiesMode newMode) override;
    // The end of an edit: a text differing from the one shown is sent when it is a whole number.
    void ValueChanged(const QString& s);
    void Increment();
    void Decrement();

    UI::InputFieldPlus* text = nullptr;
    QPushButton* MinusButton() const { return minus_; }
    QPushButton* PlusButton() const { return plus_; }
    QString TargetValue() const { return targetValue; }

private:
    void Step(int delta);
    void ShowPanelValue();

    PropertiesPanel* panel_;
    QPushButton* minus_ = nullptr;
    QPushButton* plus_ = nullptr;
    QString targetValue;
};

} // namespace VEXO::Editor
