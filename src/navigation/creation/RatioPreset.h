#pragma once

#include <QPushButton>

namespace VEXO::Utilities {

class RatioPickerPanel;

// A ready-made ratio of the free format ("16 : 9"), applied to its panel when clicked.
class RatioPreset : public QPushButton {
    Q_OBJECT
public:
    RatioPreset(RatioPickerPanel* panel, int width, int height, QWidget* parent = nullptr);

    int height = 1;
    int width = 1;
    RatioPickerPanel* ratio;

    void ApplyRatio();
    void Switch();
};

} // namespace VEXO::Utilities
