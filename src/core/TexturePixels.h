#pragma once

#include <QImage>
#include <QRgb>

#include <vector>

namespace VEXO {

// Pixels of a picture (QImage, Format_ARGB32, not premultiplied) addressed the way the drawing
// code counts them: pixel (x, y) is index x + y * width, and y = 0 is the bottom row. The rgb of
// fully transparent pixels is kept. Every raster operation goes through this one accessor, so
// the flip between Qt's top-down rows and the bottom-up count lives here only.
class TexturePixels {
public:
    // A picture in the shared format (converted when it is not; a null picture stays null).
    static QImage Normalized(const QImage& picture);

    // Row y counted from the bottom (y = 0 is the bottom row); the picture must already be in the
    // shared format. Raster loops walk these rows instead of calling GetPixel per pixel.
    static const QRgb* Row(const QImage& picture, int y)
    {
        return reinterpret_cast<const QRgb*>(picture.constScanLine(picture.height() - 1 - y));
    }
    static QRgb* Row(QImage& picture, int y)
    {
        return reinterpret_cast<QRgb*>(picture.scanLine(picture.height() - 1 - y));
    }

    static QRgb GetPixel(const QImage& picture, int x, int y);
    static void SetPixel(QImage& picture, int x, int y, QRgb colour);
    // All pixels, bottom row first.
    static std::vector<QRgb> GetPixels(const QImage& picture);
    // Writes `pixels` (bottom row first, width x height of them) into the picture.
    static bool SetPixels(QImage& picture, const std::vector<QRgb>& pixels);
};

} // namespace VEXO
