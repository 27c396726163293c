/*
 * Drives the drawing editor inside the running application with real mouse events and checks the
 * result at the pixel level. Points on the picture are turned into widget points by the editor's
 * zoom, then into window points through the scaled canvas, where QTest sends the events. Each test
 * opens a stored project with Start and enters the editor from the library, either by a tile's
 * edit button or by making a new picture. What was drawn is then compared in up to three places:
 * the editor's picture, the file in the asset store and the page behind the editor. Since the
 * managers are singletons, the helpers need the editor open before they use its zoom or canvas.
 */
#include "app/RunningScene.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "app/UserDriver.h"
#include "assets/AssetManager.h"
#include "assets/library/AssetDisplay.h"
#include "assets/library/AssetSourceItem.h"
#include "content/AssetItem.h"
#include "content/CaseContent.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "drawing/screen/AssetEditorManager.h"
#include "drawing/screen/CanvasView.h"
#include "drawing/panels/DrawToolPanel.h"
#include "drawing/panels/ToolSlider.h"
#include "layout/EditorWorkspace.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageEditorScreen.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "platform/ScriptedFilePicker.h"
#include "support/Screenshot.h"
#include "ui/LoadingManager.h"
#include "ui/ModalManager.h"
#include "ui/Toast.h"
#include "ui/ToastManager.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Drawings::AssetEditorManager;
using Editor::Disposition::PageEditor;
using Serialization::ProjectData;

namespace {

// The drawing editor as a user reaches it: a picture imported into the library, placed in a
// panel, opened from its tile, drawn on, filled, undone, redone, saved and left.
class DrawingSceneTest : public RunningScene {
protected:
    // Called by each test rather than from SetUp, because the language differs between them. It
    // holds ASSERTs, which leave only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void Start(GameManager::Language language = GameManager::Language::ENGLISH)
    {
        ASSERT_TRUE(StartScene(language, QStringLiteral("DE_title"), QSize(1366, 768)));
        ASSERT_TRUE(ChooseProfile());
        ASSERT_TRUE(OpenProject(StoreProject(ProjectData::Format::COMIC_STRIP, ProjectData::ProjectType::SHORT,
                                             {EditorWorkspace::RowsPage({1, 2})})));
    }

    // The window point over `local` of `w`, through the scaled canvas.
    QPoint WindowPoint(QWidget* w, QPointF local) const
    {
        // mapTo climbs from the widget to the root, which must be its ancestor. The root is
        // embedded in a graphics scene by a proxy, so the point goes through the proxy into that
        // scene and then into the viewport of the outer view. Mapping by widgets alone would miss
        // the canvas's scale.
        const QPointF onRoot = w->mapTo(driver->Root(), local);
        return driver->Canvas()->mapFromScene(driver->Root()->graphicsProxyWidget()->mapToScene(onRoot));
    }
    // Two graphics scenes are nested here: the point starts in the page's own scene, is mapped to
    // the page view's viewport, and from there takes the same way out through the root and the
    // canvas as WindowPoint.
    QPoint ScenePoint(QPointF scenePoint) const
    {
        const QPoint onRoot = screen->View()->viewport()->mapTo(driver->Root(), screen->View()->mapFromScene(scenePoint));
        return driver->Canvas()->mapFromScene(driver->Root()->graphicsProxyWidget()->mapToScene(QPointF(onRoot)));
    }
    // The widget point of the canvas over the picture's pixel (x, y), counted top-down.
    QPointF OnCanvas(int x, int y) const
    {
        // The half aims at the middle of the pixel, so rounding on the way does not slip to a
        // neighbour. At zoom 2, pixel (160, 150) gives (321, 301), inside its square from (320,
        // 300) to (322, 302).
        const double z = Editor()->Zoom();
        return QPointF((x + 0.5) * z, (y + 0.5) * z);
    }
    // Both points are picture pixels. The button is held over ten moves, the last of them on the
    // end point, so the editor sees a path and not a jump.
    void DragOnCanvas(QPoint from, QPoint to)
    {
        QWidget* viewport = driver->Canvas()->viewport();
        const QPoint a = WindowPoint(Editor()->Canvas(), OnCanvas(from.x(), from.y()));
        const QPoint b = WindowPoint(Editor()->Canvas(), OnCanvas(to.x(), to.y()));
        QTest::mousePress(viewport, Qt::LeftButton, {}, a);
        // Multiplying before dividing matters, as QPoint rounds to whole numbers: over 24 pixels,
        // 24 / 10 rounds to 2 and ten such steps would stop at 20, while 24 * 10 / 10 ends on 24.
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(viewport, a + (b - a) * i / 10);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, b);
        QCoreApplication::processEvents();
        UserDriver::Frames(2);
    }
    // The pointer is moved there first, so the canvas sees it arrive before the click, as with a
    // real mouse.
    void TapOnCanvas(QPoint at)
    {
        const QPoint p = WindowPoint(Editor()->Canvas(), OnCanvas(at.x(), at.y()));
        QTest::mouseMove(driver->Canvas()->viewport(), p);
        QTest::mouseClick(driver->Canvas()->viewport(), Qt::LeftButton, {}, p);
        QCoreApplication::processEvents();
        UserDriver::Frames(2);
    }
    // This shares its name with the Editor namespace. Names before "::" are looked up among
    // namespaces and types only, so Editor::AssetItem still means the namespace while Editor()
    // calls this.
    static AssetEditorManager* Editor() { return AssetEditorManager::Instance(); }
    // The tests take a copy() of this where a state is compared after later edits, which gives the
    // snapshot pixels of its own.
    static QImage Picture() { return Editor()->Editor().SourceTexture(); }
    // The first picture of the first panel, or null while that panel is empty; the page needs at
    // least one panel, as at(0) throws otherwise.
    static Editor::AssetItem* PlacedPicture()
    {
        const auto& pictures = PageEditor::Instance()->Renderer()->Cases().at(0)->Content()->AssetList();
        return pictures.empty() ? nullptr : pictures.front();
    }
    // What the page shows, as a person would see it without the editor over it.
    QImage PageView() const { return screen->View()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Compares the translated text, so the key is resolved in the language the scene runs in. Only
    // toasts still on display are found, so it has to be called soon after the action.
    bool ToastShown(const QString& key) const
    {
        const QString text = GameManager::GetTextForKey(key);
        for (const auto& toast : Utilities::ToastManager::Instance()->DisplayedToastQueue())
            if (toast && toast->Content() == text)
                return true;
        return false;
    }
    // Pending events are handled first, so that the grab includes the latest changes.
    void Shot(const QString& name)
    {
        QCoreApplication::processEvents();
        KeepScreenshot(one->grab().toImage(), name);
    }

};

TEST_F(DrawingSceneTest, APictureFromTheLibraryIsDrawnOnFilledUndoneSavedAndLeft)
{
    // The folder is deleted with this object, so it stays in scope for the whole test and the
    // sheet is there when the import reads it.
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    // A white sheet with a blue band across its top quarter: the bucket's region.
    const QString sheet = files.filePath(QStringLiteral("sheet.png"));
    {
        QImage picture(320, 240, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter p(&picture);
        // The band fills rows 0 to 59 of 240. Later points rely on this: y = 30 and y = 10 lie in
        // the blue, y = 150 and y = 200 in the white.
        p.fillRect(0, 0, 320, 60, QColor(40, 110, 190));
        // Painting has to end before the image is saved; the painter's destructor would run only
        // after the save.
        p.end();
        ASSERT_TRUE(picture.save(sheet, "PNG"));
    }
    Platform::ScriptedFilePicker picker;
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* store = Navigation::AssetManager::Instance();

    // A project without pictures opens under the empty-page hint, which takes the pointer.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("EmptyEditorStateClose")));
    // Into the library, then into the first panel.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("SideTabLibrary")));
    // Queued before the click on the add button, so the answer is waiting when the file is asked
    // for.
    picker.QueueAnswer(sheet);
    UserDriver::Frames(30); // the library tab shows
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("AssetAddButton")));
    ASSERT_TRUE(UserDriver::WaitFor([&] { return !picker.HasPending(); })) << "the button asks for a file";
    // The count alone could reach 1 while the import is still running, so the adding flag is
    // checked too.
    ASSERT_TRUE(UserDriver::WaitFor([&] { return store->LocalAssetsDictionary().Count() == 1 && !store->IsAddingAssets(); }));
    auto* library = driver->Root()->findChild<Editor::AssetDisplay*>();
    ASSERT_TRUE(UserDriver::WaitFor([&] { return library->ShownTiles(false).size() == 1; }));
    // The drag below sends raw events to the window, which would have no effect while loading
    // blocks input.
    ASSERT_TRUE(UserDriver::WaitFor([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }));
    UserDriver::Frames(60);
    Editor::AssetSourceItem* tile = library->ShownTiles(false).front();
    {
        auto* panel = PageEditor::Instance()->Renderer()->Cases().at(0);
        // The drop is aimed at the centre of the panel's content, converted from the panel's
        // coordinates to the page's scene and then to the window.
        const QPoint target = ScenePoint(panel->mapToScene(panel->ContentRect().center()));
        const QPoint from = driver->WindowPoint(tile);
        QWidget* viewport = driver->Canvas()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // A short first move of 20 + 10 = 30 pixels, beyond Qt's default drag distance of 10, then
        // one halfway and one on the target, so the drag is seen to start and travel before the
        // release.
        QTest::mouseMove(viewport, from + QPoint(20, 10));
        QTest::mouseMove(viewport, (from + target) / 2);
        QTest::mouseMove(viewport, target);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, target);
        QCoreApplication::processEvents();
        UserDriver::Frames(5);
    }
    ASSERT_NE(PlacedPicture(), nullptr);
    // This is the store's own file and not the sheet in the temporary folder: saving is checked
    // against the picture the project keeps.
    const QString file = store->LocalPath() + QLatin1Char('/') + store->FindLocalAsset(tile->sourceId)->sourceAdress;
    // QImage's comparison also looks at the format, and a loaded PNG may come in another one.
    // Converting to ARGB32 here and after the save makes the comparisons depend on the pixels.
    const QImage fileBefore = QImage(file).convertToFormat(QImage::Format_ARGB32);
    UserDriver::Frames(30);
    // Taken before the editor opens, as the reference for the pixel comparison after the save.
    const QImage pageBefore = PageView();

    // The tile's edit button opens the editor over everything.
    driver->ClickWidget(tile);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("AssetEditButton")));
    ASSERT_TRUE(UserDriver::WaitFor([&] {
        auto* host = Utilities::ModalManager::instance()->fullScreenModal();
        // The host must be fully open and the editor visible, or the tool clicks could arrive
        // during the opening.
        return host && host->GetState() == Utilities::Modal::State::Open && Editor()->isVisible();
    }));
    ASSERT_TRUE(Editor()->Editor().IsOpen());
    EXPECT_DOUBLE_EQ(Editor()->Zoom(), 1.0) << "a small picture opens at its own size";
    // The state that the second undo must bring back exactly.
    const QImage original = Picture().copy();
    UserDriver::Frames(10);

    // A stroke with the pen across the white part.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ToolPen")));
    Editor()->ToolPanel()->SizeSlider()->Slider()->setValue(6); // the size slider, as dragged
    // A level stroke at y = 150. The checks sample x = 160, midway between 40 and 280, where the
    // ends of the stroke play no part.
    DragOnCanvas({40, 150}, {280, 150});
    const QImage stroked = Picture().copy();
    EXPECT_EQ(qAlpha(stroked.pixel(160, 150)), 255);
    // The mask drops the alpha byte, already checked above, and leaves red, green and blue, which
    // are all 0 for black.
    EXPECT_EQ(stroked.pixel(160, 150) & 0xffffff, 0u) << "black where the pen went";
    // Fifty rows below a stroke of size 6, so this pixel must be untouched.
    EXPECT_EQ(stroked.pixel(160, 200), original.pixel(160, 200));
    Shot(QStringLiteral("drawing_scene_stroke.png"));

    // A fill of the blue band, applied.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ToolBucket")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ColorSwatch5"))); // yellow
    TapOnCanvas({100, 30});
    // The tap picks the region and this button applies the fill; the picture is compared only
    // after it.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("WandConfirmButton")));
    const QImage filled = Picture().copy();
    EXPECT_EQ(filled.pixel(100, 30), qRgba(0xf7, 0xd3, 0x3c, 255));
    // Far from the tap at (100, 30) but in the same band, which shows that the whole region was
    // filled and not just the area around the pointer.
    EXPECT_EQ(filled.pixel(300, 10), qRgba(0xf7, 0xd3, 0x3c, 255));
    // The fill must stay within the blue and leave the stroke in the white part alone.
    EXPECT_EQ(filled.pixel(160, 150), stroked.pixel(160, 150));
    Shot(QStringLiteral("drawing_scene_fill.png"));

    // Undo both, redo one.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("DrawUndoButton")));
    // Undo runs backwards: the fill goes first and leaves the stroke, then the stroke goes and
    // leaves the original.
    EXPECT_TRUE(Picture() == stroked);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("DrawUndoButton")));
    EXPECT_TRUE(Picture() == original);
    // After two undos nothing may be left to undo, so the stroke and the fill each count as one
    // step, however many mouse moves they took.
    EXPECT_FALSE(driver->Find(QStringLiteral("DrawUndoButton"))->isEnabled());
    // One redo brings back the stroke without the fill, and that is the state saved below.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("DrawRedoButton")));
    EXPECT_TRUE(Picture() == stroked);

    // Saved: the file, the store and the panel show the stroke.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("DrawSaveButton")));
    EXPECT_TRUE(ToastShown(QStringLiteral("TO_saved")));
    const QImage fileAfter = QImage(file).convertToFormat(QImage::Format_ARGB32);
    EXPECT_TRUE(fileAfter == stroked) << "the PNG holds the picture as drawn";
    // Guards the check above: had the stroke changed nothing, the file could match without having
    // been written.
    EXPECT_FALSE(fileAfter == fileBefore);
    UserDriver::Frames(2);
    const QImage pageAfter = PageView();
    // The loop reads both images at the same coordinates, so their sizes have to be equal.
    ASSERT_EQ(pageAfter.size(), pageBefore.size());
    // The picture's place on the page in viewport pixels, the same units as the grabbed images.
    // Mapping a scene rectangle gives a polygon, hence the bounding rectangle.
    const QRect item = screen->View()->mapFromScene(PlacedPicture()->sceneBoundingRect()).boundingRect();
    int changed = 0, outside = 0;
    for (int y = 0; y < pageAfter.height(); ++y)
        for (int x = 0; x < pageAfter.width(); ++x)
            if (pageAfter.pixel(x, y) != pageBefore.pixel(x, y)) {
                ++changed;
                // Two pixels of margin on each side allow for rounding and smoothed edges at the
                // picture's border.
                if (!item.adjusted(-2, -2, 2, 2).contains(x, y))
                    ++outside;
            }
    EXPECT_GT(changed, 100) << "the panel's picture is redrawn with the stroke";
    EXPECT_EQ(outside, 0) << "and nothing else on the page moved";
    if (changed == 0 || outside > 0) {
        KeepScreenshot(pageBefore, QStringLiteral("drawing_scene_page_before.png"));
        KeepScreenshot(pageAfter, QStringLiteral("drawing_scene_page_after.png"));
    }

    // One more stroke, then the close button: the question comes, and leaving without saving
    // keeps the file as saved.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ToolPen")));
    // This stroke is never saved, so the file must not show it after the editor is left.
    DragOnCanvas({40, 200}, {280, 200});
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("DrawQuitButton")));
    ASSERT_TRUE(driver->WaitFor(QStringLiteral("DrawQuitConfirmation")));
    EXPECT_TRUE(Editor()->IsConfirmationShown());
    Shot(QStringLiteral("drawing_scene_quit_question.png"));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("DrawQuitDiscardButton")));
    ASSERT_TRUE(UserDriver::WaitFor([] {
        auto* host = Utilities::ModalManager::instance()->fullScreenModal();
        // Waits for Closed, as the checks that follow need the editor to be completely gone.
        return host->GetState() == Utilities::Modal::State::Closed;
    }));
    EXPECT_FALSE(Editor()->Editor().IsOpen());
    // The file still equals the saved stroke, so discarding dropped the second one.
    EXPECT_TRUE(QImage(file).convertToFormat(QImage::Format_ARGB32) == stroked);
    Shot(QStringLiteral("drawing_scene_page_after_edit.png"));
    // The page takes the pointer again.
    EXPECT_TRUE(driver->ClickObject(QStringLiteral("SideTabPages")));
}

// The library's new-picture button: a size typed, the picture made white and opened at once;
// closing without a change leaves at once, and the library lists the new picture.
TEST_F(DrawingSceneTest, ANewBlankPictureOpensInTheEditorAndStaysInTheLibrary)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* store = Navigation::AssetManager::Instance();
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("EmptyEditorStateClose")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("SideTabLibrary")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("AssetNewButton")));
    ASSERT_TRUE(driver->WaitFor(QStringLiteral("DimensionSelector")));
    UserDriver::Frames(30);
    // Only the width is changed to a refused value. The dialog must stay open with its message and
    // the store empty, so that the same dialog can be corrected and confirmed below.
    ASSERT_TRUE(driver->Fill(QStringLiteral("NewPictureWidth"), QStringLiteral("5000")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("NewPictureConfirm")));
    EXPECT_EQ(store->LocalAssetsDictionary().Count(), 0) << "too wide: refused";
    EXPECT_EQ(driver->Find<QLabel>(QStringLiteral("NewPictureMessage"))->text(), GameManager::GetTextForKey(QStringLiteral("DS_size_limit")));
    Shot(QStringLiteral("drawing_scene_new_picture.png"));
    ASSERT_TRUE(driver->Fill(QStringLiteral("NewPictureName"), QStringLiteral("sky")));
    ASSERT_TRUE(driver->Fill(QStringLiteral("NewPictureWidth"), QStringLiteral("640")));
    ASSERT_TRUE(driver->Fill(QStringLiteral("NewPictureHeight"), QStringLiteral("360")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("NewPictureConfirm")));
    ASSERT_TRUE(UserDriver::WaitFor([&] {
        auto* host = Utilities::ModalManager::instance()->fullScreenModal();
        return host && host->GetState() == Utilities::Modal::State::Open && Editor()->isVisible();
    }));
    ASSERT_EQ(store->LocalAssetsDictionary().Count(), 1);
    EXPECT_EQ(Picture().size(), QSize(640, 360));
    // The middle of the 640 by 360 picture, opaque white.
    EXPECT_EQ(Picture().pixel(320, 180), qRgba(255, 255, 255, 255));
    EXPECT_FALSE(driver->Find(QStringLiteral("DimensionSelector"))) << "the dialog went";
    EXPECT_DOUBLE_EQ(Editor()->Zoom(), 1.0);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("DrawQuitButton")));
    // Checked right after the click, with no wait: an unchanged picture must close without asking.
    EXPECT_FALSE(Editor()->IsConfirmationShown()) << "nothing changed: no question";
    ASSERT_TRUE(UserDriver::WaitFor([] {
        return Utilities::ModalManager::instance()->fullScreenModal()->GetState() == Utilities::Modal::State::Closed;
    }));
    auto* library = driver->Root()->findChild<Editor::AssetDisplay*>();
    ASSERT_TRUE(UserDriver::WaitFor([&] { return library->ShownTiles(false).size() == 1; }));

    // Opened again from its tile and drawn on, then the window closed: the drawing is saved
    // with the page, not lost.
    Editor::AssetSourceItem* tile = library->ShownTiles(false).front();
    driver->ClickWidget(tile);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("AssetEditButton")));
    ASSERT_TRUE(UserDriver::WaitFor([&] {
        return Utilities::ModalManager::instance()->fullScreenModal()->GetState() == Utilities::Modal::State::Open;
    }));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ToolPen")));
    Editor()->ToolPanel()->SizeSlider()->Slider()->setValue(9); // the size slider, as dragged
    // A single tap, no drag: the pen must leave a dot where it is pressed, and the check on the
    // file at the end reads that same pixel.
    TapOnCanvas({100, 100});
    // Closing the window proves something only if there is an unsaved change, so this is made sure
    // of first.
    ASSERT_TRUE(Editor()->IsChanged());
    // The path is worked out before the window closes, so nothing after that depends on the tile.
    const QString file = store->LocalPath() + QLatin1Char('/') + store->FindLocalAsset(tile->sourceId)->sourceAdress;
    // The file is read on the very next line with no wait, so the save has to be finished by the
    // time close() returns.
    one->close();
    EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_ARGB32).pixel(100, 100), qRgba(0, 0, 0, 255));
}

// In French, every button and text of the editor and of its question fits where it is drawn.
TEST_F(DrawingSceneTest, TheEditorAndItsQuestionFitInFrench)
{
    ASSERT_NO_FATAL_FAILURE(Start(GameManager::Language::FRENCH));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("EmptyEditorStateClose")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("SideTabLibrary")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("AssetNewButton")));
    // Confirmed without typing, so the dialog's own starting values must be acceptable.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("NewPictureConfirm")));
    ASSERT_TRUE(UserDriver::WaitFor([&] {
        return Utilities::ModalManager::instance()->fullScreenModal() &&
               Utilities::ModalManager::instance()->fullScreenModal()->GetState() == Utilities::Modal::State::Open;
    }));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ToolPen")));
    Editor()->ToolPanel()->SizeSlider()->Slider()->setValue(20); // the size slider, as dragged
    // Changes the picture, without which leaving would not bring up the question to be measured.
    DragOnCanvas({100, 100}, {500, 300});
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("DrawQuitButton")));
    ASSERT_TRUE(driver->WaitFor(QStringLiteral("DrawQuitConfirmation")));
    Shot(QStringLiteral("drawing_scene_quit_question_fr.png"));
    // A button's size hint is the room its text and frame ask for: one that asks for 130 pixels
    // but is given 120 fails. Both widths are in the button's own units, so the canvas's scale
    // does not matter. Hidden buttons are skipped, as they may not have been laid out.
    for (QPushButton* button : Editor()->findChildren<QPushButton*>())
        if (button->isVisible())
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->objectName().toStdString() << " "
                                                                   << button->text().toStdString();
    // Cancelling must only take the question away and keep the picture open.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("DrawQuitCancelButton")));
    EXPECT_TRUE(Editor()->Editor().IsOpen());
}

} // namespace
