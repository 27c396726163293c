/*
 * Keeps a toggle button in step with the toolbar manager. A press flips `state`, shows it and
 * sends it; RefreshSelection goes the other way, taking the manager's value without sending
 * anything back.
 */
#include "layout/editor/ToolBarBooleanField.h"

namespace VEXO::Editor {

ToolBarBooleanField::ToolBarBooleanField(ToolbarManager::TextAction action, ToolbarIcons::Glyph glyph, QString tipKey,
                                         QWidget* parent)
    : QToolButton(parent), ToolBarField(action), tipKey(std::move(tipKey))
{
    ToolbarIcons::Style(*this, glyph);
    setCheckable(true);
    // The look follows `state`, not Qt's own toggling.
    connect(this, &QToolButton::clicked, this, [this] { Switch(); });
    Show();
}

void ToolBarBooleanField::Switch()
{
    state = !state;
    Show();
    UpdateData(state);
}

void ToolBarBooleanField::UpdateData(bool data)
{
    if (ToolbarManager* manager = ToolbarManager::Instance())
        manager->UpdateState(data, action);
}

void ToolBarBooleanField::RefreshSelection()
{
    ToolbarManager* manager = ToolbarManager::Instance();
    // Without a manager the switch reads as off.
    state = manager && manager->GetState(action);
    Show();
}

void ToolBarBooleanField::Show()
{
    setChecked(state);
}

} // namespace VEXO::Editor
