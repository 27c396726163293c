/*
 * Drives a TextureEditor through pointer events and tool selections, then inspects the picture,
 * its two preview layers and the undo history. The fixture's hooks and layer subscription turn the
 * editor's notifications into counters, flags and lists that the tests read back. Brush strokes
 * reach the picture as part of the gesture, whereas the bucket and the wand hold a preview until
 * ConfirmMagicWand, and choosing another tool discards it. Expected pictures are mostly a fresh
 * Sheet(), so an unchanged or undone picture compares equal to it.
 */
#include "drawing/TextureEditor.h"

#include "RasterFixture.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Drawings;
using namespace VEXO::Testing;
using Tool = DrawProperties::DrawTool;

namespace {

constexpr QRgb White = 0xffffffffu;
constexpr QRgb Black = 0xff000000u;
const Color Green{0.f, 1.f, 0.f, 1.f};

// A white 64 x 64 picture with a black square over [20, 43] on both axes.
QImage Sheet()
{
    // The square leaves a white frame 20 pixels wide, so (5, 5) and (30, 30) lie in separate
    // regions for the fill tools.
    QImage picture = Picture(64, 64, White);
    for (int y = 20; y <= 43; ++y)
        for (int x = 20; x <= 43; ++x)
            SetPx(picture, x, y, Black);
    return picture;
}

class TextureEditorTest : public DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        QImage stamp = Picture(8, 8, qRgba(200, 0, 0, 255));
        properties.SetDrawTexture(stamp);
        properties.SelectSize(10.f);
        properties.SelectColor(Green);
        // The hooks only record what the editor reports. Saving answers Ok, so a Quit that saves
        // can succeed, and it keeps each picture so the number of saves can be counted.
        TextureEditor::Hooks hooks;
        hooks.markChanged = [this] { ++changedMarks; };
        hooks.setUndoInteractable = [this](bool on) { undoButton = on; };
        hooks.setRedoInteractable = [this](bool on) { redoButton = on; };
        hooks.enableConfirmation = [this](bool on) { confirmation = on; };
        hooks.setZonePreview = [this](QVector2D, const std::vector<QVector2D>&, const std::vector<QVector2D>&) { ++zoneReports; };
        hooks.hideZone = [this] { ++zoneHides; };
        hooks.saveChanges = [this](const QImage& picture) {
            saved.push_back(picture);
            return Result::Ok();
        };
        editor.SetHooks(hooks);
        editor.Initialise(Sheet(), &properties);
        // Subscribed after Initialise, so events from the first opening are not recorded. Other
        // layers are ignored, since only the draw layer's repaint size is tested.
        layerEvents = editor.OnLayerChanged.Subscribe([this](TextureEditor::Layer l, QRect r) {
            if (l == TextureEditor::Layer::Draw)
                drawRects.push_back(r);
        });
    }

    void Select(Tool tool)
    {
        switch (tool) {
        case Tool::Pen: properties.SelectRoundTool(); break;
        case Tool::Biseau: properties.SelectBizeauTool(); break;
        case Tool::Eraser: properties.SelectEraser(); break;
        case Tool::Spray: properties.SelectSpray(); break;
        case Tool::MagicWand: properties.SelectMagicWand(); break;
        case Tool::PaintBucket: properties.SelectPaintBucket(); break;
        case Tool::EyeDropper: properties.SelectEyeDrop(); break;
        default: properties.SelectNone(); break;
        }
    }

    void Tap(QVector2D p)
    {
        // No drag call comes between press and release; that is what separates a tap from a drag
        // here.
        editor.OnPointerDown(p);
        editor.OnPointerUp(p);
    }

    // Press, the drag recognised a little further on, two moves, release, drag end.
    void Drag(std::vector<QVector2D> points)
    {
        // At least two points are needed, because the second is read without a check. The release
        // precedes the end of the drag, so the editor has to cope with that order.
        editor.OnPointerDown(points.front());
        editor.OnBeginDrag(points[1]);
        for (size_t i = 2; i < points.size(); ++i)
            editor.OnDrag(points[i]);
        editor.OnPointerUp(points.back());
        editor.OnEndDrag(points.back());
    }

    // Empty: the current colour's rgb at alpha 0 everywhere.
    bool DrawLayerEmpty() const
    {
        // A cleared layer is not zero: with Green selected each pixel is rgb (0, 255, 0) at alpha
        // 0. The expected value follows the current colour, so the layer must have been recoloured
        // after a colour change too.
        const QImage& layer = editor.DrawTexture();
        const Color c = properties.DrawColor();
        const QRgb empty = Color{c.r, c.g, c.b, 0.f}.ToRgba();
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x)
                if (Px(layer, x, y) != empty)
                    return false;
        return true;
    }

    // White means that nothing is selected; a wand preview shows as any departure from it. The
    // size matches Sheet().
    bool MaskWhite() const { return editor.MagicWandTexture() == Picture(64, 64, White); }

    // Members are destroyed in reverse order, so the subscription goes before the editor, and the
    // editor before the properties it was given a pointer to.
    DrawProperties properties;
    TextureEditor editor;
    Subscription layerEvents;
    std::vector<QRect> drawRects;
    int changedMarks = 0;
    bool undoButton = false;
    bool redoButton = false;
    bool confirmation = false;
    int zoneReports = 0;
    int zoneHides = 0;
    std::vector<QImage> saved;
};

} // namespace

TEST_F(TextureEditorTest, EachToolsTapAndDrag)
{
    enum class Gesture { Tap, Drag };
    enum class Holds { Empty, Preview };
    // A snapshot is expected exactly where the picture changes. A tap with the spray leaves
    // nothing, since it stamps only during a drag, while the wand and the bucket end with a
    // preview in their own layer and no snapshot.
    struct Case {
        Tool tool;
        Gesture gesture;
        bool pictureChanged;
        Holds drawLayer;
        Holds mask;
        size_t snapshots;
    } cases[] = {
        {Tool::Pen, Gesture::Tap, true, Holds::Empty, Holds::Empty, 1},
        {Tool::Pen, Gesture::Drag, true, Holds::Empty, Holds::Empty, 1},
        {Tool::Biseau, Gesture::Tap, true, Holds::Empty, Holds::Empty, 1},
        {Tool::Biseau, Gesture::Drag, true, Holds::Empty, Holds::Empty, 1},
        {Tool::Eraser, Gesture::Tap, true, Holds::Empty, Holds::Empty, 1},
        {Tool::Eraser, Gesture::Drag, true, Holds::Empty, Holds::Empty, 1},
        {Tool::Spray, Gesture::Tap, false, Holds::Empty, Holds::Empty, 0},
        {Tool::Spray, Gesture::Drag, true, Holds::Empty, Holds::Empty, 1},
        {Tool::EyeDropper, Gesture::Tap, false, Holds::Empty, Holds::Empty, 0},
        {Tool::EyeDropper, Gesture::Drag, false, Holds::Empty, Holds::Empty, 0},
        {Tool::MagicWand, Gesture::Tap, false, Holds::Empty, Holds::Preview, 0},
        {Tool::MagicWand, Gesture::Drag, false, Holds::Empty, Holds::Preview, 0},
        {Tool::PaintBucket, Gesture::Tap, false, Holds::Preview, Holds::Empty, 0},
        {Tool::PaintBucket, Gesture::Drag, false, Holds::Preview, Holds::Empty, 0},
        {Tool::None, Gesture::Tap, false, Holds::Empty, Holds::Empty, 0},
        {Tool::None, Gesture::Drag, false, Holds::Empty, Holds::Empty, 0},
    };
    for (const Case& c : cases) {
        properties.SelectColor(Green); // the dropper of an earlier case picked another
        // All cases share one editor, so reopening it clears the picture, layers and history left
        // by the case before.
        editor.Initialise(Sheet(), &properties);
        // Neighbouring cases use the same tool; passing through none makes each selection a real
        // change.
        properties.SelectNone();
        Select(c.tool);
        if (c.gesture == Gesture::Tap)
            Tap(QVector2D(10.3f, 10.6f));
        else
            Drag({QVector2D(8, 10), QVector2D(10, 10), QVector2D(14, 12), QVector2D(16, 54)});
        // Packs both enum values into one number for the failure message: the last digit is the
        // gesture and the rest the tool.
        const int label = int(c.tool) * 10 + int(c.gesture);
        EXPECT_EQ(editor.SourceTexture() != Sheet(), c.pictureChanged) << label;
        EXPECT_EQ(!DrawLayerEmpty(), c.drawLayer == Holds::Preview) << label;
        EXPECT_EQ(!MaskWhite(), c.mask == Holds::Preview) << label;
        EXPECT_EQ(editor.UndoCount(), c.snapshots) << label;
        EXPECT_FALSE(editor.IsDragging()) << label;
    }
}

TEST_F(TextureEditorTest, OneUndoTakesBackOneStrokeAndRedoBringsItBack)
{
    Select(Tool::Pen);
    Drag({QVector2D(5, 5), QVector2D(8, 5), QVector2D(12, 8), QVector2D(15, 50)});
    const QImage stroked = editor.SourceTexture();
    ASSERT_NE(stroked, Sheet());
    EXPECT_TRUE(undoButton);
    // The whole drag counts as one change, however many moves it had.
    EXPECT_EQ(changedMarks, 1);
    editor.Undo();
    EXPECT_EQ(editor.SourceTexture(), Sheet());
    EXPECT_FALSE(undoButton);
    EXPECT_TRUE(redoButton);
    editor.Redo();
    EXPECT_EQ(editor.SourceTexture(), stroked);
    EXPECT_FALSE(redoButton);
    // With the redone stroke these twelve taps make thirteen gestures, and the history keeps ten.
    for (int i = 0; i < 12; ++i)
        Tap(QVector2D(float(3 + 4 * i), 60.f));
    EXPECT_EQ(editor.UndoCount(), 10u);
    EXPECT_EQ(editor.RedoCount(), 0u);
}

TEST_F(TextureEditorTest, StrokeStartsAtThePressPoint)
{
    Select(Tool::Pen);
    // A thin brush makes a late start visible: from x = 12 it reaches back to about 11, so pixels
    // 4 to 10 turn green only if the stroke runs from the press.
    properties.SelectSize(2.f);
    // Pressed at x = 4; the drag is recognised at x = 12 and moves on to 16.
    Drag({QVector2D(4, 5), QVector2D(12, 5), QVector2D(16, 5)});
    for (int x = 4; x <= 16; ++x)
        EXPECT_EQ(Px(editor.SourceTexture(), x, 5), Green.ToRgba()) << x;
}

TEST_F(TextureEditorTest, SprayMergesEveryStampedPixel)
{
    // The 30-pixel stamp spans columns 1 to 30 when centred at 16. Row 2 lies 13 rows below the
    // centre, so it is painted only if the merged area follows the stamp and not the brush size.
    QImage stamp = Picture(30, 30, qRgba(200, 0, 0, 255));
    properties.SetDrawTexture(stamp);
    properties.SelectSize(4.f); // a stamp far larger than 1.5 x the size
    Select(Tool::Spray);
    editor.OnPointerDown(QVector2D(15, 15));
    editor.OnBeginDrag(QVector2D(15, 15));
    editor.OnDrag(QVector2D(16, 15));
    // Mid-drag the picture already holds the whole of each stamp.
    for (int x = 1; x <= 30; ++x)
        EXPECT_EQ(Px(editor.SourceTexture(), x, 2), qRgba(200, 0, 0, 255)) << x;
    // Each spray stamp has already moved into the picture, so nothing is left in the draw layer
    // even before release.
    EXPECT_TRUE(DrawLayerEmpty());
    editor.OnPointerUp(QVector2D(16, 15));
    editor.OnEndDrag(QVector2D(16, 15));
    // The stamps were merged step by step, yet the drag still forms one undo step.
    EXPECT_EQ(editor.UndoCount(), 1u);
}

TEST_F(TextureEditorTest, DrawingRepaintsOnlyWhatChanged)
{
    Select(Tool::Pen);
    // Drops whatever choosing the tool reported, so only the drag itself is judged.
    drawRects.clear();
    Drag({QVector2D(5, 5), QVector2D(6, 5), QVector2D(8, 6), QVector2D(10, 8)});
    ASSERT_FALSE(drawRects.empty());
    // A brush of 10 moving two or three pixels a step fits well within 400 pixels; repainting the
    // whole 64 x 64 layer would report 4096.
    for (const QRect& r : drawRects)
        EXPECT_LE(r.width() * r.height(), 20 * 20) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

TEST_F(TextureEditorTest, BucketPreviewFollowsTheColourAndConfirmAppliesIt)
{
    Select(Tool::PaintBucket);
    editor.OnPointerDown(QVector2D(30, 30)); // inside the black square
    editor.OnPointerUp(QVector2D(30, 30));
    EXPECT_TRUE(editor.BucketPreviewMode());
    EXPECT_TRUE(confirmation);
    EXPECT_EQ(zoneReports, 1);
    const Color blue{0.f, 0.f, 1.f, 1.f};
    // The colour changes while the preview is pending. The editor has to repaint the filled area
    // without leaving preview mode, and confirming then applies blue and not the green of the
    // press.
    properties.SelectColor(blue);
    EXPECT_TRUE(editor.BucketPreviewMode());
    EXPECT_EQ(Px(editor.DrawTexture(), 30, 30), blue.ToRgba()); // the preview kept, in the new colour
    editor.ConfirmMagicWand();
    EXPECT_FALSE(confirmation);
    EXPECT_GE(zoneHides, 1);
    EXPECT_EQ(editor.UndoCount(), 1u);
    const QImage& picture = editor.SourceTexture();
    // The changed set must be the black square exactly, 24 by 24 pixels, so neither a gap nor a
    // leak into the white frame passes.
    EXPECT_EQ(Changed(Sheet(), picture), Where(64, 64, [](int x, int y) { return x >= 20 && x <= 43 && y >= 20 && y <= 43; }));
    EXPECT_EQ(Px(picture, 30, 30), blue.ToRgba());
    EXPECT_EQ(Px(picture, 5, 5), White);
    editor.Undo();
    EXPECT_EQ(editor.SourceTexture(), Sheet());
}

TEST_F(TextureEditorTest, WandPreviewRecomputesOnlyWhenTheToleranceChanges)
{
    Select(Tool::MagicWand);
    Tap(QVector2D(5, 5));
    EXPECT_TRUE(editor.WandPreviewMode());
    EXPECT_EQ(zoneReports, 0); // the press computes the mask without a report
    EXPECT_EQ(editor.PreviewRuns(), 1);
    Step(100);
    EXPECT_EQ(editor.PreviewRuns(), 1); // nothing changed: nothing recomputed
    // The first change after a quiet spell is computed at once and, unlike the press, reports its
    // zone.
    properties.SelectSensibilty(0.2f);
    EXPECT_EQ(editor.PreviewRuns(), 2);
    EXPECT_EQ(zoneReports, 1);
    // These two changes come too soon after the last run, so they wait and share one run: the
    // count stays at 2 and then reaches 3, not 4.
    properties.SelectSensibilty(0.3f); // within the throttle: waits
    properties.SelectSensibilty(0.4f);
    EXPECT_EQ(editor.PreviewRuns(), 2);
    Step(3);
    EXPECT_EQ(editor.PreviewRuns(), 3); // the last change, once
    Step(100);
    EXPECT_EQ(editor.PreviewRuns(), 3);
    editor.ConfirmMagicWand();
    EXPECT_EQ(editor.UndoCount(), 1u);
    // Cutting clears alpha and keeps rgb, so the pixel is transparent white and not zero.
    EXPECT_EQ(Px(editor.SourceTexture(), 5, 5), qRgba(255, 255, 255, 0)); // cut out
    EXPECT_EQ(Px(editor.SourceTexture(), 30, 30), Black);
    EXPECT_TRUE(MaskWhite());
}

TEST_F(TextureEditorTest, ToolChangeAbortsAPendingPreview)
{
    Select(Tool::MagicWand);
    Tap(QVector2D(5, 5));
    ASSERT_FALSE(MaskWhite());
    // Hides may already have been reported by now, so the test compares with this count and not
    // with zero.
    const int hides = zoneHides;
    // Nothing was confirmed, so the change of tool has to clear the mask, withdraw the
    // confirmation and leave picture and history alone.
    Select(Tool::Pen);
    EXPECT_FALSE(editor.WandPreviewMode());
    EXPECT_TRUE(MaskWhite());
    EXPECT_FALSE(confirmation);
    EXPECT_GT(zoneHides, hides);
    EXPECT_EQ(editor.UndoCount(), 0u);
    EXPECT_EQ(editor.SourceTexture(), Sheet());
}

TEST_F(TextureEditorTest, EyeDropperPicksWithoutASnapshot)
{
    Select(Tool::EyeDropper);
    Tap(QVector2D(30.5f, 30.5f));
    // The tap lies in the black square, and the pick changes only the selected colour: no undo
    // step and no change mark follow.
    EXPECT_EQ(properties.DrawColor().ToRgba(), Black);
    EXPECT_EQ(editor.UndoCount(), 0u);
    EXPECT_EQ(changedMarks, 0);
}

TEST_F(TextureEditorTest, ReopeningDropsGestureStateAndClosingSavesOnce)
{
    Select(Tool::Pen);
    editor.OnPointerDown(QVector2D(5, 5));
    editor.OnBeginDrag(QVector2D(6, 5));
    ASSERT_TRUE(editor.IsDragging());
    // Reopens in the middle of a drag, with no release sent. A leftover drag state would make the
    // next press continue the old stroke.
    editor.Initialise(Sheet(), &properties);
    EXPECT_FALSE(editor.IsDragging());
    EXPECT_EQ(editor.UndoCount(), 0u);
    // Gives Quit a changed picture to save.
    Tap(QVector2D(5, 5));
    EXPECT_TRUE(editor.Quit().ok);
    EXPECT_FALSE(editor.IsOpen());
    // The editor is already closed, so neither of these calls may save again; the list must still
    // hold one picture.
    editor.Quit();
    editor.QuitWithoutApply();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved.front(), Sheet());
    EXPECT_FALSE(undoButton);
}

TEST_F(TextureEditorTest, BevelTapOfSizeOneMarksOnePixel)
{
    properties.SelectSize(1.f);
    Select(Tool::Biseau);
    // Even at size 1, where the tap is far thinner than a pixel, the mark must be one pixel:
    // neither nothing nor a small block.
    Tap(QVector2D(10.4f, 10.7f));
    EXPECT_EQ(Changed(Sheet(), editor.SourceTexture()).size(), 1u);
}
