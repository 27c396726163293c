/*
 * Holds the drawing editor's tool and brush state and announces changes through static events,
 * which belong to the class, so listeners hear every object. The per-tool selectors are fixed
 * presets handed to Select. Fields are stored before an event is raised, so a listener that reads
 * them back sees the new values.
 */
#include "drawing/DrawProperties.h"

#include "core/Log.h"

#include <algorithm>

namespace VEXO::Drawings {

DrawProperties::DrawProperties()
{
    if (!instance)
        instance = this;
}

DrawProperties::~DrawProperties()
{
    // Destroying an object that never installed itself must leave the installed one reachable.
    if (instance == this)
        instance = nullptr;
}

void DrawProperties::OnEnable()
{
    OnToolChanged.Raise(DrawTool::None);
}

void DrawProperties::Select(DrawTool newTool, DrawShape shape, DrawMode mode, std::optional<DrawType> type)
{
    // Only the tool is compared, so choosing Pen twice ends at None whatever shape or mode was set
    // in between.
    if (tool == newTool && newTool != DrawTool::None) {
        SelectNone();
        return;
    }
    tool = newTool;
    toolShape = shape;
    toolMode = mode;
    // Wand, bucket and eye dropper pass no type: after the eraser, the bucket still carries Erase.
    if (type)
        toolType = *type;
    OnDrawShapeChanged.Raise(int(toolShape));
    OnToolChanged.Raise(tool);
}

void DrawProperties::SelectSpray() { Select(DrawTool::Spray, DrawShape::Texture, DrawMode::Spray, DrawType::Interpolate); }
void DrawProperties::SelectEraser() { Select(DrawTool::Eraser, DrawShape::Round, DrawMode::Line, DrawType::Erase); }
void DrawProperties::SelectRoundTool() { Select(DrawTool::Pen, DrawShape::Round, DrawMode::Line, DrawType::Replace); }
void DrawProperties::SelectBizeauTool() { Select(DrawTool::Biseau, DrawShape::Square, DrawMode::Line, DrawType::Replace); }
void DrawProperties::SelectMagicWand() { Select(DrawTool::MagicWand, DrawShape::None, DrawMode::MagicWand, std::nullopt); }
void DrawProperties::SelectPaintBucket() { Select(DrawTool::PaintBucket, DrawShape::None, DrawMode::PaintBucket, std::nullopt); }

void DrawProperties::SelectEyeDrop()
{
    Log::Info(QStringLiteral("Select eye drop"));
    Select(DrawTool::EyeDropper, DrawShape::None, DrawMode::SingleClick, std::nullopt);
}

void DrawProperties::SelectNone()
{
    tool = DrawTool::None;
    toolShape = DrawShape::None;
    toolMode = DrawMode::None;
    OnDrawShapeChanged.Raise(int(toolShape));
    OnToolChanged.Raise(tool);
}

void DrawProperties::SelectSize(float value)
{
    // Truncation drops the fraction, so 7.9 gives 7.
    drawSize = int(std::trunc(value));
    OnDrawSizeChanged.Raise(drawSize);
}

void DrawProperties::SelectSensibilty(float value)
{
    wandSensibility = std::clamp(value, 0.f, 1.f);
    OnSensibilityChanged.Raise(wandSensibility);
}

void DrawProperties::SelectColor(const Color& color)
{
    drawColor = color;
    OnColorChanged.Raise(color);
}

void DrawProperties::EyeDropColor(const Color& color)
{
    // Calling an empty std::function throws, hence the test.
    if (picker)
        picker(color);
    drawColor = color;
    OnColorChanged.Raise(color);
}

// Unlike SelectNone, this also clears the blend type and raises no shape event; size, colour and
// sensibility survive.
void DrawProperties::ResetTool()
{
    tool = DrawTool::None;
    toolShape = DrawShape::None;
    toolMode = DrawMode::None;
    toolType = DrawType::None;
    OnToolChanged.Raise(tool);
}

void DrawProperties::Initialise() { ResetTool(); }
void DrawProperties::Quit() { ResetTool(); }

} // namespace VEXO::Drawings
