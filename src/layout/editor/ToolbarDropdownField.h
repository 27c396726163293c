#pragma once

#include "layout/editor/ToolBarField.h"

#include <QComboBox>

#include <optional>

namespace VEXO::Editor {

// A drop-down of the text controls. With `valueAnalized` its options are numbers written as
// text and the value is that number; without it the value is the option's index (the faces).
class ToolbarDropdownField : public QComboBox, public ToolBarField<ToolbarManager::TextAction, int> {
    Q_OBJECT
public:
    ToolbarDropdownField(ToolbarManager::TextAction action, bool valueAnalized, QWidget* parent = nullptr);

    void UpdateData(int data) override;
    void RefreshSelection() override;
    // The option shown for a value: the first option reading as that number, or that index;
    // -1 when none matches.
    int IndexFor(int value) const;
    // The value an option sends, or nothing when its text is not a whole number.
    std::optional<int> ValueOf(int index) const;

    bool valueAnalized;
};

} // namespace VEXO::Editor
