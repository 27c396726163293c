#pragma once

class QObject;

namespace VEXO::UI {

// The object that has the keyboard behind `focusObject`: through each graphics view whose scene
// gives the focus to an embedded widget, down to that widget's own focus widget. A view whose
// focus item is not a widget (an editable text item) answers for it itself.
QObject* EmbeddedFocus(QObject* focusObject);

} // namespace VEXO::UI
