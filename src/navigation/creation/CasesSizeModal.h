#pragma once

#include "core/Result.h"
#include "navigation/creation/CreationData.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;

namespace VEXO::UI {
class ToggleButton;
}

namespace VEXO::Navigation {

// The panel size of an endless page: a slider in slider units (shown as "800p"), turned into
// the stored panel size by CaseSizeFormula, and the scroll direction.
class CasesSizeModal : public QWidget {
    Q_OBJECT
public:
    CasesSizeModal(const CreationData::SliderRange& range, QWidget* parent = nullptr);

    QSlider* sizeSelector;
    QLabel* sizeDisplay;
    bool isHorizontal = false;
    int CaseSize = 800;
    int realsize = 666;

    void SetSize(double size);
    void SetHorizontal(bool horizontal);
    // Writes the panel size and the orientation into the open project, then closes the modal.
    Result SendSize();

    UI::ToggleButton* VerticalToggle() const { return vertical_; }
    UI::ToggleButton* HorizontalToggle() const { return horizontal_; }
    QPushButton* ConfirmButton() const { return confirm_; }

private:
    UI::ToggleButton* vertical_;
    UI::ToggleButton* horizontal_;
    QPushButton* confirm_;
};

} // namespace VEXO::Navigation
