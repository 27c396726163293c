#pragma once

#include "drawing/panels/ToolOptionPanel.h"

#include "core/Event.h"

namespace VEXO::Drawings {

// The options of the pen, the bevel pen and the eraser: which brush is in hand and its size.
class DrawOptionPanel : public ToolOptionPanel {
    Q_OBJECT
public:
    enum class Anchor { None, Pen, Eraser, Biseau };

    // Follows the tool from now on, starting from `properties`' current one.
    DrawOptionPanel(DrawProperties& properties, QWidget* parent = nullptr);

    // The anchor shown for a tool; None hides the panel's group.
    static Anchor AnchorFor(DrawProperties::DrawTool tool);
    // The size text: the value followed by "px", whole values without decimals ("12px").
    static QString SizeText(double size);

    void UpdateDisplay(DrawProperties::DrawTool tool);
    // Bound to the size slider.
    void UpdateSensibilityDisplay(double size);

    Anchor ShownAnchorKind() const { return shown_; }
    QWidget* PenAnchor() const { return penAnchor_; }
    QWidget* EraserAnchor() const { return eraserAnchor_; }
    QWidget* BiseauAnchor() const { return biseauAnchor_; }

private:
    QWidget* penAnchor_ = nullptr;
    QWidget* eraserAnchor_ = nullptr;
    QWidget* biseauAnchor_ = nullptr;
    Anchor shown_ = Anchor::None;
    Subscription toolChanged_;
};

} // namespace VEXO::Drawings
