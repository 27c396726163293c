/*
 * Reads and writes picture pixels with y counted from the bottom row, while QImage stores rows
 * from the top. Pixel access therefore flips the row, and direct memory access relies on
 * Format_ARGB32, whose pixels are laid out as QRgb. Writers convert the caller's picture to that
 * format when needed; readers leave it unchanged.
 */
#include "core/TexturePixels.h"

namespace VEXO {

QImage TexturePixels::Normalized(const QImage& picture)
{
    if (picture.isNull() || picture.format() == QImage::Format_ARGB32)
        return picture;
    return picture.convertToFormat(QImage::Format_ARGB32);
}

QRgb TexturePixels::GetPixel(const QImage& picture, int x, int y)
{
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
        return 0;
    // With height 4, y 0 reads row 3 and y 3 reads row 0.
    const int row = picture.height() - 1 - y;
    if (picture.format() == QImage::Format_ARGB32)
        return reinterpret_cast<const QRgb*>(picture.constScanLine(row))[x];
    return picture.pixel(x, row);
}

void TexturePixels::SetPixel(QImage& picture, int x, int y, QRgb colour)
{
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
        return;
    if (picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    reinterpret_cast<QRgb*>(picture.scanLine(picture.height() - 1 - y))[x] = colour;
}

std::vector<QRgb> TexturePixels::GetPixels(const QImage& picture)
{
    // Held in a local so a converted copy outlives the line pointers; a null picture gives an
    // empty vector.
    const QImage source = Normalized(picture);
    const int w = source.width();
    const int h = source.height();
    std::vector<QRgb> pixels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(h - 1 - y));
        std::copy(line, line + w, pixels.begin() + ptrdiff_t(y) * w);
    }
    return pixels;
}

bool TexturePixels::SetPixels(QImage& picture, const std::vector<QRgb>& pixels)
{
    const int w = picture.width();
    const int h = picture.height();
    // Checked before converting, so a refused call leaves the picture untouched.
    if (pixels.size() != size_t(w) * size_t(h))
        return false;
    if (picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(h - 1 - y));
        std::copy(pixels.begin() + ptrdiff_t(y) * w, pixels.begin() + ptrdiff_t(y + 1) * w, line);
    }
    return true;
}

} // namespace VEXO
