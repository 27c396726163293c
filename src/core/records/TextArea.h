#pragma once

#include "core/records/FieldOptions.h"

#include <QPointF>
#include <QString>

namespace VEXO::Serialization {

// A writable box inside a speech-bubble picture, in percent of the picture (position measured
// from the left and from the top).
class TextArea {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.TextArea";

    float width = 0;
    float height = 0;
    float posX = 0;
    float posY = 0;

    TextArea() = default;
    TextArea(const TextArea&) = default;
    TextArea& operator=(const TextArea&) = default;

    QPointF SizeFactor() const { return {width / 100.0, height / 100.0}; }
    // Position relative to the picture's centre, as fractions, y growing upwards.
    QPointF OffsetFactor() const { return {posX / 100.0 - 0.5, 0.5 - posY / 100.0}; }
    QString ToString() const
    {
        return QStringLiteral("TextArea {width: %1, height: %2, posX: %3, posY: %4}")
            .arg(width)
            .arg(height)
            .arg(posX)
            .arg(posY);
    }

    template <class A>
    void Describe(A& a)
    {
        a.Field("width", width);
        a.Field("height", height);
        a.Field("posX", posX);
        a.Field("posY", posY);
    }
};

} // namespace VEXO::Serialization
