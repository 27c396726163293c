#pragma once

#include "core/Event.h"
#include "drawing/Color.h"
#include "drawing/DrawProperties.h"

#include <QImage>
#include <QSizeF>
#include <QVector2D>

#include <vector>

namespace VEXO::Drawings {

// What the brush preview shows, without its screen: which nib outline follows the pointer and
// at what size, the spray stamp's outline picture, the cursor to take over the canvas, and the
// fill preview picture the bucket and the wand report. The screen draws from it and redraws on
// OnChanged.
class ToolPreview {
public:
    enum class Outline { None, Sphere, Rect, Texture };
    enum class Cursor { Default, Hidden, MagicWand, PaintBucket, EyeDropper };

    ToolPreview();
    ~ToolPreview();
    ToolPreview(const ToolPreview&) = delete;
    ToolPreview& operator=(const ToolPreview&) = delete;

    // The first one made; a second never installs itself.
    static ToolPreview* Instance() { return instance; }
    bool IsInstalled() const { return instance == this; }

    // Follows `properties` from now on (which must outlive this or be followed by Stop).
    // `outline` and `inside` are the theme colours of outlines (MAIN and TRANSPARENT).
    void Start(DrawProperties* properties, const Color& outline, const Color& inside);
    void Stop();

    void SetTexture(const QImage& newTexture);
    void SetSize(int newDrawSize);
    void ChangeTool(int newShape);
    void UpdateCursor(DrawProperties::DrawTool tool);
    // Draws the fill report: inner points half-transparent red, border points in the outline
    // colour, on a clear picture of the reported size; points off the picture are skipped.
    void SetZonePreview(QVector2D dimension, const std::vector<QVector2D>& border, const std::vector<QVector2D>& core);
    void DisplayZone();
    void HideZone();
    // The pointer entered or left the canvas: the cursor to show.
    Cursor PointerEntered() { return cursor = cursorEnter; }
    Cursor PointerExited() { return cursor = Cursor::Default; }

    Outline ShownOutline() const { return outline; }
    QSizeF SphereSize() const { return sphereSize; }
    QSizeF RectSize() const { return rectSize; }
    const QImage& TexturePreview() const { return texturePreview; }
    const QImage& ZonePreview() const { return zonePreview; }
    bool ZonePreviewOn() const { return zonePreviewOn; }
    Cursor CursorEnter() const { return cursorEnter; }
    Cursor CurrentCursor() const { return cursor; }

    Event<> OnChanged;

private:
    static inline ToolPreview* instance = nullptr;

    DrawProperties* properties = nullptr;
    Color outlineColour;
    Color insideColour;
    Outline outline = Outline::None;
    QSizeF sphereSize;
    QSizeF rectSize;
    QImage texturePreview;
    QImage zonePreview;
    bool zonePreviewOn = false;
    Cursor cursorEnter = Cursor::Default;
    Cursor cursor = Cursor::Default;
    Subscription toolChanged, shapeChanged, sizeChanged, textureChanged;
};

} // namespace VEXO::Drawings
