#pragma once

#include "drawing/Color.h"
#include "drawing/DrawProperties.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace VEXO::Drawings {

class ColorSwatch;

// The swatch row of the drawing editor: a click on a swatch makes its colour the drawing colour
// and paints the previews of the current colour (`MainPreviews`) with it.
class ColorSelector : public QWidget {
    Q_OBJECT
public:
    static std::vector<QColor> DefaultPalette();

    ColorSelector(DrawProperties& properties, std::vector<QColor> palette = DefaultPalette(), QWidget* parent = nullptr);

    // Paints every preview with `color`, then selects it as the drawing colour.
    void SelectPreviewColor(const QColor& color);
    // Paints the previews only (the colour came from elsewhere: the picker, the dropper).
    void PaintPreviews(const QColor& color);

    void AddMainPreview(ColorSwatch* preview);
    const std::vector<QPointer<ColorSwatch>>& MainPreviews() const { return mainPreviews_; }
    const std::vector<ColorSwatch*>& Swatches() const { return swatches_; }

    static QColor ToQColor(const Color& c);
    static Color FromQColor(const QColor& c);

private:
    DrawProperties& properties_;
    std::vector<ColorSwatch*> swatches_;
    std::vector<QPointer<ColorSwatch>> mainPreviews_;
};

} // namespace VEXO::Drawings
