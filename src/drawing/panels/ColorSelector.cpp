/*
 * Fills a grid with colour swatches and turns a click into a repaint and a new drawing colour. A
 * click runs SelectPreviewColor, which updates the previews and swatch rings and then hands the
 * colour to the shared tool state. PaintPreviews does the first half alone, so showing a colour
 * that came from the tool state does not select it again.
 */
#include "drawing/panels/ColorSelector.h"

#include "drawing/panels/ColorSwatch.h"

#include <QGridLayout>

namespace VEXO::Drawings {

std::vector<QColor> ColorSelector::DefaultPalette()
{
    return {QColor(0x00, 0x00, 0x00), QColor(0x6b, 0x6b, 0x70), QColor(0xff, 0xff, 0xff), QColor(0xe5, 0x40, 0x4d),
            QColor(0xf2, 0x8c, 0x28), QColor(0xf7, 0xd3, 0x3c), QColor(0x32, 0xa5, 0x66), QColor(0x2f, 0x80, 0xed),
            QColor(0x27, 0x35, 0x6a), QColor(0x8e, 0x4d, 0xc8), QColor(0x8b, 0x5a, 0x2b), QColor(0xf3, 0xc9, 0xa8)};
}

ColorSelector::ColorSelector(DrawProperties& properties, std::vector<QColor> palette, QWidget* parent)
    : QWidget(parent), properties_(properties)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    const int columns = 6;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        auto* swatch = new ColorSwatch(palette[i], this);
        swatch->setObjectName(QStringLiteral("ColorSwatch%1").arg(i));
        swatch->setFixedSize(34, 30);
        connect(swatch, &ColorSwatch::clicked, this, [this, swatch] { SelectPreviewColor(swatch->Color()); });
        // Six swatches to a row: index 7 lands in row 1, column 1, and the twelve default colours
        // fill two rows.
        grid->addWidget(swatch, int(i) / columns, int(i) % columns);
        swatches_.push_back(swatch);
    }
}

QColor ColorSelector::ToQColor(const Color& c)
{
    const QRgb rgba = c.ToRgba();
    return QColor(qRed(rgba), qGreen(rgba), qBlue(rgba), qAlpha(rgba));
}

Color ColorSelector::FromQColor(const QColor& c)
{
    return Color::FromRgba(c.toRgb().rgba());
}

void ColorSelector::AddMainPreview(ColorSwatch* preview)
{
    mainPreviews_.emplace_back(preview);
}

void ColorSelector::PaintPreviews(const QColor& color)
{
    // The previews belong to other widgets and are held weakly; one that has been destroyed reads
    // as null and is skipped.
    for (const QPointer<ColorSwatch>& preview : mainPreviews_)
        if (preview)
            preview->SetColor(color);
    // The comparison includes alpha, so a half-transparent black rings no swatch of the default
    // palette, and equal colours in a palette would be ringed together.
    for (ColorSwatch* swatch : swatches_)
        swatch->SetSelected(swatch->Color().rgba() == color.rgba());
}

void ColorSelector::SelectPreviewColor(const QColor& color)
{
    PaintPreviews(color);
    properties_.SelectColor(FromQColor(color));
}

} // namespace VEXO::Drawings
