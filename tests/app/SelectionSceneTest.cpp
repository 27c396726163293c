#include "app/RunningScene.h"
#include "content/AssetItem.h"
#include "content/CaseContent.h"
#include "content/ItemOutline.h"
#include "content/ItemOutlineManager.h"
#include "layout/editor/CaseSelector.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageObject.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "platform/ScriptedFilePicker.h"
#include "support/Screenshot.h"
#include "ui/LoadingManager.h"
#include "ui/ModalManager.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::AssetItem;
using Editor::Disposition::PageEditor;
using Editor::Disposition::WCase;
using Editor::Global::EditorManager;
using Serialization::ProjectData;

namespace {

// The running application in a window smaller than the canvas (so every click goes through the
// scaled canvas), with a one-page project of a wide panel over two, and a picture imported
// into the top panel.
class SelectionSceneTest : public RunningScene {
protected:
    void SetUp() override
    {
        RunningScene::SetUp();
        ASSERT_TRUE(StartScene(GameManager::Language::ENGLISH, QStringLiteral("PE_import_picture"), QSize(1024, 576)));
        ASSERT_TRUE(ChooseProfile());
        ASSERT_TRUE(OpenProject(StoreProject(ProjectData::Format::COMIC_STRIP, ProjectData::ProjectType::SHORT,
                                             {EditorWorkspace::RowsPage({1, 2})})));
        // A project without pictures opens under the empty-page hint, which takes the taps.
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("EmptyEditorStateClose")));

        // The top panel, tapped, is where the imported picture goes.
        Tap(Centre(Panel(0)));
        ASSERT_EQ(Focused(), Panel(0));
        QImage image(300, 160, QImage::Format_ARGB32);
        image.fill(QColor(40, 120, 200));
        QPainter(&image).fillRect(0, 0, 150, 160, QColor(220, 60, 30));
        const QString file = files.filePath(QStringLiteral("hero.png"));
        ASSERT_TRUE(image.save(file, "PNG"));
        picker.QueueAnswer(file);
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("ImportPictureButton")));
        ASSERT_TRUE(UserDriver::WaitFor([&] { return Panel(0)->Content()->AssetList().size() == 1; }));
        ASSERT_TRUE(UserDriver::WaitFor([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }));
    }

    static AssetItem* Hero() { return Panel(0)->Content()->AssetList().front(); }
    static Editor::Interfaces::IDefaultItem* Focused() { return EditorManager::Instance()->GetCurrentObject(); }
    static Utilities::ItemOutline* Outline() { return Utilities::ItemOutlineManager::Instance()->Outline(); }

    QTemporaryDir files;
    Platform::ScriptedFilePicker picker;
};

// A user selects panels and the picture by clicking them, cycles between the picture and its
// panel with quick clicks, and a click behind an alert changes nothing.
TEST_F(SelectionSceneTest, ClicksSelectPanelsAndPicturesAndCycleThroughTheStack)
{
    EXPECT_EQ(Focused(), static_cast<Editor::Interfaces::IDefaultItem*>(Hero())) << "the imported picture is selected";
    ASSERT_GT(Utilities::CaseSelector::SelectionEnable, 0);

    Tap(Centre(Panel(2)));
    EXPECT_EQ(Focused(), static_cast<Editor::Interfaces::IDefaultItem*>(Panel(2)));
    EXPECT_GT(Panel(2)->SelectionTint().alpha(), 0) << "a selected panel is tinted";
    UserDriver::Frames(1);
    EXPECT_FALSE(Outline()->IsShown()) << "the picture's outline went with its selection";

    const QPointF onHero = Hero()->mapToScene(QPointF(0, 0));
    Tap(onHero);
    EXPECT_EQ(Focused(), static_cast<Editor::Interfaces::IDefaultItem*>(Hero()));
    EXPECT_EQ(Panel(2)->SelectionTint().alpha(), 0);
    UserDriver::Frames(1);
    EXPECT_TRUE(Outline()->IsShown());
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-selection-picture.png"));

    // Quick clicks at the same place go down the stack: the panel, then the picture again.
    Tap(onHero, 0);
    EXPECT_EQ(Focused(), static_cast<Editor::Interfaces::IDefaultItem*>(Panel(0)));
    Tap(onHero, 0);
    EXPECT_EQ(Focused(), static_cast<Editor::Interfaces::IDefaultItem*>(Hero()));
    // After a pause, a click on the selected picture (on its outline) deselects it.
    Tap(onHero);
    EXPECT_NE(Focused(), static_cast<Editor::Interfaces::IDefaultItem*>(Hero()));
    EXPECT_EQ(Focused(), static_cast<Editor::Interfaces::IDefaultItem*>(PageEditor::Instance()->Renderer()->Page()))
        << "the focus falls back to the page";
    UserDriver::Frames(1);
    EXPECT_FALSE(Outline()->IsShown());

    // An alert covers the page: a click there is behind it.
    Utilities::ModalManager::Alert({}, QStringLiteral("Title"), QStringLiteral("Text"), QStringLiteral("OK"));
    UserDriver::Frames(60);
    Tap(Centre(Panel(1)));
    EXPECT_EQ(Focused(), static_cast<Editor::Interfaces::IDefaultItem*>(PageEditor::Instance()->Renderer()->Page()));
    Utilities::ModalManager::DissMissModal();
    UserDriver::Frames(60);
    Tap(Centre(Panel(1)));
    EXPECT_EQ(Focused(), static_cast<Editor::Interfaces::IDefaultItem*>(Panel(1)));
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-selection-panel.png"));
}

} // namespace
