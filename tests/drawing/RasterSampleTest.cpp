// A sample sheet of every brush and fill, kept for a person to look at when
// VEXO_SCREENSHOT_DIR is set; the assertions check what any look would.
#include "drawing/TextureEditor.h"

#include "RasterFixture.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

using namespace VEXO;
using namespace VEXO::Drawings;
using namespace VEXO::Testing;

class RasterSample : public DataDirTest {};

TEST_F(RasterSample, EveryToolOnOneSheet)
{
    // Declared before the editor, which is given a pointer to it, so it is destroyed after the
    // editor.
    DrawProperties properties;
    // A speckled disc: the remainder test keeps one pixel in five along a row, and the rest stay
    // transparent so the paper shows through the spray.
    QImage stamp = Picture(24, 24, 0u);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (std::hypot(x - 11.5, y - 11.5) < 11 && (x * 7 + y * 13) % 5 == 0)
                SetPx(stamp, x, y, qRgba(20, 120, 40, 255));
    properties.SetDrawTexture(stamp);
    TextureEditor editor;
    QImage sheet = Picture(320, 200, 0xfff4f0e6u);
    // A closed black ring for the bucket, and a grey block for the wand.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const double d = std::hypot(x - 260.0, y - 150.0);
            if (d > 30 && d < 34)
                SetPx(sheet, x, y, 0xff000000u);
            if (x >= 200 && x < 240 && y >= 20 && y < 70)
                SetPx(sheet, x, y, 0xff909090u);
        }
    editor.Initialise(sheet, &properties);
    // Needs at least two points: the first is the press, the second where the drag is recognised.
    // The pointer release comes before the end of the drag, and the whole sequence is one gesture
    // for undo.
    const auto stroke = [&](std::vector<QVector2D> points) {
        editor.OnPointerDown(points.front());
        editor.OnBeginDrag(points[1]);
        for (size_t i = 2; i < points.size(); ++i)
            editor.OnDrag(points[i]);
        editor.OnPointerUp(points.back());
        editor.OnEndDrag(points.back());
    };
    std::vector<QVector2D> wave;
    for (int i = 0; i <= 40; ++i)
        wave.push_back(QVector2D(float(15 + i * 4), float(170 + 15 * std::sin(i * 0.3))));
    properties.SelectColor(Color{0.8f, 0.1f, 0.1f, 1.f});
    properties.SelectSize(9.f);
    properties.SelectRoundTool();
    stroke(wave);
    // Rows count from the bottom, so subtracting 40 moves the second wave below the first.
    for (auto& p : wave)
        p += QVector2D(0, -40);
    properties.SelectColor(Color{0.1f, 0.2f, 0.7f, 1.f});
    properties.SelectSize(14.f);
    properties.SelectBizeauTool();
    stroke(wave);
    properties.SelectRoundTool();
    // Six taps with sizes 2, 5, 8, 11, 14 and 17, each a gesture of its own.
    for (int i = 0; i < 6; ++i) {
        properties.SelectSize(float(2 + i * 3));
        editor.OnPointerDown(QVector2D(float(20 + i * 25), 80.f));
        editor.OnPointerUp(QVector2D(float(20 + i * 25), 80.f));
    }
    properties.SelectSpray();
    stroke({QVector2D(20, 40), QVector2D(30, 42), QVector2D(60, 38), QVector2D(100, 45), QVector2D(140, 40)});
    properties.SelectSize(12.f);
    properties.SelectEraser();
    // The path ends at (120, 95), the pixel tested below for alpha 0.
    stroke({QVector2D(10, 170), QVector2D(40, 150), QVector2D(80, 120), QVector2D(120, 95)});
    properties.SelectColor(Color{0.95f, 0.75f, 0.1f, 1.f});
    properties.SelectPaintBucket();
    editor.OnPointerDown(QVector2D(260, 150));
    editor.OnPointerUp(QVector2D(260, 150));
    // The bucket only previews until this call. It has to come before the next tool is chosen,
    // because changing tools drops a pending preview.
    editor.ConfirmMagicWand();
    // The block's red is 0x90 against the paper's 0xf4, 100 steps apart, so a low tolerance keeps
    // the cut inside the block.
    properties.SelectSensibilty(0.1f);
    properties.SelectMagicWand();
    editor.OnPointerDown(QVector2D(220, 40));
    editor.OnPointerUp(QVector2D(220, 40));
    editor.ConfirmMagicWand();

    const QImage& result = editor.SourceTexture();
    const Color yellow{0.95f, 0.75f, 0.1f, 1.f};
    EXPECT_EQ(Px(result, 260, 150), yellow.ToRgba()); // inside the ring
    // This point is 40 from the ring's centre and the ring ends at 34, so paper colour here shows
    // that the fill did not leak.
    EXPECT_EQ(Px(result, 260, 190), 0xfff4f0e6u);                               // outside it
    EXPECT_EQ(qAlpha(Px(result, 220, 40)), 0);                                  // wand cut out
    EXPECT_EQ(qAlpha(Px(result, 120, 95)), 0);                                  // erased
    // Two wave strokes, six taps, the spray, the eraser, the bucket and the wand make twelve; the
    // oldest two have dropped out of the history.
    EXPECT_EQ(editor.UndoCount(), 10u) << "twelve gestures, ten kept";
    // Shown top row first, on a checkerboard so cut-out pixels show.
    QImage shown(result.size(), QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            shown.setPixel(x, y, ((x / 8 + y / 8) % 2) ? 0xffc8c8c8u : 0xffffffffu);
    {
        QPainter painter(&shown);
        // Drawing composites over the board, so pixels with alpha 0 leave the squares visible.
        painter.drawImage(0, 0, result);
    }
    KeepScreenshot(shown.scaled(shown.size() * 2), QStringLiteral("drawing-sample-sheet.png"));
}
