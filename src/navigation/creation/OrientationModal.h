#pragma once

#include "core/Result.h"
#include "core/records/ProjectData.h"

#include <QWidget>

class QPushButton;

namespace VEXO::UI {
class ToggleButton;
}
namespace VEXO::Navigation {
class FormatPreview;
}

namespace VEXO {

// Orientation and reading direction of a format: four toggles in two exclusive pairs
// (portrait / landscape, left to right / right to left). Confirming writes the three choices
// into the open project and moves the flow on.
class OrientationModal : public QWidget {
    Q_OBJECT
public:
    using Format = Serialization::ProjectData::Format;

    explicit OrientationModal(Format targetFormat, QWidget* parent = nullptr);

    Format targetFormat;
    UI::ToggleButton* Portrait;
    UI::ToggleButton* Paysage;
    UI::ToggleButton* LeftRight;
    UI::ToggleButton* RightLeft;
    bool leftToRight = true;
    bool vertical = true;

    // Back to portrait, left to right.
    void Reset();
    void SetTargetFormat(Format format);
    // Shows the project's stored orientation and reading direction.
    void ShowProject(const Serialization::ProjectData& project);
    void SetVertical(bool v);
    void SetHorizontal(bool h);
    void SetOrientationLR(bool lr);
    void SetOrientationRL(bool rl);
    // Writes reading direction, orientation and format, then closes the modal. Stops at the
    // first write that fails.
    Result Select();

    QPushButton* ConfirmButton() const { return confirm_; }

private:
    Navigation::FormatPreview* preview_;
    QPushButton* confirm_;
};

} // namespace VEXO
