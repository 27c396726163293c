/*
 * Keeps a spin box and the focused text's number in step: an edit goes out through UpdateData to
 * ToolbarManager, and RefreshSelection writes the manager's number back.
 */
#include "layout/editor/ToolBarNumericField.h"

namespace VEXO::Editor {

ToolBarNumericField::ToolBarNumericField(ToolbarManager::TextAction action, int minimum, int maximum, QWidget* parent)
    : QSpinBox(parent), ToolBarField(action)
{
    setRange(minimum, maximum);
    setKeyboardTracking(false);
    connect(this, &QSpinBox::valueChanged, this, [this](int v) {
        if (!refreshing_)
            UpdateData(v);
    });
}

void ToolBarNumericField::UpdateData(int data)
{
    if (ToolbarManager* manager = ToolbarManager::Instance())
        manager->UpdateNumeric(data, action);
}

void ToolBarNumericField::RefreshSelection()
{
    ToolbarManager* manager = ToolbarManager::Instance();
    // setValue emits valueChanged when the number differs; without the flag, showing a text's
    // value would send it back as an edit.
    refreshing_ = true;
    setValue(manager ? manager->GetNumeric(action) : -1);
    refreshing_ = false;
}

bool ToolBarNumericField::SendText(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        return false;
    UpdateData(v);
    return true;
}

} // namespace VEXO::Editor
