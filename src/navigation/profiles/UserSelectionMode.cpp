/*
 * Shows one of two widgets and hides the other according to a stored flag, skipping a widget that
 * is null or has been destroyed meanwhile.
 */
#include "navigation/profiles/UserSelectionMode.h"

namespace VEXO::Navigation {

UserSelectionMode::UserSelectionMode(QWidget* selectionObject, QWidget* modificationObject)
    : SelectionObject(selectionObject), ModificationObject(modificationObject)
{
}

void UserSelectionMode::ChangeState(bool selection)
{
    selectionMode = selection;
    if (SelectionObject)
        SelectionObject->setVisible(selection);
    if (ModificationObject)
        ModificationObject->setVisible(!selection);
}

} // namespace VEXO::Navigation
