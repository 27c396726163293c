/*
 * Drives the drawing editor screen and the new-picture dialog through simulated mouse input,
 * button clicks and key actions, then checks the result in the editor's memory, in the store and
 * on disk. The fixture puts one picture in the store and records two side channels, the toasts and
 * the store's update signal, which tell a save from a discard. A test opens a picture with
 * Initialise before drawing, and leaves through QuitAssetEdition, which saves changes, or
 * QuitWithoutSave, which drops them. Pixel checks count rows from the top, whereas the canvas
 * reports picture points from the bottom.
 */
#include "drawing/screen/AssetEditorManager.h"
#include "drawing/screen/CanvasView.h"
#include "drawing/screen/DimensionSelector.h"

#include "assets/AssetFixture.h"
#include "core/InputManager.h"
#include "support/LogCapture.h"
#include "support/Screenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Drawings;
using namespace VEXO::Testing;

namespace {

struct ZoomCase {
    QSizeF picture;
    bool bare;
    double zoom;
};

// The largest quarter step that fits, at most 1 (a bare picture counts 120 more in height), at
// least 0.25; all in an 800 x 600 viewport.
TEST(EditorZoomTest, InitialZoomIsTheLargestQuarterStepThatFits)
{
    // In the notes, m is the larger of width / 800 and height / 600, and the zoom is floor(4 / m)
    // / 4 before the bounds apply. A width of 3200 gives m = 4 and reaches 0.25 by itself, while
    // 8000 x 8000 gives m = 13.3 and floor(0.3) = 0, which the lower bound raises to 0.25.
    const ZoomCase cases[] = {
        {{400, 300}, false, 1.0},   // fits: never enlarged
        {{800, 600}, false, 1.0},   // exactly the viewport
        {{801, 600}, false, 0.75},  // a pixel wider: m just above 1
        {{1000, 500}, false, 0.75}, // m = 1.25, floor(3.2) = 3
        {{2000, 1000}, false, 0.25}, // m = 2.5, floor(1.6) = 1
        {{1600, 1200}, false, 0.5}, // m = 2
        {{8000, 8000}, false, 0.25}, // never below a quarter
        {{10, 10}, false, 1.0},
        {{512, 512}, true, 0.75},   // m = 632 / 600 = 1.053, floor(3.8) = 3
        {{512, 480}, true, 1.0},    // 480 + 120 = 600 fits
        {{100, 100}, true, 1.0},
        {{3200, 100}, true, 0.25},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << " x " << c.picture.height() << (c.bare ? " bare" : ""));
        EXPECT_DOUBLE_EQ(AssetEditorManager::InitialZoom(c.picture, QSizeF(800, 600), c.bare), c.zoom);
    }
}

// A project with one 400 x 300 picture in its store and the editor screen shown on its own.
class EditorScreenTest : public AssetStoreTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the store used below is its work.
        AssetStoreTest::SetUp();
        QImage picture(400, 300, QImage::Format_ARGB32);
        picture.fill(qRgba(255, 255, 255, 255));
        // A red square in the top-left quarter: the bucket's target.
        for (int y = 20; y < 120; ++y)
            for (int x = 20; x < 120; ++x)
                picture.setPixel(x, y, qRgba(220, 40, 40, 255));
        Serialization::AssetSourceData record;
        record.sourceAdress = QStringLiteral("sheet.png");
        ASSERT_TRUE(store->AddNewLocalAsset(record, picture));
        // Read after the store has accepted the record; the tests open the picture by this id.
        id = record.id;
        file = LocalPath() + QStringLiteral("/sheet.png");
        screen = std::make_unique<AssetEditorManager>();
        screen->toast = [this](const QString& key, bool alert) { toasts.emplace_back(key, alert); };
        screen->show();
        // Subscribed after the picture is added, so that adding it is not counted. The
        // bare-texture test relies on the count still being 0.
        updates = Navigation::AssetManager::OnLocalAssetUpdated.Subscribe([this] { ++storeUpdates; });
    }
    void TearDown() override
    {
        // The subscription and the screen's toast callback both capture this fixture, so they go
        // first, and the screen goes before the base fixture takes down the store.
        updates.Reset();
        screen.reset();
        AssetStoreTest::TearDown();
    }

    CanvasView* View() const { return screen->Canvas(); }
    // Picture point (top-down pixel of the picture) -> widget point of the canvas.
    QPoint At(int x, int y) const
    {
        // The half pixel aims at the middle of the zoomed pixel: at zoom 2, column 200 becomes
        // 401, inside its span of 400 to 401. The zoom is read on each call, so a point must be
        // computed after the zoom is set.
        const double z = screen->Zoom();
        return QPoint(int((x + 0.5) * z), int((y + 0.5) * z));
    }
    void Drag(QPoint from, QPoint to, int steps = 8)
    {
        QTest::mousePress(View(), Qt::LeftButton, {}, from);
        // Multiplying before dividing makes the last step land exactly on the end point. A drag of
        // 80 widget pixels in 8 steps moves 10 at a time, and the release then happens where the
        // last move ended.
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(View(), from + (to - from) * i / steps);
        QTest::mouseRelease(View(), Qt::LeftButton, {}, to);
    }
    void Tap(QPoint at) { QTest::mouseClick(View(), Qt::LeftButton, {}, at); }
    // Looks the button up by its object name; findChild returns null when no child carries that
    // name.
    QAbstractButton* Button(const char* name) const { return screen->findChild<QAbstractButton*>(QLatin1String(name)); }
    // Reads the file afresh, past the store's cached picture. The fixed format makes pixel values
    // comparable whatever format the decoder chose.
    static QImage OnDisk(const QString& path) { return QImage(path).convertToFormat(QImage::Format_ARGB32); }
    // Drops the alert flag, for tests that compare just which messages came and in what order.
    std::vector<QString> Keys() const
    {
        std::vector<QString> keys;
        for (const auto& t : toasts)
            keys.push_back(t.first);
        return keys;
    }

    QUuid id;
    QString file;
    std::unique_ptr<AssetEditorManager> screen;
    Subscription updates;
    int storeUpdates = 0;
};

TEST_F(EditorScreenTest, ZoomButtonsStepByQuartersWithinTheirBounds)
{
    ASSERT_TRUE(screen->Initialise(id));
    EXPECT_DOUBLE_EQ(screen->Zoom(), 1.0);
    EXPECT_EQ(View()->size(), QSize(400, 300));
    // Less than a quarter below the ceiling: a full step would give 4.15, yet the press must stop
    // at 4.0. The second press shows that the ceiling holds.
    screen->UpdateZoomStatus(3.9);
    screen->ZoomIn();
    EXPECT_DOUBLE_EQ(screen->Zoom(), 4.0);
    screen->ZoomIn();
    EXPECT_DOUBLE_EQ(screen->Zoom(), 4.0);
    EXPECT_FALSE(Button("DrawZoomInButton")->isEnabled());
    EXPECT_EQ(View()->size(), QSize(1600, 1200));
    // The same at the lower end: a full step down would give 0.05, and the press must stop at
    // 0.25.
    screen->UpdateZoomStatus(0.3);
    screen->ZoomOut();
    EXPECT_DOUBLE_EQ(screen->Zoom(), 0.25);
    EXPECT_FALSE(Button("DrawZoomOutButton")->isEnabled());
    EXPECT_TRUE(Button("DrawZoomInButton")->isEnabled());
}

TEST_F(EditorScreenTest, APictureTheStoreDoesNotHoldDoesNotOpen)
{
    // Must exist before the call whose message it is to catch.
    LogCapture log;
    EXPECT_FALSE(screen->Initialise(QUuid::createUuid()));
    EXPECT_FALSE(screen->Editor().IsOpen());
    EXPECT_TRUE(log.Contains(QStringLiteral("asset editor did not found the asset")));
}

// A picture whose file no longer decodes is not opened on its blank stand-in, which a save
// would write over the file.
TEST_F(EditorScreenTest, AnUnreadablePictureIsNotOpened)
{
    // Without this the store could answer from the picture it holds in memory, and the damaged
    // file would not be read.
    store->ClearLocalAssetMemory();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("no longer a picture");
    // Closed before opening the editor, so that the buffered bytes are in the file by then.
    f.close();
    EXPECT_FALSE(screen->Initialise(id));
    EXPECT_FALSE(screen->Editor().IsOpen());
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(toasts[0].second) << "told as a failure";
    QFile again(file);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("no longer a picture")) << "the file is left as it is";
}

// The pointer's place on the zoomed canvas is the picture's pixel under it, counted bottom-up;
// a stroke repaints the rectangle it touched, never the whole canvas.
TEST_F(EditorScreenTest, StrokesLandUnderThePointerAndRepaintOnlyWhatTheyTouch)
{
    ASSERT_TRUE(screen->Initialise(id));
    screen->UpdateZoomStatus(2.0);
    // At zoom 2, x is 21 / 2 = 10.5 and y is 300 - 11 / 2 = 294.5. The next line takes the same
    // point back, so the two conversions must be exact inverses.
    EXPECT_EQ(View()->PicturePoint(QPointF(21, 11)), QPointF(10.5, 294.5));
    EXPECT_EQ(View()->WidgetPoint(QPointF(10.5, 294.5)), QPointF(21, 11));
    screen->Properties().SelectRoundTool();
    screen->Properties().SelectSize(3);
    // Changing the zoom repaints too; clearing the log here leaves just the stroke's repaints to
    // measure.
    View()->ResetRepaintLog();
    Drag(At(200, 200), At(240, 200));
    const QRect touched = View()->RepaintUnion();
    // Several repaints show that the stroke is drawn while the pointer moves, not once on release.
    EXPECT_GT(View()->RepaintCount(), 2);
    EXPECT_TRUE(touched.contains(QRect(At(200, 200), At(240, 200))));
    // The canvas is 800 x 600 here, so the limit is 480000 / 20 = 24000 square pixels. The stroke
    // spans about 80 pixels across, which leaves room for the brush width and a margin.
    EXPECT_LT(touched.width() * touched.height(), View()->width() * View()->height() / 20) << "no whole-canvas repaint";

    const QImage& picture = screen->Editor().SourceTexture(); // rows top-down in memory
    EXPECT_EQ(picture.pixel(200, 200), qRgba(0, 0, 0, 255));
    EXPECT_EQ(picture.pixel(240, 200), qRgba(0, 0, 0, 255));
    // Five rows below the stroke's centre line, beyond a brush of size 3, the picture must still
    // be white.
    EXPECT_EQ(picture.pixel(220, 205), qRgba(255, 255, 255, 255));
    EXPECT_EQ(screen->Editor().UndoCount(), 1u) << "one stroke, one snapshot";
    EXPECT_TRUE(Button("DrawUndoButton")->isEnabled());
    EXPECT_FALSE(Button("DrawRedoButton")->isEnabled());
    KeepScreenshot(screen->grab().toImage(), QStringLiteral("drawing_editor_stroke.png"));
}

TEST_F(EditorScreenTest, ClosingAfterAStrokeSavesOnceAndRedrawsTheStoresPicture)
{
    ASSERT_TRUE(screen->Initialise(id));
    const QImage before = OnDisk(file);
    screen->Properties().SelectRoundTool();
    screen->Properties().SelectSize(5);
    Drag(At(300, 250), At(350, 250));
    EXPECT_TRUE(screen->IsChanged());

    // Asked to quit with changes: the question, and nothing closes.
    Button("DrawQuitButton")->click();
    EXPECT_TRUE(screen->IsConfirmationShown());
    EXPECT_TRUE(screen->Editor().IsOpen());
    Button("DrawQuitCancelButton")->click();
    EXPECT_FALSE(screen->IsConfirmationShown());
    EXPECT_TRUE(screen->Editor().IsOpen());

    // Counts from here, so that the single update expected below comes from the save on closing.
    storeUpdates = 0;
    screen->QuitAssetEdition(); // the modal's close callback
    EXPECT_FALSE(screen->Editor().IsOpen());
    EXPECT_EQ(Keys(), std::vector<QString>{QStringLiteral("TO_saved")});
    EXPECT_EQ(storeUpdates, 1);
    const QImage after = OnDisk(file);
    EXPECT_EQ(after.pixel(325, 250), qRgba(0, 0, 0, 255));
    EXPECT_EQ(before.pixel(325, 250), qRgba(255, 255, 255, 255));
    QImage cached;
    // Asked of the store as well as the disk: a save that wrote the file but left the old picture
    // in the store would pass the check above and fail here.
    ASSERT_TRUE(store->GetLocalAssetTexture(id, cached));
    EXPECT_EQ(cached.pixel(325, 250), qRgba(0, 0, 0, 255)) << "the store's picture is the new one";
    // A second close saves nothing more.
    screen->QuitAssetEdition();
    EXPECT_EQ(Keys().size(), 1u);
}

TEST_F(EditorScreenTest, QuittingWithoutChangesClosesAtOnceAndQuitWithoutSaveWritesNothing)
{
    ASSERT_TRUE(screen->Initialise(id));
    Button("DrawQuitButton")->click();
    EXPECT_FALSE(screen->IsConfirmationShown());
    EXPECT_FALSE(screen->Editor().IsOpen());
    EXPECT_TRUE(toasts.empty()) << "no change, no toast";

    // The same screen opens the same picture again, so closing must leave it reusable.
    ASSERT_TRUE(screen->Initialise(id));
    screen->Properties().SelectRoundTool();
    screen->Properties().SelectSize(5);
    Drag(At(300, 250), At(350, 250));
    // The lambda closes the file before the editor quits. Whole bytes are kept rather than pixels,
    // so a rewrite with a different encoding would show as well.
    const QByteArray bytes = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    Button("DrawQuitButton")->click();
    ASSERT_TRUE(screen->IsConfirmationShown());
    // Discarding closes the editor, and the close callback on the next line must then find nothing
    // to save; otherwise the discarded stroke would reach the file after all.
    Button("DrawQuitDiscardButton")->click();
    screen->QuitAssetEdition(); // the modal closing afterwards
    EXPECT_FALSE(screen->Editor().IsOpen());
    EXPECT_TRUE(toasts.empty());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

// A write that fails is told as a failure, the picture stays marked changed, the store keeps
// the old picture, and closing keeps the drawing open instead of losing it.
TEST_F(EditorScreenTest, AFailedSaveIsToldAndKeepsTheDrawing)
{
    ASSERT_TRUE(screen->Initialise(id));
    QImage old;
    // Kept for its cache key, which is compared after the failed save.
    ASSERT_TRUE(store->GetLocalAssetTexture(id, old));
    screen->Properties().SelectRoundTool();
    screen->Properties().SelectSize(5);
    Drag(At(300, 250), At(350, 250));
    // The picture's file turned into a folder: no write can replace it.
    ASSERT_TRUE(QFile::remove(file));
    // The file has to be removed first, since a folder cannot be made under a name in use. It
    // stays empty, so rmdir can take it away later.
    ASSERT_TRUE(QDir().mkdir(file));

    EXPECT_FALSE(screen->SaveIntoAsset());
    EXPECT_EQ(toasts, (std::vector<std::pair<QString, bool>>{{QStringLiteral("TO_save_failed"), true}}));
    EXPECT_TRUE(screen->IsChanged());
    QImage cached;
    ASSERT_TRUE(store->GetLocalAssetTexture(id, cached));
    // An equal cache key means the store still hands out the same image data, not a redrawn copy.
    EXPECT_EQ(cached.cacheKey(), old.cacheKey()) << "the store still shows what is on disk";

    // The folder is still in the way, so the save attempted on closing fails too.
    screen->QuitAssetEdition();
    EXPECT_TRUE(screen->Editor().IsOpen()) << "the drawing is not thrown away";
    EXPECT_EQ(screen->Editor().SourceTexture().pixel(325, 250), qRgba(0, 0, 0, 255));

    // Once the file can be written again, saving works.
    ASSERT_TRUE(QDir().rmdir(file));
    EXPECT_TRUE(screen->SaveIntoAsset());
    EXPECT_FALSE(screen->IsChanged());
    EXPECT_EQ(OnDisk(file).pixel(325, 250), qRgba(0, 0, 0, 255));
}

TEST_F(EditorScreenTest, OpeningAgainForgetsAGestureInProgress)
{
    ASSERT_TRUE(screen->Initialise(id));
    screen->Properties().SelectRoundTool();
    screen->Properties().SelectSize(3);
    // A press and a move with no release leave the gesture open, which is the state to be
    // forgotten.
    QTest::mousePress(View(), Qt::LeftButton, {}, At(50, 200));
    QTest::mouseMove(View(), At(80, 200));
    ASSERT_TRUE(screen->Editor().IsDragging());
    screen->QuitWithoutSave();
    ASSERT_TRUE(screen->Initialise(id));
    EXPECT_FALSE(screen->Editor().IsDragging());
    EXPECT_EQ(screen->Properties().Tool(), DrawProperties::DrawTool::None) << "the tool state starts afresh";
    // Selected again because reopening has cleared the tool; without it the tap would not draw.
    screen->Properties().SelectRoundTool();
    Tap(At(150, 200));
    EXPECT_EQ(screen->Editor().UndoCount(), 1u) << "the new press is a tap of its own";
    EXPECT_EQ(screen->Editor().SourceTexture().pixel(150, 200), qRgba(0, 0, 0, 255));
    // Column 65 lies between 50 and 80, on the abandoned stroke. White here shows that nothing of
    // it survived in the reopened picture.
    EXPECT_EQ(screen->Editor().SourceTexture().pixel(65, 200), qRgba(255, 255, 255, 255));
}

// The bucket waits for Apply; undo and redo walk the fill and the stroke.
TEST_F(EditorScreenTest, BucketFillWaitsForApplyAndUndoRedoWalkTheHistory)
{
    ASSERT_TRUE(screen->Initialise(id));
    screen->Properties().SelectColor(Color{0.f, 0.5f, 1.f, 1.f});
    screen->Properties().SelectPaintBucket();
    // The red square covers columns and rows 20 to 119, so this tap is inside it.
    Tap(At(60, 60));
    EXPECT_TRUE(screen->IsWandConfirmationShown());
    EXPECT_EQ(screen->Editor().SourceTexture().pixel(60, 60), qRgba(220, 40, 40, 255)) << "a preview only";
    Button("WandConfirmButton")->click();
    EXPECT_FALSE(screen->IsWandConfirmationShown());
    // The chosen green of 0.5 becomes 0.5 * 255 = 127.5, rounded to 128.
    const QRgb blue = qRgba(0, 128, 255, 255);
    EXPECT_EQ(screen->Editor().SourceTexture().pixel(60, 60), blue);
    // White lies outside the clicked colour region, so the fill must stop at the square's edge.
    EXPECT_EQ(screen->Editor().SourceTexture().pixel(200, 200), qRgba(255, 255, 255, 255));
    Button("DrawUndoButton")->click();
    EXPECT_EQ(screen->Editor().SourceTexture().pixel(60, 60), qRgba(220, 40, 40, 255));
    EXPECT_TRUE(Button("DrawRedoButton")->isEnabled());
    Button("DrawRedoButton")->click();
    EXPECT_EQ(screen->Editor().SourceTexture().pixel(60, 60), blue);
}

TEST_F(EditorScreenTest, ABareTextureGoesBackThroughItsCallback)
{
    QImage portrait(512, 512, QImage::Format_ARGB32);
    portrait.fill(qRgba(255, 255, 255, 255));
    std::vector<QImage> received;
    // Sized before opening, because the first zoom is worked out from the viewport. The picture
    // counts as 512 + 120 = 632 high, so m = 1.053 and the zoom is 0.75.
    screen->resize(300 + 800, 64 + 600); // an 800 x 600 viewport
    // This form takes an image and a callback instead of an id. Collecting the results in a vector
    // also shows how often the callback ran.
    screen->Initialise(portrait, [&](const QImage& result) { received.push_back(result); });
    EXPECT_TRUE(screen->SimpleTextureMode());
    EXPECT_DOUBLE_EQ(screen->Zoom(), 0.75);
    screen->UpdateZoomStatus(1.0);
    screen->Properties().SelectRoundTool();
    screen->Properties().SelectSize(4);
    Tap(At(100, 100));
    screen->QuitAssetEdition();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].pixel(100, 100), qRgba(0, 0, 0, 255));
    EXPECT_EQ(Keys(), std::vector<QString>{QStringLiteral("TO_saved")});
    EXPECT_EQ(storeUpdates, 0) << "the store is not involved";
}

// The wand's pending mask shows as missing pixels over the checkerboard while the picture is
// still whole; Apply cuts them out.
TEST_F(EditorScreenTest, AWandSelectionShowsAsMissingPixelsUntilApplied)
{
    ASSERT_TRUE(screen->Initialise(id));
    screen->Properties().SelectMagicWand();
    Tap(At(60, 60));
    ASSERT_TRUE(screen->IsWandConfirmationShown());
    // Lets pending repaints run before the canvas is grabbed.
    QCoreApplication::processEvents();
    const QImage shown = View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    KeepScreenshot(screen->grab().toImage(), QStringLiteral("drawing_editor_wand.png"));
    const QRgb inside = shown.pixel(At(60, 60));
    EXPECT_NE(inside, qRgb(220, 40, 40)) << "the red region shows as taken";
    // Equal red and green rule out the square's own 220 and 40, without tying the test to a
    // particular shade of the checkerboard.
    EXPECT_EQ(qRed(inside), qGreen(inside)) << "the grey checkerboard shows through";
    EXPECT_EQ(shown.pixel(At(200, 200)), qRgb(255, 255, 255)) << "the rest is as it was";
    EXPECT_EQ(qAlpha(screen->Editor().SourceTexture().pixel(60, 60)), 255) << "nothing cut yet";
    Button("WandConfirmButton")->click();
    EXPECT_EQ(qAlpha(screen->Editor().SourceTexture().pixel(60, 60)), 0);
    EXPECT_EQ(screen->Editor().SourceTexture().pixel(200, 200), qRgba(255, 255, 255, 255));
    EXPECT_EQ(screen->Editor().UndoCount(), 1u);
}

// While open, the editor's keys are the editor's, and the page's Delete and arrows stay still
// under it; closed, the page has them back.
TEST_F(EditorScreenTest, TheKeysBelongToTheEditorWhileItIsOpen)
{
    InputManager input;
    using Action = InputManager::InputAction;
    int pageDeletes = 0, pageUndos = 0;
    // The page's handlers are registered before the editor opens, so the editor has to take the
    // keys over from subscribers already in place.
    const auto pageDelete = InputManager::Subscribe([&] { ++pageDeletes; }, Action::Delete);
    const auto pageUndo = InputManager::Subscribe([&] { ++pageUndos; }, Action::Undo);
    ASSERT_TRUE(screen->Initialise(id));
    screen->Properties().SelectRoundTool();
    screen->Properties().SelectSize(5);
    Tap(At(200, 200));
    ASSERT_EQ(screen->Editor().UndoCount(), 1u);
    input.CallAction(Action::Delete);
    input.CallAction(Action::Undo);
    EXPECT_EQ(screen->Editor().UndoCount(), 0u);
    EXPECT_EQ(screen->Editor().SourceTexture().pixel(200, 200), qRgba(255, 255, 255, 255));
    input.CallAction(Action::Redo);
    EXPECT_EQ(screen->Editor().SourceTexture().pixel(200, 200), qRgba(0, 0, 0, 255));
    input.CallAction(Action::ZoomIn);
    EXPECT_DOUBLE_EQ(screen->Zoom(), 1.25);
    // The counters can only grow, so a sum of 0 means that neither page handler ran.
    EXPECT_EQ(pageDeletes + pageUndos, 0);
    // Escape asks first, since the picture changed; Escape again keeps drawing.
    input.CallAction(Action::Abort);
    EXPECT_TRUE(screen->IsConfirmationShown());
    input.CallAction(Action::Abort);
    EXPECT_FALSE(screen->IsConfirmationShown());
    // Closing hands the keys back: the same two actions must now reach the page, once each.
    screen->QuitWithoutSave();
    input.CallAction(Action::Delete);
    input.CallAction(Action::Undo);
    EXPECT_EQ(pageDeletes, 1);
    EXPECT_EQ(pageUndos, 1);
    // The handlers hold references to local counters and are registered through a static call, so
    // they are removed before those counters go out of scope.
    InputManager::UnSubscribe(pageDelete);
    InputManager::UnSubscribe(pageUndo);
}

// The new-picture dialog: whole sides from 1 to 4096, a safe typed name, the typed name only
// when the random one is taken; the editor opens on what it made, even with no free slot.
class NewPictureTest : public EditorScreenTest {};

TEST_F(NewPictureTest, SidesAndNamesAreCheckedBeforeAnythingIsMade)
{
    struct Case {
        const char* name;
        const char* width;
        const char* height;
        const char* refusal; // nullptr: made
    };
    // Text that is not a whole number is refused as invalid, while a whole number outside 1 to
    // 4096 is refused for the limit: "12.5" is the first kind, "0" and "4097" the second. Sides of
    // 4096 and 1 are the extremes still accepted.
    const Case cases[] = {
        {"", "800", "600", nullptr},
        {"sky", "4096", "1", nullptr},
        {"", "12.5", "600", "DS_size_invalid"},
        {"", "abc", "600", "DS_size_invalid"},
        {"", "", "600", "DS_size_invalid"},
        {"", "0", "600", "DS_size_limit"},
        {"", "-3", "600", "DS_size_limit"},
        {"", "4097", "600", "DS_size_limit"},
        {"", "600", "100000", "DS_size_limit"},
        {"a/b", "80", "60", "TO_invalid_name"},
        {"..", "80", "60", "TO_invalid_name"},
    };
    store->maxLocalAsset = 0; // the slot limit is not this dialog's
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.name << "\" " << c.width << " x " << c.height);
        // Counted anew for each case, because the accepted ones add an entry.
        const int entries = store->LocalAssetsDictionary().Count();
        DimensionSelector dialog;
        dialog.nameSelector->setText(QString::fromUtf8(c.name));
        dialog.width->setText(QString::fromUtf8(c.width));
        dialog.height->setText(QString::fromUtf8(c.height));
        const Result r = dialog.CreateAsset();
        if (c.refusal) {
            EXPECT_FALSE(r);
            // The key is compared, not just the failure, so a refusal for the wrong reason fails
            // the test.
            EXPECT_EQ(r.key, QLatin1String(c.refusal));
            EXPECT_EQ(store->LocalAssetsDictionary().Count(), entries);
            continue;
        }
        ASSERT_TRUE(r) << r.detail.toStdString();
        EXPECT_EQ(store->LocalAssetsDictionary().Count(), entries + 1);
        const auto record = store->FindLocalAsset(dialog.CreatedId());
        ASSERT_TRUE(record);
        // Holds for the case with "sky" typed in as well: while the random name is free, the typed
        // one is checked but not used.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{6}\\.png$")).match(record->sourceAdress).hasMatch())
            << record->sourceAdress.toStdString();
        const QImage made = OnDisk(LocalPath() + QLatin1Char('/') + record->sourceAdress);
        EXPECT_EQ(made.size(), QSize(QString::fromUtf8(c.width).toInt(), QString::fromUtf8(c.height).toInt()));
        EXPECT_EQ(made.pixel(0, 0), qRgba(255, 255, 255, 255));
        EXPECT_TRUE(screen->Editor().IsOpen());
        EXPECT_EQ(screen->CurrentSourceId(), dialog.CreatedId()) << "the editor opened on it";
        // Closes the editor so that the IsOpen check in the next accepted case proves its own
        // opening.
        screen->QuitWithoutSave();
    }
}

TEST_F(NewPictureTest, ATakenRandomNameGivesWayToTheTypedNameNumbered)
{
    DimensionSelector dialog;
    dialog.randomName = [] { return QStringLiteral("sheet.png"); }; // the store's own picture
    dialog.nameSelector->setText(QStringLiteral("Forest"));
    dialog.width->setText(QStringLiteral("64"));
    dialog.height->setText(QStringLiteral("48"));
    ASSERT_TRUE(dialog.CreateAsset());
    // The typed name is numbered from 1 even though no plain Forest.png exists.
    EXPECT_EQ(store->FindLocalAsset(dialog.CreatedId())->sourceAdress, QStringLiteral("Forest(1).png"));
    screen->QuitWithoutSave();
    DimensionSelector again;
    // The second dialog gets the same taken name, so it too falls back to the typed one.
    // Forest(1).png now exists, which moves the number on to 2.
    again.randomName = dialog.randomName;
    again.nameSelector->setText(QStringLiteral("Forest"));
    again.width->setText(QStringLiteral("64"));
    again.height->setText(QStringLiteral("48"));
    ASSERT_TRUE(again.CreateAsset());
    EXPECT_EQ(store->FindLocalAsset(again.CreatedId())->sourceAdress, QStringLiteral("Forest(2).png"));
    EXPECT_TRUE(QFileInfo::exists(LocalPath() + QStringLiteral("/Forest(2).png")));
}

} // namespace
