#pragma once

#include "core/Event.h"

#include <QWidget>

#include <vector>

class QPushButton;

namespace VEXO::Utilities {
class RatioPickerPanel;
class RatioPreset;
} // namespace VEXO::Utilities

namespace VEXO::Navigation {

class CreationData;

// The free format's settings step: the panel ratio with its presets and a swap button, then
// on to the next step (which writes the ratio with the project).
class FreeModeScreen : public QWidget {
    Q_OBJECT
public:
    explicit FreeModeScreen(const CreationData& data, QWidget* parent = nullptr);

    Utilities::RatioPickerPanel* Picker() const { return picker_; }
    const std::vector<Utilities::RatioPreset*>& Presets() const { return presets_; }
    QPushButton* SwitchButton() const { return switch_; }
    QPushButton* NextButton() const { return next_; }

private:
    Utilities::RatioPickerPanel* picker_;
    std::vector<Utilities::RatioPreset*> presets_;
    QPushButton* switch_;
    QPushButton* next_;
    Subscription stepChanged_;
};

} // namespace VEXO::Navigation
