#include "app/RunningScene.h"
#include "core/ProjectManager.h"
#include "core/serialization/SerialisationManager.h"
#include "export/ExportManager.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "navigation/StateManager.h"
#include "support/Screenshot.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QSlider>
#include <QThread>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::Disposition::PageEditor;
using Utilities::Export::ExportManager;
using Format = Serialization::ProjectData::Format;
using Type = Serialization::ProjectData::ProjectType;
using FlowStep = Navigation::StateManager::ProjectCreationStep;

namespace {

// The running application: a project made through the creation pages gets the pages the
// generator makes for its format, with thumbnails written by the export rig, and a saved page
// gets a fresh thumbnail.
class GeneratedPagesSceneTest : public RunningScene {
protected:
    void SetUp() override
    {
        RunningScene::SetUp();
        ASSERT_TRUE(StartScene(GameManager::Language::ENGLISH, QStringLiteral("CP_open_editor")));
        ASSERT_TRUE(ChooseProfile());
        ASSERT_TRUE(WaitForOverlay());
    }
    static Navigation::ProjectManager* Projects() { return Navigation::ProjectManager::Instance(); }
    static FlowStep Current() { return Navigation::StateManager::Instance()->CurrentAnnouncedStep(); }
    // Writer threads take real time: frames are stepped until `done`, five seconds at most.
    static bool FramesUntil(const std::function<bool()>& done)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 5000) {
            UserDriver::Frames(1);
            QThread::yieldCurrentThread();
        }
        return done();
    }
    void NextUntil(FlowStep step)
    {
        for (int i = 0; i < 6 && Current() != step; ++i)
            ASSERT_TRUE(driver->ClickObject(QStringLiteral("FooterNext")));
        ASSERT_EQ(Current(), step);
    }
    void ChooseFormat(Format format)
    {
        const char* names[] = {"NONE", "MEME", "COMIC_STRIP", "YON_KOMA", "INFINITE_SCROLLER", "BD_STRIP", "WAFFLE",
                               "PORTRAIT_STRIP", "FREE", "PORTRAIT"};
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("FormatItem_") + QLatin1String(names[int(format)])));
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("FormatDialogChoose")));
    }
    void NewProject(Type type)
    {
        ASSERT_TRUE(Projects()->CreateNewProject(QStringLiteral("Generated"), Format::NONE));
        Projects()->SetNewProjectType(type);
        ASSERT_TRUE(Projects()->CreateProject());
    }
    void OpenEditor()
    {
        NextUntil(FlowStep::VALIDATION);
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("ValidationOpenEditor")));
        ASSERT_TRUE(UserDriver::WaitFor([] {
            return PageEditor::Instance()->CurrentState() == PageEditor::EditorState::PAGE
                   && !Utilities::LoadingManager::Instance()->BlocksInput();
        }));
    }
};

TEST_F(GeneratedPagesSceneTest, ANewStripGetsItsThreePanelsAndItsThumbnail)
{
    NewProject(Type::SHORT);
    ChooseFormat(Format::COMIC_STRIP);
    OpenEditor();
    PageEditor* editor = PageEditor::Instance();
    auto page = editor->CurrentPage();
    ASSERT_TRUE(page);
    // The generator's comic strip: H x H/3 with three cases side by side.
    EXPECT_FLOAT_EQ(page->width, 800);
    EXPECT_NEAR(page->height, 800 / 3.0, 0.01);
    EXPECT_EQ(editor->Renderer()->Cases().size(), 3u);
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-generated-strip.png"));

    const QString thumbnail = ExportManager::ThumbnailPath(page->id);
    ASSERT_TRUE(FramesUntil([&] { return QFileInfo::exists(thumbnail); })) << thumbnail.toStdString();
    ASSERT_TRUE(FramesUntil([] { return ExportManager::Instance()->QueuedWriters() == 0; }));
    EXPECT_EQ(QImage(thumbnail).size(), QSize(200, 67));

    // The user paints the middle panel and saves: the thumbnail shows it.
    editor->Renderer()->Cases()[1]->SetColor(QColor(0, 160, 90));
    ASSERT_TRUE(editor->Save());
    ASSERT_TRUE(FramesUntil([&] {
        const QImage shot(thumbnail);
        return !shot.isNull() && shot.pixelColor(100, 33) == QColor(0, 160, 90);
    }));
    // The editor still shows its page, at the zoom it had.
    EXPECT_EQ(editor->CurrentPage(), page);
    EXPECT_EQ(editor->Renderer()->Cases().size(), 3u);
}

TEST_F(GeneratedPagesSceneTest, AnEndlessProjectStartsWithOneRowOfItsPanelSize)
{
    NewProject(Type::LONG);
    NextUntil(FlowStep::ANY_FORMAT);
    ChooseFormat(Format::INFINITE_SCROLLER);
    NextUntil(FlowStep::COMPOSING);
    auto* slider = driver->Find<QSlider>(QStringLiteral("CaseSizeSlider"));
    ASSERT_NE(slider, nullptr);
    slider->setValue(1000);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("CaseSizeConfirm")));
    OpenEditor();
    PageEditor* editor = PageEditor::Instance();
    auto page = editor->CurrentPage();
    ASSERT_TRUE(page);
    // The default script has one panel: a vertical strip as wide as the chosen panel size.
    ASSERT_TRUE(Projects()->ActiveProject()->isOrientationVertical);
    EXPECT_FLOAT_EQ(page->width, 777);
    EXPECT_FLOAT_EQ(page->height, 650);
    EXPECT_EQ(editor->Renderer()->Cases().size(), 1u);
    // A new row takes the generator's row size.
    editor->NewCase();
    EXPECT_EQ(editor->Renderer()->Cases().size(), 2u);
    ASSERT_TRUE(FramesUntil([&] { return QFileInfo::exists(ExportManager::ThumbnailPath(page->id)); }));
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-generated-endless.png"));
}

} // namespace
