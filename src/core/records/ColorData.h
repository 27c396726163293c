/*
 * Stores a colour as four floats and converts it to and from QColor.
 */
#pragma once

#include "core/records/FieldOptions.h"

#include <QColor>

namespace VEXO::Serialization {

// RGBA colour, components 0 to 1.
class ColorData {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.ColorData";

    float r = 0;
    float g = 0;
    float b = 0;
    // A default-built colour is therefore black with zero alpha, fully transparent.
    float a = 0;

    ColorData() = default;
    ColorData(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    explicit ColorData(const QColor& c) : r(c.redF()), g(c.greenF()), b(c.blueF()), a(c.alphaF()) {}
    QColor GetColor() const { return QColor::fromRgbF(r, g, b, a); }

    // The archive is named ar since a would hide the alpha member.
    template <class A>
    void Describe(A& ar)
    {
        ar.Field("r", r);
        ar.Field("g", g);
        ar.Field("b", b);
        ar.Field("a", a);
    }
};

} // namespace VEXO::Serialization
