#pragma once

#include "layout/editor/ToolBarField.h"

#include <QSpinBox>

namespace VEXO::Editor {

// A number of the text controls (the size): shows the focused text's value and sends the
// number entered, once per value (not per keystroke).
class ToolBarNumericField : public QSpinBox, public ToolBarField<ToolbarManager::TextAction, int> {
    Q_OBJECT
public:
    ToolBarNumericField(ToolbarManager::TextAction action, int minimum, int maximum, QWidget* parent = nullptr);

    void UpdateData(int data) override;
    void RefreshSelection() override;
    // Sends a typed text when it reads as a whole number; anything else sends nothing.
    bool SendText(const QString& text);

private:
    bool refreshing_ = false;
};

} // namespace VEXO::Editor
