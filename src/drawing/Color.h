#pragma once

#include <QRgb>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace VEXO::Drawings {

// A floating RGBA colour, each channel 0 to 1, straight (not premultiplied) alpha.
// Bytes become channels as b / 255; channels become bytes as round(clamp01(c) * 255) with halves
// to even, so a byte survives the trip unchanged.
struct Color {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 0.f;

    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }

    static float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
    static uint8_t ToByte(float c)
    {
        // lrint follows the default rounding mode: to nearest, halves to even.
        return uint8_t(std::lrint(double(Clamp01(c) * 255.f)));
    }
    static float FromByte(int b) { return float(b) / 255.f; }

    static Color FromRgba(QRgb p)
    {
        return {FromByte(qRed(p)), FromByte(qGreen(p)), FromByte(qBlue(p)), FromByte(qAlpha(p))};
    }
    QRgb ToRgba() const { return qRgba(ToByte(r), ToByte(g), ToByte(b), ToByte(a)); }

    // The platform's colour equality: squared distance of the four channels below 1e-10 (single
    // precision).
    bool operator==(const Color& o) const
    {
        const float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
        return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
    }
};

} // namespace VEXO::Drawings
