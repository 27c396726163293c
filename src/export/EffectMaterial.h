#pragma once

#include <QHash>
#include <QImage>
#include <QString>

namespace VEXO::Utilities::Effect {

// A material of the image-effect pass: what it computes (its kind) and its named float
// properties ("_Saturation", "_Contrast", "_Brightness", and "_Level" for the cartoon lines).
// Materials are shared: the dialog's preview and the rig's pass read the very same object, so
// an adjustment shows in the preview and applies to the export alike.
class EffectMaterial {
public:
    enum class Kind { STANDARD, SEPIA, GRAYSCALE, NEGATIVE, CARTOONIZE, COLORIZED };

    static inline const QString Saturation = QStringLiteral("_Saturation");
    static inline const QString Contrast = QStringLiteral("_Contrast");
    static inline const QString Brightness = QStringLiteral("_Brightness");
    static inline const QString Level = QStringLiteral("_Level");

    explicit EffectMaterial(Kind kind);

    Kind GetKind() const { return kind_; }
    float GetFloat(const QString& name) const { return properties_.value(name, 0.f); }
    void SetFloat(const QString& name, float value);
    bool HasProperty(const QString& name) const { return properties_.contains(name); }
    // Changes on every SetFloat, so a preview knows when to redraw.
    quint64 Version() const { return version_; }

    // Whether the pass leaves every pixel as it is (the standard material at 1, 1, 1).
    bool IsIdentity() const;
    // Copies the picture through the material in place (RGB32 or ARGB32; alpha kept).
    void Blit(QImage& image) const;

private:
    Kind kind_;
    QHash<QString, float> properties_;
    quint64 version_ = 0;
};

} // namespace VEXO::Utilities::Effect
