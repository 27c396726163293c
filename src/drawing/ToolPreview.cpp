/*
 * Keeps the state a brush preview is drawn from in step with the drawing properties. Start copies
 * the current texture, size and shape, then relies on property events, whose handlers store the
 * new value and raise OnChanged so the screen reads the state back through the getters. A tool
 * event can set both cursor and outline, while a shape event touches the outline alone. The fill
 * picture arrives separately through SetZonePreview and has its own on/off flag.
 */
#include "drawing/ToolPreview.h"

#include "core/Log.h"
#include "core/TexturePixels.h"
#include "drawing/DrawTools.h"

#include <cmath>

namespace VEXO::Drawings {

using Shape = DrawProperties::DrawShape;
using Tool = DrawProperties::DrawTool;

ToolPreview::ToolPreview()
{
    if (!instance)
        instance = this;
}

ToolPreview::~ToolPreview()
{
    Stop();
    if (instance == this)
        instance = nullptr;
}

void ToolPreview::Start(DrawProperties* props, const Color& outlineIn, const Color& inside)
{
    Stop();
    properties = props;
    // Set before the seeding below, because SetTexture bakes both colours into the stamp picture.
    outlineColour = outlineIn;
    insideColour = inside;
    toolChanged = DrawProperties::OnToolChanged.Subscribe([this](Tool t) { UpdateCursor(t); });
    outline = Outline::None;
    zonePreviewOn = false;
    if (properties) {
        SetTexture(properties->DrawTexture());
        SetSize(properties->DrawSize());
        ChangeTool(int(properties->ToolShape()));
    }
    shapeChanged = DrawProperties::OnDrawShapeChanged.Subscribe([this](int s) { ChangeTool(s); });
    sizeChanged = DrawProperties::OnDrawSizeChanged.Subscribe([this](int s) { SetSize(s); });
    textureChanged = DrawProperties::OnDrawTextureChange.Subscribe([this](const QImage& t) { SetTexture(t); });
}

// The handlers capture this, so the destructor calls Stop as well. The last state stays readable
// afterwards.
void ToolPreview::Stop()
{
    toolChanged.Reset();
    shapeChanged.Reset();
    sizeChanged.Reset();
    textureChanged.Reset();
    properties = nullptr;
}

void ToolPreview::SetTexture(const QImage& newTexture)
{
    if (newTexture.isNull()) {
        Log::Warning(QStringLiteral("brush null"));
        return;
    }
    QImage picture(newTexture.size(), QImage::Format_ARGB32);
    // QImage leaves new pixels uninitialised, so they are cleared before the outline is drawn.
    picture.fill(0u);
    DrawTools::HighlightTexture(picture, newTexture, outlineColour, insideColour);
    texturePreview = picture;
    OnChanged.Raise();
}

void ToolPreview::SetSize(int s)
{
    const float ratio = properties ? properties->Ratio() : 10.f;
    sphereSize = QSizeF(s, s);
    // The rectangle is ratio times taller than wide: size 40 at ratio 10 gives 4 by 40.
    rectSize = QSizeF(double(float(s) / ratio), s);
    OnChanged.Raise();
}

void ToolPreview::ChangeTool(int newShape)
{
    switch (Shape(newShape)) {
    case Shape::None: outline = Outline::None; break;
    case Shape::Round: outline = Outline::Sphere; break;
    case Shape::Square: outline = Outline::Rect; break;
    case Shape::Texture: outline = Outline::Texture; break;
    // An unknown number keeps the current outline and raises nothing.
    default: return;
    }
    OnChanged.Raise();
}

// Each case sets cursorEnter before ChangeTool raises OnChanged, so listeners see cursor and
// outline change together. The pointer takes the new cursor at the next PointerEntered.
void ToolPreview::UpdateCursor(Tool)
{
    // The current tool, not the announced one: a tool put down announces None after its shape.
    const Tool tool = properties ? properties->Tool() : Tool::None;
    switch (tool) {
    case Tool::None: cursorEnter = Cursor::Default; ChangeTool(int(Shape::None)); break;
    case Tool::Spray: cursorEnter = Cursor::Hidden; ChangeTool(int(Shape::None)); break;
    case Tool::Eraser:
    case Tool::Pen: cursorEnter = Cursor::Hidden; ChangeTool(int(Shape::Round)); break;
    case Tool::Biseau: cursorEnter = Cursor::Hidden; ChangeTool(int(Shape::Square)); break;
    case Tool::MagicWand: cursorEnter = Cursor::MagicWand; ChangeTool(int(Shape::None)); break;
    case Tool::PaintBucket: cursorEnter = Cursor::PaintBucket; ChangeTool(int(Shape::None)); break;
    case Tool::EyeDropper: cursorEnter = Cursor::EyeDropper; break;
    }
    OnChanged.Raise();
}

void ToolPreview::SetZonePreview(QVector2D dimension, const std::vector<QVector2D>& border,
                                 const std::vector<QVector2D>& core)
{
    // Fractions are cut toward zero: with a width of 4, x 3.9 marks column 3 and x 4 is skipped. A
    // zero side makes a null picture, which ZoneRect treats as no zone.
    const int w = std::max(0, int(std::trunc(dimension.x())));
    const int h = std::max(0, int(std::trunc(dimension.y())));
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(0u);
    const auto mark = [&](const std::vector<QVector2D>& points, QRgb colour) {
        for (const QVector2D& p : points) {
            const int x = int(std::trunc(p.x())), y = int(std::trunc(p.y()));
            if (x >= 0 && y >= 0 && x < w && y < h)
                TexturePixels::SetPixel(picture, x, y, colour);
        }
    };
    mark(core, Color{1.f, 0.f, 0.f, 0.5f}.ToRgba());
    // Marked after the core so the border colour wins on a shared point.
    mark(border, outlineColour.ToRgba());
    zonePreview = picture;
    OnChanged.Raise();
}

void ToolPreview::DisplayZone()
{
    zonePreviewOn = true;
    OnChanged.Raise();
}

void ToolPreview::HideZone()
{
    // The picture itself is kept, so DisplayZone can show it again.
    zonePreviewOn = false;
    OnChanged.Raise();
}

} // namespace VEXO::Drawings
