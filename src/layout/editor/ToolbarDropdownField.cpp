/*
 * Keeps a combo box and the focused text's number in step. A user's choice is turned from index to
 * value by ValueOf and sent to ToolbarManager; RefreshSelection goes the other way through
 * IndexFor.
 */
#include "layout/editor/ToolbarDropdownField.h"

namespace VEXO::Editor {

ToolbarDropdownField::ToolbarDropdownField(ToolbarManager::TextAction action, bool valueAnalized, QWidget* parent)
    : QComboBox(parent), ToolBarField(action), valueAnalized(valueAnalized)
{
    // Only a user's choice sends; showing the text's value does not.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (const auto v = ValueOf(index))
            UpdateData(*v);
    });
}

void ToolbarDropdownField::UpdateData(int data)
{
    if (ToolbarManager* manager = ToolbarManager::Instance())
        manager->UpdateNumeric(data, action);
}

void ToolbarDropdownField::RefreshSelection()
{
    ToolbarManager* manager = ToolbarManager::Instance();
    // An index of -1 leaves the box with no option selected. setCurrentIndex does not emit
    // activated, so nothing is sent back.
    setCurrentIndex(IndexFor(manager ? manager->GetNumeric(action) : -1));
}

int ToolbarDropdownField::IndexFor(int value) const
{
    // With five options, value 4 gives index 4 and value 5 gives -1.
    if (!valueAnalized)
        return value >= 0 && value < count() ? value : -1;
    const QString text = QString::number(value);
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == text)
            return i;
    return -1;
}

std::optional<int> ToolbarDropdownField::ValueOf(int index) const
{
    if (index < 0 || index >= count())
        return std::nullopt;
    if (!valueAnalized)
        return index;
    bool ok = false;
    const int v = itemText(index).trimmed().toInt(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

} // namespace VEXO::Editor
