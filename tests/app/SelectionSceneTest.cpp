#include "app/SceneFixture.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "app/UserDriver.h"
#include "content/AssetItem.h"
#include "content/CaseContent.h"
#include "content/ItemOutline.h"
#include "content/ItemOutlineManager.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "layout/EditorWorkspace.h"
#include "layout/editor/CaseSelector.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageEditorScreen.h"
#include "layout/editor/PageObject.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "navigation/StateElementAdapter.h"
#include "platform/ScriptedFilePicker.h"
#include "support/Screenshot.h"
#include "ui/LoadingManager.h"
#include "ui/ModalManager.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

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
class SelectionSceneTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        zero = std::make_unique<App::SceneZero>(App::StartOptions{});
        one = std::make_unique<App::SceneOne>();
        driver = std::make_unique<UserDriver>(*one);
        GameManager::Instance()->SetLanguage(GameManager::Language::ENGLISH);
        ASSERT_TRUE(Until([] { return !GameManager::GetTextForKey(QStringLiteral("PE_import_picture")).isEmpty(); }, 50));
        Serialization::UserData user;
        user.name = QStringLiteral("Ana");
        ASSERT_TRUE(Navigation::UserManager::Instance()->NewUser(user));
        Navigation::UserManager::Instance()->SelectUser(user);
        auto* projects = Navigation::ProjectManager::Instance();
        const auto project = EditorWorkspace::Store(*projects, ProjectData::Format::COMIC_STRIP, ProjectData::ProjectType::SHORT,
                                                    {EditorWorkspace::RowsPage({1, 2})}, PageEditor::EDITION_PAGE);
        ASSERT_TRUE(projects->UpdateAvailableProjects());
        std::shared_ptr<ProjectData> listed;
        for (const auto& p : projects->AvailableProjects())
            if (p->id == project->id)
                listed = p;
        ASSERT_TRUE(listed);
        one->resize(1024, 576);
        one->show();
        bool opened = false;
        projects->OpenExistingProject(listed, [&](Result r) { opened = bool(r); });
        ASSERT_TRUE(Until([&] { return opened && PageEditor::Instance()->CurrentState() != PageEditor::EditorState::HOME; }, 400));
        screen = one->PageLayer()->findChild<Editor::Disposition::PageEditorScreen*>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(Until([&] { return Navigation::StateElementAdapter::IsShown(screen); }, 400));
        ASSERT_TRUE(Until([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }, 400));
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
    void TearDown() override
    {
        driver.reset();
        one.reset();
        zero.reset();
        QCoreApplication::processEvents();
        SceneFixture::TearDown();
    }

    static WCase* Panel(int i) { return PageEditor::Instance()->Renderer()->Cases().at(std::size_t(i)); }
    static AssetItem* Hero() { return Panel(0)->Content()->AssetList().front(); }
    static Editor::Interfaces::IDefaultItem* Focused() { return EditorManager::Instance()->GetCurrentObject(); }
    static QPointF Centre(WCase* c) { return c->mapToScene(c->ContentRect().center()); }
    static Utilities::ItemOutline* Outline() { return Utilities::ItemOutlineManager::Instance()->Outline(); }

    // A click through the scaled canvas on a scene point of the page, `pause` frames after the
    // last one (a quick second tap is within 0.3 s), then two frames for the selection to see it.
    void Tap(QPointF scenePoint, int pause = 24)
    {
        UserDriver::Frames(pause);
        auto* view = screen->View();
        const QPoint onRoot = view->viewport()->mapTo(driver->Root(), view->mapFromScene(scenePoint));
        const QPoint at = driver->Canvas()->mapFromScene(driver->Root()->graphicsProxyWidget()->mapToScene(QPointF(onRoot)));
        QTest::mouseClick(driver->Canvas()->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        UserDriver::Frames(2);
    }

    QTemporaryDir files;
    Platform::ScriptedFilePicker picker;
    std::unique_ptr<App::SceneZero> zero;
    std::unique_ptr<App::SceneOne> one;
    std::unique_ptr<UserDriver> driver;
    Editor::Disposition::PageEditorScreen* screen = nullptr;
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
