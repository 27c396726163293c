#include "export/PostProcessEffect.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

using namespace VEXO::Utilities::Effect;
using Effect = PostProcessEffect::Effect;
using Kind = EffectMaterial::Kind;

namespace {

QImage Flat(QColor colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(64, 48, format);
    image.fill(colour);
    return image;
}

QColor Through(Effect effect, QColor colour)
{
    PostProcessEffect pass;
    pass.SetCurrent(effect);
    QImage image = Flat(colour);
    pass.OnRenderImage(image);
    return image.pixelColor(32, 24);
}

// Columns of the half-white picture that a cartoon line turned black, on its white side.
int LineWidthOnWhite(float level)
{
    EffectMaterial mat(Kind::CARTOONIZE);
    mat.SetFloat(EffectMaterial::Level, level);
    QImage image(1920, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 960; ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    mat.Blit(image);
    int black = 0;
    for (int x = 960; x < 1920 && qRed(image.pixel(x, 32)) == 0; ++x)
        ++black;
    return black;
}

} // namespace

// Each effect's own colour rule on one colour, with neutral adjustments.
TEST(PostProcessEffectTest, EffectsComputeTheirColours)
{
    struct Row {
        Effect effect;
        QColor expected;
    } rows[] = {
        {Effect::NONE, QColor(100, 150, 200)},
        {Effect::SEPIA, QColor(192, 171, 134)},
        {Effect::GRAYSCALE, QColor(140, 140, 140)},
        {Effect::NEGATIVE, QColor(155, 105, 55)},
        {Effect::CARTOONIZE, QColor(127, 127, 191)}, // five steps a channel, no line on a flat picture
    };
    for (const Row& row : rows)
        EXPECT_EQ(Through(row.effect, QColor(100, 150, 200)), row.expected) << int(row.effect);
}

TEST(PostProcessEffectTest, MaterialsByEffect)
{
    PostProcessEffect pass;
    const std::pair<Effect, Kind> rows[] = {{Effect::NONE, Kind::STANDARD},         {Effect::SEPIA, Kind::SEPIA},
                                            {Effect::GRAYSCALE, Kind::GRAYSCALE},   {Effect::NEGATIVE, Kind::NEGATIVE},
                                            {Effect::CARTOONIZE, Kind::CARTOONIZE}, {Effect::COLORIZED, Kind::COLORIZED},
                                            {Effect(42), Kind::STANDARD}};
    for (const auto& [effect, kind] : rows) {
        pass.SetCurrent(effect);
        EXPECT_EQ(pass.GetCurrentMat()->GetKind(), kind) << int(effect);
        EXPECT_EQ(pass.GetCurrentMat(), pass.Material(effect)); // one shared object per effect
    }
    EXPECT_TRUE(pass.Material(Effect::CARTOONIZE)->HasProperty(EffectMaterial::Level));
    EXPECT_FALSE(pass.Material(Effect::SEPIA)->HasProperty(EffectMaterial::Level));
    EXPECT_TRUE(pass.Material(Effect::NONE)->IsIdentity());
}

// The three adjustments at their ends, on the standard material.
TEST(PostProcessEffectTest, AdjustmentsAtTheirEnds)
{
    struct Row {
        const QString& property;
        float value;
        QColor expected;
    } rows[] = {
        {EffectMaterial::Saturation, 0.f, QColor(140, 140, 140)}, // the luma
        {EffectMaterial::Brightness, 0.f, QColor(0, 0, 0)},
        {EffectMaterial::Contrast, 0.f, QColor(128, 128, 128)},
        {EffectMaterial::Brightness, 2.f, QColor(200, 255, 255)},
    };
    for (const Row& row : rows) {
        EffectMaterial mat(Kind::STANDARD);
        mat.SetFloat(row.property, row.value);
        EXPECT_FALSE(mat.IsIdentity());
        QImage image = Flat(QColor(100, 150, 200));
        mat.Blit(image);
        EXPECT_EQ(image.pixelColor(5, 5), row.expected) << row.property.toStdString() << " " << row.value;
    }
}

TEST(PostProcessEffectTest, ColorizedIsLivelierAndAlphaStays)
{
    const QColor in(100, 150, 200);
    const QColor out = Through(Effect::COLORIZED, in);
    EXPECT_GT(out.blue() - out.red(), in.blue() - in.red());

    EffectMaterial mat(Kind::NEGATIVE);
    QImage image = Flat(QColor(10, 20, 30, 77), QImage::Format_ARGB32);
    mat.Blit(image);
    EXPECT_EQ(image.pixelColor(1, 1), QColor(245, 235, 225, 77));
}

// The cartoon's line width follows "_Level" and is drawn where the picture changes sharply.
TEST(PostProcessEffectTest, CartoonLinesWidenWithTheLevel)
{
    const int thin = LineWidthOnWhite(0.f);
    const int mid = LineWidthOnWhite(0.5f);
    const int wide = LineWidthOnWhite(1.f);
    EXPECT_GE(thin, 1);
    EXPECT_LT(thin, mid);
    EXPECT_LT(mid, wide);
    EXPECT_EQ(wide - thin, 4); // 4 px more on each side at a level of 1 in a 1920 px picture
}
