#pragma once

#include "ui/ToggleButton.h"

namespace VEXO::Navigation {

// A toggle of the creation dialogs in the theme's colours. It takes the press of a click, so
// the release that flips it comes back to it through the scaled canvas too.
class ChoiceToggle : public UI::ToggleButton {
    Q_OBJECT
public:
    ChoiceToggle(const QString& objectName, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace VEXO::Navigation
