#pragma once

#include "navigation/creation/RatioPickerModel.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace VEXO::UI {
class InputFieldPlus;
}

namespace VEXO::Utilities {

// The free format's panel ratio: a width and a height field, the reduced ratio and a preview
// rectangle whose longer side is fixed. Every change gives the open project its panel ratio
// in memory (it reaches "project.xml" with the project's next write).
class RatioPickerPanel : public QWidget {
    Q_OBJECT
public:
    explicit RatioPickerPanel(QWidget* parent = nullptr);

    RatioPickerModel model;
    UI::InputFieldPlus* widthField;
    UI::InputFieldPlus* heightField;
    QLabel* widthLabel;
    QLabel* heightLabel;
    QWidget* page;

    void SetHeight(int value);
    void SetWidth(int value);
    void OnHeightChanged(const QString& h);
    void OnWidthChanged(const QString& w);
    void Switch();
    void Refresh();
    // Starts again from the open project's ratio (the default sides for a square or no
    // project), so a new project never shows the last project's sides.
    void ShowProjectRatio();

    // The column of the fields, where a screen adds its own controls under the ratio.
    QVBoxLayout* Controls() const { return controls_; }

private:
    QVBoxLayout* controls_;
};

} // namespace VEXO::Utilities
