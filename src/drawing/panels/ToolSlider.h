#pragma once

#include "drawing/DrawProperties.h"
#include "navigation/StateElement.h"

#include <QWidget>

class QLabel;
class QSlider;

namespace VEXO::Drawings {

// A captioned slider of the tool panel, present only while the current tool is one of its
// list (the size for the brushes, the tolerance for the wand and the bucket).
class ToolSlider : public QWidget, public Navigation::StateElement<DrawProperties::DrawTool> {
    Q_OBJECT
public:
    ToolSlider(DrawProperties& properties, std::vector<DrawProperties::DrawTool> tools, const QString& captionKey,
               int minimum, int maximum, QWidget* parent = nullptr);

    void Subscribe() override;
    void UnSubscribe() override;
    void HandleStepChanged(DrawProperties::DrawTool newStep) override;

    QSlider* Slider() const { return slider_; }
    QLabel* Caption() const { return caption_; }
    // Active (taking part in the layout and shown with the panel) for the current tool.
    bool IsActive() const { return !isHidden(); }

private:
    DrawProperties& properties_;
    QLabel* caption_ = nullptr;
    QSlider* slider_ = nullptr;
    Subscription toolChanged_;
};

} // namespace VEXO::Drawings
