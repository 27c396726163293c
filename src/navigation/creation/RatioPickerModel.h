#pragma once

#include <QSizeF>
#include <QString>

namespace VEXO::Utilities {

// The free format's panel ratio without its screen: the two sides typed by the user, the
// preview rectangle and the reduced labels. Sides are whole numbers of at least 1.
class RatioPickerModel {
public:
    int defaultPreviewWidth = 256;
    int defaultValueWidth = 256;
    int defaultValueHeight = 256;
    int MaxSize = 1024;
    float minSize = 30;
    bool isPGCD = true;
    bool isUnconstraint = true;

    int width = 256;
    int height = 256;

    void Reset()
    {
        width = defaultValueWidth;
        height = defaultValueHeight;
    }
    // The side a typed text gives: at least 1 (at most MaxSize unless unconstrained); a text
    // that is not a whole number keeps `current`.
    int Parse(const QString& text, int current) const;
    void OnWidthChanged(const QString& text) { width = Parse(text, width); }
    void OnHeightChanged(const QString& text) { height = Parse(text, height); }

    // Panel height / width.
    float Ratio() const { return static_cast<float>(height) / static_cast<float>(width); }
    // The preview's size: the longer side is defaultPreviewWidth, the shorter never below minSize.
    QSizeF PreviewSize() const;
    // The labels: each side divided by their greatest common divisor when isPGCD.
    int WidthLabel() const { return width / Divisor(); }
    int HeightLabel() const { return height / Divisor(); }

    static int PGCD(int a, int b);

private:
    int Divisor() const { return isPGCD ? PGCD(width, height) : 1; }
};

} // namespace VEXO::Utilities
