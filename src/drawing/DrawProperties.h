#pragma once

#include "core/Event.h"
#include "drawing/Color.h"

#include <QImage>

#include <cmath>
#include <functional>
#include <optional>

namespace VEXO::Drawings {

// The drawing editor's current tool and brush settings. Selections change them and announce the
// change through the static events below; the canvas, the brush preview and the panels listen.
// Properties (DrawSize(), SetDrawSize(), ...) read and write without raising anything.
class DrawProperties {
public:
    enum class DrawShape { None = 0, Round = 1, Square = 2, Texture = 3 };
    enum class DrawMode { None = 0, Spray = 1, Line = 2, SingleClick = 3, DragZone = 4, MagicWand = 5, PaintBucket = 6 };
    // The per-pixel blend rule of every raster operation.
    enum class DrawType { None = 0, Erase = 1, Replace = 2, Interpolate = 3 };
    enum class DrawTool { None = 0, Spray = 1, Eraser = 2, Pen = 3, Biseau = 4, MagicWand = 5, PaintBucket = 6, EyeDropper = 7 };

    // Sets the colour picker widget's current colour (installed by the screen).
    using PickerHook = std::function<void(const Color&)>;

    static inline Event<int> OnDrawSizeChanged;
    static inline Event<int> OnDrawShapeChanged; // a DrawShape value
    static inline Event<float> OnSensibilityChanged;
    static inline Event<const QImage&> OnDrawTextureChange;
    static inline Event<DrawTool> OnToolChanged;
    static inline Event<const Color&> OnColorChanged;

    DrawProperties();
    ~DrawProperties();
    DrawProperties(const DrawProperties&) = delete;
    DrawProperties& operator=(const DrawProperties&) = delete;

    // The single instance: the first one made; a second one never installs itself.
    static DrawProperties* Instance() { return instance; }
    bool IsInstalled() const { return instance == this; }
    // The component was enabled: announces "no tool" without changing the fields.
    void OnEnable();

    void SelectRoundTool();
    void SelectBizeauTool();
    void SelectEraser();
    void SelectSpray();
    void SelectMagicWand();
    void SelectPaintBucket();
    void SelectEyeDrop();
    void SelectNone();
    void SelectSize(float value);
    void SelectSensibilty(float value);
    void SelectColor(const Color& color);
    void EyeDropColor(const Color& color);
    void Initialise();
    void Quit();

    int DrawSize() const { return drawSize; }
    void SetDrawSize(int v) { drawSize = v; }
    float WandSensibility() const { return wandSensibility; }
    void SetWandSensibility(float v) { wandSensibility = v; }
    const Color& DrawColor() const { return drawColor; }
    void SetDrawColor(const Color& c) { drawColor = c; }
    const QImage& DrawTexture() const { return drawTexture; }
    void SetDrawTexture(const QImage& t) { drawTexture = t; }
    float Ratio() const { return ratio; }
    void SetRatio(float v) { ratio = v; }
    float FallOff() const { return std::abs(fallOff); }
    void SetFallOff(float v) { fallOff = v; }
    void SetPicker(PickerHook hook) { picker = std::move(hook); }
    DrawShape ToolShape() const { return toolShape; }
    void SetToolShape(DrawShape v) { toolShape = v; }
    DrawMode ToolMode() const { return toolMode; }
    void SetToolMode(DrawMode v) { toolMode = v; }
    DrawType ToolType() const { return toolType; }
    void SetToolType(DrawType v) { toolType = v; }
    DrawTool Tool() const { return tool; }
    void SetTool(DrawTool v) { tool = v; }

private:
    // Puts the tool down when it is already the current one; otherwise sets the four fields
    // (type unchanged when `type` is empty) and raises the shape event, then the tool event.
    void Select(DrawTool newTool, DrawShape shape, DrawMode mode, std::optional<DrawType> type);
    void ResetTool();

    static inline DrawProperties* instance = nullptr;

    int drawSize = 1;
    float wandSensibility = 0.5f;
    Color drawColor = Color::Black();
    QImage drawTexture;
    float ratio = 10.f;
    float fallOff = 0.f;
    PickerHook picker;
    DrawShape toolShape = DrawShape::None;
    DrawMode toolMode = DrawMode::None;
    DrawType toolType = DrawType::None;
    DrawTool tool = DrawTool::None;
};

} // namespace VEXO::Drawings
