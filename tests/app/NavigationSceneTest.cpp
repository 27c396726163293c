#include "app/RunningScene.h"
#include "core/ProjectManager.h"
#include "export/ExportManager.h"
#include "layout/EditorWorkspace.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/EmptyEditorState.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageEditorScreen.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/StateManager.h"
#include "support/Screenshot.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::Disposition::PageEditor;
using Editor::Disposition::WCase;
using Utilities::Export::ExportManager;
using Serialization::ProjectData;

namespace {

// The running application on a project of three pages: the user meets the empty-page hint,
// zooms onto a panel and back, zooms the page, steps through every panel of every page with
// the keys and through the pages with the navigation buttons, which save each page left.
class NavigationSceneTest : public RunningScene {
protected:
    void SetUp() override
    {
        RunningScene::SetUp();
        ASSERT_TRUE(StartScene(GameManager::Language::ENGLISH, QStringLiteral("PE_nav_next_page")));
        ASSERT_TRUE(ChooseProfile());
        ASSERT_TRUE(WaitForOverlay());
        auto* projects = Navigation::ProjectManager::Instance();
        pages = {EditorWorkspace::RowsPage({2, 1}), EditorWorkspace::RowsPage({1, 3}), EditorWorkspace::RowsPage({2})};
        for (std::size_t i = 0; i < pages.size(); ++i)
            pages[i]->pageNumber = int(i) + 1;
        const QString id = EditorWorkspace::Store(*projects, ProjectData::Format::WAFFLE, ProjectData::ProjectType::LONG,
                                                  pages, PageEditor::EDITION_PAGE)
                               ->id;
        ASSERT_TRUE(projects->UpdateAvailableProjects());
        for (const auto& p : projects->AvailableProjects())
            if (p->id == id)
                project = p;
        ASSERT_TRUE(project);
        bool opened = false;
        projects->OpenExistingProject(project, [&](Result r) { opened = bool(r); });
        // A project of several pages opens on its project view; its first page is opened as the
        // page list opens it.
        ASSERT_TRUE(UserDriver::WaitFor([&] { return opened && Editor()->CurrentStyle() == PageEditor::EditorStyle::MULTI_PAGE; }));
        ASSERT_TRUE(WaitForOverlay());
        if (Editor()->CurrentState() != PageEditor::EditorState::PAGE)
            Editor()->SelectPage(project->pages->front());
        ASSERT_EQ(Editor()->CurrentState(), PageEditor::EditorState::PAGE);
        screen = one->PageLayer()->findChild<Editor::Disposition::PageEditorScreen*>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(UserDriver::WaitFor([&] { return Navigation::StateElementAdapter::IsShown(screen); }));
        ASSERT_TRUE(WaitForOverlay());
    }
    static PageEditor* Editor() { return PageEditor::Instance(); }
    static Editor::Disposition::PageRenderer* Renderer() { return Editor()->Renderer(); }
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
    void Key(Qt::Key key)
    {
        driver->Press(key);
        UserDriver::Frames(20); // the key's action, then the 0.2 s transition
    }
    // The focused case's centre against the middle of the editor's viewport, in pixels.
    QPointF OffCentre() const
    {
        auto* view = screen->View();
        WCase* c = Editor()->FocusedCase();
        return view->mapFromScene(c->mapToScene(QPointF())) - QRectF(view->viewport()->rect()).center();
    }
    int PlaceOfOpenPage() const
    {
        for (std::size_t i = 0; i < project->pages->size(); ++i)
            if ((*project->pages)[i] == Editor()->CurrentPage())
                return int(i);
        return -1;
    }
    QString Shot(const QString& name)
    {
        QCoreApplication::processEvents();
        const QImage image = one->grab().toImage();
        const QString kept = KeepScreenshot(image, name);
        if (kept.isEmpty())
            image.save(shots.filePath(name));
        return kept;
    }

    std::vector<std::shared_ptr<Serialization::PageData>> pages;
    std::shared_ptr<ProjectData> project;
    QTemporaryDir shots;
};

TEST_F(NavigationSceneTest, ZoomStepThroughEveryPanelAndPage)
{
    // A project without pictures offers the hint over its page; the arrows do nothing under it.
    ASSERT_TRUE(driver->Shows(QStringLiteral("EmptyEditorState")));
    Shot(QStringLiteral("vexo-empty-page-hint.png"));
    Key(Qt::Key_Right);
    EXPECT_EQ(Editor()->FocusedCase(), nullptr);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("EmptyEditorStateClose")));
    EXPECT_FALSE(screen->Hint()->Shown());

    // Onto a panel with the button and back to the whole page.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("NavNextCaseButton")));
    UserDriver::Frames(20);
    ASSERT_NE(Editor()->FocusedCase(), nullptr);
    EXPECT_EQ(Editor()->CurrentState(), PageEditor::EditorState::CASE);
    EXPECT_GT(PageEditor::PageRenderZoom(), 1.2f);
    EXPECT_LT(OffCentre().manhattanLength(), 2.0);
    Shot(QStringLiteral("vexo-case-zoom.png"));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("NavPageViewButton")));
    UserDriver::Frames(20);
    EXPECT_EQ(Editor()->CurrentState(), PageEditor::EditorState::PAGE);
    EXPECT_FLOAT_EQ(PageEditor::PageRenderZoom(), 1.f);

    // The page zoom, by quarter steps.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ZoomInButton")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ZoomInButton")));
    EXPECT_FLOAT_EQ(PageEditor::Zoom(), 1.5f);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ZoomOutButton")));
    EXPECT_FLOAT_EQ(PageEditor::Zoom(), 1.25f);
    EXPECT_FLOAT_EQ(float(screen->View()->transform().m11()), 1.25f);

    // Every panel of every page with the arrow keys, then the next page with its button; the
    // pages wrap round to the first.
    const std::size_t panels[] = {3, 4, 2};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(PlaceOfOpenPage(), round);
        EXPECT_FLOAT_EQ(PageEditor::Zoom(), round == 0 ? 1.25f : 1.f) << "opening a page resets the zoom";
        const std::vector<QUuid> ordered = Renderer()->GetGraph()->GetOrderedCase();
        ASSERT_EQ(ordered.size(), panels[round]);
        Key(Qt::Key_Left); // no focus: the first panel
        std::vector<QUuid> seen{Editor()->FocusedCase()->id};
        for (std::size_t i = 1; i < ordered.size() + 1; ++i) {
            Key(i % 2 ? Qt::Key_Right : Qt::Key_Down);
            ASSERT_NE(Editor()->FocusedCase(), nullptr);
            EXPECT_LT(OffCentre().manhattanLength(), 2.0);
            seen.push_back(Editor()->FocusedCase()->id);
        }
        std::vector<QUuid> expected = ordered;
        expected.push_back(ordered.back()); // the last panel stays
        EXPECT_EQ(seen, expected);
        Key(Qt::Key_Escape);
        EXPECT_EQ(Editor()->CurrentState(), PageEditor::EditorState::PAGE);
        EXPECT_FLOAT_EQ(PageEditor::PageRenderZoom(), 1.f);

        const QUuid left = Editor()->CurrentPage()->id;
        Renderer()->Cases().front()->SetColor(QColor(40 * round, 90, 200));
        QFile::remove(ExportManager::ThumbnailPath(left));
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("NavNextPageButton")));
        // The page left was saved, with its thumbnail.
        EXPECT_EQ((*project->pages)[std::size_t(round)]->frames->front()->backgroundColor->GetColor(),
                  QColor(40 * round, 90, 200));
        EXPECT_TRUE(FramesUntil([&] { return QFileInfo::exists(ExportManager::ThumbnailPath(left)); }));
    }
    EXPECT_EQ(PlaceOfOpenPage(), 0);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("NavPreviousPageButton")));
    EXPECT_EQ(PlaceOfOpenPage(), 2);
    for (std::size_t i = 0; i < project->pages->size(); ++i)
        EXPECT_TRUE(QFileInfo::exists(Navigation::ProjectManager::Instance()->ActiveProjectPath() + QStringLiteral("/Pages/") +
                                      (*project->pages)[i]->id.toString(QUuid::WithoutBraces) + QStringLiteral(".vexo")));
    ASSERT_TRUE(FramesUntil([] { return ExportManager::Instance()->QueuedWriters() == 0; }));
}

} // namespace
