#pragma once

#include "core/Event.h"
#include "drawing/DrawProperties.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <map>

class QLabel;
class QSlider;

namespace VEXO::UI {
class ColorPicker;
}

namespace VEXO::Drawings {

class ColorPickerDraw;
class ColorSelector;
class ConfirmWandPanel;
class DrawOptionPanel;
class ToolSlider;
class ToolToggle;

// The drawing editor's tool column, one widget for the screen to place: the tool buttons, the
// size and tolerance sliders, the option panels of the current tool, the current colour with
// its picker and the swatches. Everything it shows follows `properties`' events; everything it
// changes goes through `properties`' selections. The screen binds the wand panel's confirm and
// abort (WandPanel().confirmHook / abortHook) and its EnableConfirmation to the canvas.
class DrawToolPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int PanelWidth = 272;
    static constexpr int SizeMinimum = 1;
    static constexpr int SizeMaximum = 100;

    // `properties` must outlive the panel.
    DrawToolPanel(DrawProperties& properties, QWidget* parent = nullptr);
    ~DrawToolPanel() override;

    ConfirmWandPanel& WandPanel() const { return *wandPanel_; }
    DrawOptionPanel& OptionPanel() const { return *optionPanel_; }
    ToolToggle* Toggle(DrawProperties::DrawTool tool) const;
    ToolSlider* SizeSlider() const { return sizeSlider_; }
    ToolSlider* ToleranceSlider() const { return toleranceSlider_; }
    ColorPickerDraw* PickerButton() const { return pickerButton_; }
    QWidget* PickerGroup() const { return pickerGroup_; }
    UI::ColorPicker* Picker() const { return picker_; }
    ColorSelector* Selector() const { return selector_; }
    // The hint shown while no tool is in hand.
    QLabel* NoToolHint() const { return noToolHint_; }

    // The spray picture the panel gives a properties object that has none: soft dots in a disc
    // of `color` (fixed pattern, so strokes repeat).
    static QImage SprayTexture(const QColor& color, int diameter = 48);
    // `stamp`'s coverage (its alpha) in `color`: the spray paints in the colour in use.
    static QImage Tinted(const QImage& stamp, const QColor& color);

protected:
    // No background of its own: the screen's column shows through.
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlacePicker();
    void FollowColor(const QColor& color);

    DrawProperties& properties_;
    std::map<DrawProperties::DrawTool, ToolToggle*> toggles_;
    ToolSlider* sizeSlider_ = nullptr;
    ToolSlider* toleranceSlider_ = nullptr;
    DrawOptionPanel* optionPanel_ = nullptr;
    ConfirmWandPanel* wandPanel_ = nullptr;
    QLabel* noToolHint_ = nullptr;
    QWidget* colorRow_ = nullptr;
    ColorPickerDraw* pickerButton_ = nullptr;
    QWidget* pickerGroup_ = nullptr;
    UI::ColorPicker* picker_ = nullptr;
    ColorSelector* selector_ = nullptr;
    QImage sprayShape_;
    Subscription toolChanged_;
    Subscription colorChanged_;
    Subscription sizeChanged_;
    Subscription sensibilityChanged_;
};

} // namespace VEXO::Drawings
