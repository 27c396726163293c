#pragma once

#include <QPointer>
#include <QWidget>

namespace VEXO::Navigation {

// Two faces of the profile list: the objects for choosing a profile and those for choosing one
// to edit; exactly one face shows.
class UserSelectionMode {
public:
    UserSelectionMode(QWidget* selectionObject, QWidget* modificationObject);

    void ChangeState(bool selection);
    // Applies the stored mode again (when the list shows).
    void Apply() { ChangeState(selectionMode); }
    bool SelectionMode() const { return selectionMode; }

private:
    QPointer<QWidget> SelectionObject;
    QPointer<QWidget> ModificationObject;
    bool selectionMode = true;
};

} // namespace VEXO::Navigation
