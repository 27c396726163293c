#pragma once

#include <QPointer>
#include <QWidget>

namespace VEXO::UI {

// Shows or fades out a group of widgets (alpha 1 or 0; it keeps its place and its input).
class ToggleVisualHandler {
public:
    explicit ToggleVisualHandler(QWidget* targetGraphic) : targetGraphic_(targetGraphic) {}
    void Switch(bool On);
    double Alpha() const;

private:
    QPointer<QWidget> targetGraphic_;
};

} // namespace VEXO::UI
