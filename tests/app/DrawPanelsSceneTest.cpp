#include "app/RunningScene.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "app/UserDriver.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "drawing/panels/BrushPreviewOverlay.h"
#include "drawing/panels/ColorPickerDraw.h"
#include "drawing/panels/DrawToolPanel.h"
#include "drawing/panels/ToolSlider.h"
#include "drawing/screen/AssetEditorManager.h"
#include "drawing/screen/CanvasView.h"
#include "layout/EditorWorkspace.h"
#include "layout/editor/PageEditor.h"
#include "ui/LoadingManager.h"
#include "ui/ModalManager.h"

#include <QScrollArea>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Drawings::AssetEditorManager;
using Editor::Disposition::PageEditor;
using Serialization::ProjectData;

namespace {

// The drawing editor's tool column and brush preview in the running application, reached
// through the scaled canvas: the window's pointer lands on widgets shown through a proxy.
class DrawPanelsSceneTest : public RunningScene {
protected:
    void SetUp() override
    {
        RunningScene::SetUp();
        ASSERT_TRUE(StartScene(GameManager::Language::ENGLISH, QStringLiteral("DR_tool_pen"), QSize(1366, 768)));
        ASSERT_TRUE(ChooseProfile());
        ASSERT_TRUE(OpenProject(StoreProject(ProjectData::Format::COMIC_STRIP, ProjectData::ProjectType::SHORT,
                                             {EditorWorkspace::RowsPage({1})})));
        // A new blank picture opens the editor.
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("EmptyEditorStateClose")));
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("SideTabLibrary")));
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("AssetNewButton")));
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("NewPictureConfirm")));
        ASSERT_TRUE(UserDriver::WaitFor([] {
            auto* host = Utilities::ModalManager::instance()->fullScreenModal();
            return host && host->GetState() == Utilities::Modal::State::Open && Editor()->isVisible();
        }));
        UserDriver::Frames(5);
    }

    static AssetEditorManager* Editor() { return AssetEditorManager::Instance(); }
    // The window point over the picture's pixel (x, y), counted top-down.
    QPoint OverPicture(int x, int y) const
    {
        const double z = Editor()->Zoom();
        const QPointF local((x + 0.5) * z, (y + 0.5) * z);
        const QPointF onRoot = Editor()->Canvas()->mapTo(driver->Root(), local);
        return driver->Canvas()->mapFromScene(driver->Root()->graphicsProxyWidget()->mapToScene(onRoot));
    }
    QPointF InScrollViewport(int x, int y) const
    {
        const double z = Editor()->Zoom();
        return Editor()->Canvas()->mapTo(Editor()->Scroll()->viewport(), QPointF((x + 0.5) * z, (y + 0.5) * z));
    }

};

TEST_F(DrawPanelsSceneTest, TheOutlineFollowsTheWindowPointerAndThePickerClosesOnATapOnThePicture)
{
    auto* overlay = Editor()->findChild<Drawings::BrushPreviewOverlay*>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ToolPen")));
    Editor()->ToolPanel()->SizeSlider()->Slider()->setValue(20); // the size slider, as dragged

    // Hovering over the picture: the outline sits under the pointer at the editor's zoom, and
    // the pen's cursor (none) is taken on entering.
    QWidget* window = driver->Canvas()->viewport();
    QTest::mouseMove(window, OverPicture(60, 40));
    QTest::mouseMove(window, OverPicture(80, 50));
    QCoreApplication::processEvents();
    ASSERT_TRUE(overlay->Pointer().has_value());
    EXPECT_NEAR(overlay->Pointer()->x(), InScrollViewport(80, 50).x(), 1.5);
    EXPECT_NEAR(overlay->Pointer()->y(), InScrollViewport(80, 50).y(), 1.5);
    ASSERT_TRUE(overlay->ShownOutline().has_value());
    EXPECT_NEAR(overlay->ShownOutline()->rect.width(), 20 * Editor()->Zoom(), 1e-9);
    EXPECT_EQ(Editor()->Scroll()->viewport()->cursor().shape(), Qt::BlankCursor);

    // The picker opens from the colour button and stays open over the frames that follow.
    auto* pickerButton = Editor()->ToolPanel()->PickerButton();
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ColorPickerDraw")));
    UserDriver::Frames(3);
    ASSERT_TRUE(pickerButton->IsDisplayed());
    // A pick inside it keeps it open and takes the colour.
    const QColor before = Editor()->ToolPanel()->PickerButton()->Color();
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("DrawColorPicker")));
    UserDriver::Frames(3);
    EXPECT_TRUE(pickerButton->IsDisplayed());
    EXPECT_NE(pickerButton->Color(), before);

    // A tap on the picture closes it in its frame (and the pen draws there).
    const QPoint dot = OverPicture(120, 90);
    QTest::mouseMove(window, dot);
    QTest::mouseClick(window, Qt::LeftButton, {}, dot);
    UserDriver::Frames(2);
    EXPECT_FALSE(pickerButton->IsDisplayed());
    EXPECT_NE(Editor()->Editor().SourceTexture().pixel(120, 90), qRgba(255, 255, 255, 255));
}

} // namespace
