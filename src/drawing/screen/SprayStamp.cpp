#include "drawing/screen/SprayStamp.h"

#include "core/TexturePixels.h"

#include <cmath>
#include <random>

namespace VEXO::Drawings {

QImage SprayStamp::Make()
{
    QImage stamp(Size, Size, QImage::Format_ARGB32);
    stamp.fill(qRgba(0, 0, 0, 0));
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    const float radius = Size / 2.f - 1.f;
    for (int i = 0; i < 90; ++i) {
        // Denser towards the centre: the square root spreads dots evenly over the disc, the
        // square pulls them in.
        const float r = radius * unit(random) * unit(random);
        const float a = unit(random) * 6.2831853f;
        const int x = int(std::floor(Size / 2.f + r * std::cos(a)));
        const int y = int(std::floor(Size / 2.f + r * std::sin(a)));
        if (x < 0 || y < 0 || x >= Size || y >= Size)
            continue;
        const int alpha = 120 + int(unit(random) * 135.f);
        TexturePixels::SetPixel(stamp, x, y, qRgba(0, 0, 0, alpha));
    }
    return stamp;
}

} // namespace VEXO::Drawings
