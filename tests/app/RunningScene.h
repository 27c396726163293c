#pragma once

#include "app/ReferenceCanvas.h"
#include "app/SceneFixture.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "app/UserDriver.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/serialization/BinaryFormatter.h"
#include "layout/EditorWorkspace.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageEditorScreen.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "navigation/StateElementAdapter.h"
#include "ui/LoadingManager.h"

#include <QDir>
#include <QGraphicsProxyWidget>
#include <QSize>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace VEXO::Testing {

// Scenes 0 and 1 running in a test's data folder, shown, with a driver for clicks and keys through
// the scaled canvas, and the page editor's screen once a project is open. Torn down screens
// first, then the managers.
class RunningScene : public SceneFixture {
protected:
    using PageData = Serialization::PageData;
    using ProjectData = Serialization::ProjectData;

    // Starts both scenes in `language` and shows the window (at `window`, when given) once the
    // table holding `readyKey` has loaded.
    bool StartScene(GameManager::Language language, const QString& readyKey, QSize window = {})
    {
        zero = std::make_unique<App::SceneZero>(App::StartOptions{});
        one = std::make_unique<App::SceneOne>();
        driver = std::make_unique<UserDriver>(*one);
        GameManager::Instance()->SetLanguage(language);
        if (!Until([&] { return !GameManager::GetTextForKey(readyKey).isEmpty(); }, 50))
            return false;
        if (window.isValid())
            one->resize(window);
        one->show();
        return true;
    }
    // The screens and managers gone, as when the application quits (the data folder stays).
    void StopScene()
    {
        screen = nullptr;
        driver.reset();
        one.reset();
        zero.reset();
        QCoreApplication::processEvents();
    }
    // Makes the profile `name` (default picture) the active one, creating it when it is new.
    static bool ChooseProfile(const QString& name = QStringLiteral("Ana"))
    {
        auto* users = Navigation::UserManager::Instance();
        Serialization::UserData user;
        user.name = name;
        if (!QDir(users->UsersPath() + QLatin1Char('/') + name).exists() && !users->NewUser(user))
            return false;
        users->SelectUser(user);
        return true;
    }
    static bool WaitForOverlay()
    {
        return UserDriver::WaitFor([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); });
    }

    // Writes a project of `pages` (opened at page editing) into the active profile; its id.
    static QString StoreProject(ProjectData::Format format, ProjectData::ProjectType type,
                                const std::vector<std::shared_ptr<PageData>>& pages)
    {
        return EditorWorkspace::Store(*Navigation::ProjectManager::Instance(), format, type, pages,
                                      Editor::Disposition::PageEditor::EDITION_PAGE)
            ->id;
    }
    // Opens the stored project `id` from the project store and its first page in the editor (a
    // page list project's page as its list opens it), and waits for the editor's screen.
    ::testing::AssertionResult OpenProject(const QString& id)
    {
        using Editor::Disposition::PageEditor;
        auto* projects = Navigation::ProjectManager::Instance();
        if (!projects->UpdateAvailableProjects())
            return ::testing::AssertionFailure() << "the project list cannot be read";
        std::shared_ptr<ProjectData> listed;
        for (const auto& p : projects->AvailableProjects())
            if (p->id == id)
                listed = p;
        if (!listed)
            return ::testing::AssertionFailure() << "project " << id.toStdString() << " is not listed";
        bool opened = false;
        projects->OpenExistingProject(listed, [&](Result r) { opened = bool(r); });
        if (!Until([&] { return opened && projects->ActiveProject() && projects->ActiveProject()->pages; }, 400))
            return ::testing::AssertionFailure() << "the project did not open";
        auto* editor = PageEditor::Instance();
        if (editor->CurrentState() == PageEditor::EditorState::HOME && !projects->ActiveProject()->pages->empty())
            editor->SelectPage(projects->ActiveProject()->pages->front());
        if (!Until([&] { return editor->CurrentState() == PageEditor::EditorState::PAGE; }, 400))
            return ::testing::AssertionFailure() << "no page open";
        screen = one->PageLayer()->findChild<Editor::Disposition::PageEditorScreen*>();
        if (!screen)
            return ::testing::AssertionFailure() << "no page editor screen";
        if (!Until([&] { return Navigation::StateElementAdapter::IsShown(screen); }, 400))
            return ::testing::AssertionFailure() << "the page editor is not shown";
        if (!Until([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }, 400))
            return ::testing::AssertionFailure() << "the loading overlay stays";
        return ::testing::AssertionSuccess();
    }
    // The editor's screen, once a page is open in it.
    Editor::Disposition::PageEditorScreen* FindEditorScreen()
    {
        screen = one->PageLayer()->findChild<Editor::Disposition::PageEditorScreen*>();
        return screen;
    }

    static Editor::Disposition::PageEditor* Editor() { return Editor::Disposition::PageEditor::Instance(); }
    // Panel i of the open page, in the renderer's order.
    static Editor::Disposition::WCase* Panel(int i) { return Editor()->Renderer()->Cases().at(std::size_t(i)); }
    // The middle of a panel's content, in scene units.
    static QPointF Centre(Editor::Disposition::WCase* c) { return c->mapToScene(c->ContentRect().center()); }
    // The window's viewport, which takes the mouse for the whole scaled canvas.
    QWidget* Viewport() const { return driver->Canvas()->viewport(); }

    // Window pixels over a scene point of the page, and back (exact, not rounded on the way).
    QPoint ToWindow(QPointF scenePoint) const
    {
        auto* view = screen->View();
        const QPointF onRoot = view->viewport()->mapTo(driver->Root(), view->viewportTransform().map(scenePoint));
        return driver->Canvas()->mapFromScene(driver->Root()->graphicsProxyWidget()->mapToScene(onRoot));
    }
    QPointF ToScene(QPoint windowPoint) const
    {
        auto* view = screen->View();
        const QPointF onRoot = driver->Root()->graphicsProxyWidget()->mapFromScene(driver->Canvas()->mapToScene(windowPoint));
        return view->viewportTransform().inverted().map(view->viewport()->mapFrom(driver->Root(), onRoot));
    }

    // A click at a window point, `pause` frames after the last one (24 frames start a new tap
    // sequence; a quick second tap is within 0.3 s), then two frames for the selection to see it.
    void Click(QPoint at, int pause = 24)
    {
        UserDriver::Frames(pause);
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        UserDriver::Frames(2);
    }
    // A click on a scene point of the page.
    void Tap(QPointF scenePoint, int pause = 24) { Click(ToWindow(scenePoint), pause); }
    // A mouse drag through the canvas, a few frames at each point, as a hand moves.
    void Drag(QPoint from, const std::vector<QPoint>& path)
    {
        UserDriver::Frames(24);
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, from);
        UserDriver::Frames(2);
        for (QPoint p : path) {
            QTest::mouseMove(Viewport(), p);
            UserDriver::Frames(2);
        }
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, path.empty() ? from : path.back());
        UserDriver::Frames(3);
    }
    // Ctrl + key on the keyboard (Z undo, Y redo, S save), and the frames its action takes.
    void Chord(Qt::Key key)
    {
        driver->Press(key, Qt::ControlModifier);
        UserDriver::Frames(3);
    }

    // The open page as its file would hold it.
    static QByteArray PageBytes()
    {
        QByteArray bytes;
        EXPECT_TRUE(Serialization::BinaryFormatter::Serialize(*Editor()->Renderer()->GetPageData(), bytes));
        return bytes;
    }

    void TearDown() override
    {
        StopScene();
        SceneFixture::TearDown();
    }

    std::unique_ptr<App::SceneZero> zero;
    std::unique_ptr<App::SceneOne> one;
    std::unique_ptr<UserDriver> driver;
    Editor::Disposition::PageEditorScreen* screen = nullptr;
};

} // namespace VEXO::Testing
