#pragma once

#include "core/Generation.h"
#include "core/Task.h"
#include "core/TaskScope.h"

#include <QColor>
#include <QWidget>

namespace VEXO::UI {

// An animated on/off switch: a knob (0 = off, 1 = on) over a background whose colour runs
// from `disabledColor` to `enabledColor`.
class ToggleButton : public QWidget {
    Q_OBJECT
public:
    static constexpr double AnimationDuration = 0.3;

    explicit ToggleButton(QWidget* parent = nullptr);

    QColor disabledColor = QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f);
    QColor enabledColor = QColor::fromRgbF(1.0f, 0.0f, 0.0f, 1.0f);

    bool isToggle() const { return isToggle_; }
    // Sets the value; animates from the knob's place while shown, else jumps to the end.
    virtual void SetValue(bool b);
    double Knob() const { return knob_; }
    QColor Background() const { return background_; }

    QSize sizeHint() const override { return {64, 34}; }

signals:
    void OnValueChanged(bool value);

protected:
    virtual void OnClick();
    // The press is taken so the release comes back here, also through the scaled canvas.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void SetLook(double knob, const QColor& background);

private:
    Task Animate(bool b, uint64_t ticket);

    bool isToggle_ = false;
    double knob_ = 0.0;
    QColor background_ = disabledColor;
    Generation animations_;
    TaskScope tasks_;
};

} // namespace VEXO::UI
