#pragma once

#include <QWidget>

class QLineEdit;

namespace VEXO::UI {
class ToggleButton;
}

namespace VEXO::Utilities {

// The handle settings block: a switch and a width field.
class HandlePropertyBlock : public QWidget {
    Q_OBJECT
public:
    explicit HandlePropertyBlock(QWidget* parent = nullptr);

    void SwitchToggle();
    void ChangeWidth(int newWidth);
    // An integer n sends max(n, 0); any other text sends nothing.
    void UpdateWidthFromInput(const QString& str);

    bool toggleOn() const { return toggleOn_; }
    int width() const { return width_; }
    UI::ToggleButton* HandleSwitch() const { return switch_; }
    QLineEdit* WidthInput() const { return input_; }

signals:
    void OnInputChanged(int width);
    void OnToggleChange(bool on);

private:
    UI::ToggleButton* switch_ = nullptr;
    QLineEdit* input_ = nullptr;
    bool toggleOn_ = true;
    int width_ = 10;
};

} // namespace VEXO::Utilities
