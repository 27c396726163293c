#include "navigation/creation/RatioPickerModel.h"

#include <algorithm>
#include <cstdlib>

namespace VEXO::Utilities {

int RatioPickerModel::Parse(const QString& text, int current) const
{
    bool ok = false;
    // Out-of-range digits fail to parse and keep the value, like any other text.
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        return current;
    const int floor = std::max(1, v);
    return isUnconstraint ? floor : std::min(floor, MaxSize);
}

QSizeF RatioPickerModel::PreviewSize() const
{
    const float r = Ratio();
    const float side = static_cast<float>(defaultPreviewWidth);
    if (height < width)
        return {side, std::max(minSize, r * side)};
    return {std::max(minSize, side / r), side};
}

int RatioPickerModel::PGCD(int a, int b)
{
    a = std::abs(a);
    b = std::abs(b);
    while (b != 0) {
        const int t = a % b;
        a = b;
        b = t;
    }
    // Sides are at least 1, so a zero divisor only comes from two zeros; dividing by 1 then.
    return a == 0 ? 1 : a;
}

} // namespace VEXO::Utilities
