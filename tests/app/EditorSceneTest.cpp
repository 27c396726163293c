#include "app/SceneFixture.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "core/ActionStack.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "core/ProjectManager.h"
#include "core/SceneManager.h"
#include "core/UserManager.h"
#include "layout/EditorFixture.h"
#include "layout/EditorWorkspace.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/HandleFactory.h"
#include "layout/editor/HandleItem.h"
#include "layout/editor/PageEditorScreen.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/chrome/ChromeLayout.h"
#include "support/Screenshot.h"
#include "ui/LoadingManager.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;

namespace {

class EditorSceneTest : public SceneFixture {};

} // namespace

// The application opens a stored project through the project store and lands in the page
// editor, showing the page with its panels, gutters and (in handle mode) its dividers.
TEST_F(EditorSceneTest, OpeningAProjectShowsItsPageInTheEditor)
{
    App::SceneZero zero(App::StartOptions{});
    App::SceneOne one;
    GameManager::Instance()->SetLanguage(GameManager::Language::ENGLISH);
    ASSERT_TRUE(Until([] { return !GameManager::GetTextForKey(QStringLiteral("PE_handle_mode")).isEmpty(); }, 50));
    auto* users = Navigation::UserManager::Instance();
    auto* projects = Navigation::ProjectManager::Instance();
    ASSERT_TRUE(users && projects);
    Serialization::UserData user;
    user.name = QStringLiteral("Ana");
    user.iconPath = QStringLiteral("");
    ASSERT_TRUE(users->NewUser(user));
    users->SelectUser(user);
    auto stored = EditorWorkspace::Store(*projects, ProjectData::Format::COMIC_STRIP, ProjectData::ProjectType::SHORT,
                                         {EditorWorkspace::RowsPage({1, 2, 3})}, PageEditor::EDITION_PAGE);
    projects->UpdateAvailableProjects();
    std::shared_ptr<ProjectData> listed;
    for (const auto& p : projects->AvailableProjects())
        if (p->id == stored->id)
            listed = p;
    ASSERT_TRUE(listed);

    one.show();
    bool opened = false;
    projects->OpenExistingProject(listed, [&](Result r) { opened = bool(r); });
    PageEditor* editor = PageEditor::Instance();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(
        Until([&] { return opened && editor->CurrentState() == PageEditor::EditorState::PAGE; }, 400));
    EXPECT_EQ(editor->CurrentStyle(), PageEditor::EditorStyle::SINGLE_PAGE);
    ASSERT_EQ(editor->Renderer()->Cases().size(), 6u);

    auto* screen = one.PageLayer()->findChild<Editor::Disposition::PageEditorScreen*>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Until([&] { return Navigation::StateElementAdapter::IsShown(screen); }, 400));
    // The loading overlay of the opening fades out and then lets the pointer through.
    ASSERT_TRUE(Until([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }, 400));
    EXPECT_EQ(screen->size(), Navigation::ChromeLayout::EditorArea().size()); // beside the side bar, under the top bar

    QCoreApplication::processEvents();
    KeepScreenshot(one.grab().toImage(), QStringLiteral("vexo-page-editor-panels.png"));

    QTest::mouseClick(screen->HandleButton(), Qt::LeftButton);
    EXPECT_TRUE(editor->isToggle());
    const auto bars = editor->Renderer()->Handles()->ActiveItems();
    EXPECT_EQ(bars.size(), 2u + 1u + 2u) << "two row lines and the lines inside the rows";
    for (auto* bar : bars)
        EXPECT_TRUE(bar->isVisible());
    QCoreApplication::processEvents();
    // A divider dragged with the pointer through the scaled canvas: one undo step, the line
    // follows the pointer.
    Editor::Disposition::HandleItem* bar = nullptr;
    for (auto* b : bars)
        if (b->Model()->type == HandleType::VERTICAL && b->Model()->left == editor->Renderer()->GetGraph()->root->children[0])
            bar = b;
    ASSERT_NE(bar, nullptr) << "the bar under the first row";
    const float line = bar->Position().y();
    const std::size_t undo = Utilities::ActionStack::Instance()->UndoCount();
    auto* canvas = one.Canvas()->viewport();
    auto* editorView = screen->View();
    // A quarter along the bar, away from the bars that meet it at its middle.
    const QRectF along = bar->boundingRect();
    const QPointF grip = bar->mapToScene(along.center() - QPointF(along.width() / 4, 0));
    const QPoint start = editorView->viewport()->mapTo(one.Canvas()->Root(), editorView->mapFromScene(grip));
    const double scale = one.Canvas()->Scale();
    const QPoint at(int(start.x() * scale), int(start.y() * scale));
    QTest::mousePress(canvas, Qt::LeftButton, {}, at);
    ASSERT_TRUE(bar->IsDragging());
    QTest::mouseMove(canvas, at + QPoint(0, 20));
    QTest::mouseMove(canvas, at + QPoint(0, 40));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at + QPoint(0, 40));
    EXPECT_EQ(Utilities::ActionStack::Instance()->UndoCount(), undo + 1);
    EXPECT_LT(bar->Position().y(), line - 20) << "dragged down the page";

    // A real Escape key press in the middle of a drag rolls the whole drag back: the key goes
    // through the application's keyboard actions, the bar returns, no undo step is recorded,
    // and the release that follows commits nothing.
    const float dragged = bar->Position().y();
    const std::size_t before = Utilities::ActionStack::Instance()->UndoCount();
    const QPointF grip2 = bar->mapToScene(bar->boundingRect().center() - QPointF(bar->boundingRect().width() / 4, 0));
    const QPoint start2 = editorView->viewport()->mapTo(one.Canvas()->Root(), editorView->mapFromScene(grip2));
    const QPoint at2(int(start2.x() * scale), int(start2.y() * scale));
    QTest::mousePress(canvas, Qt::LeftButton, {}, at2);
    ASSERT_TRUE(bar->IsDragging());
    QTest::mouseMove(canvas, at2 + QPoint(0, 20));
    QTest::mouseMove(canvas, at2 + QPoint(0, 40));
    ASSERT_LT(bar->Position().y(), dragged - 20) << "the second drag moved the bar";
    ASSERT_NE(one.windowHandle(), nullptr);
    QTest::keyClick(one.windowHandle(), Qt::Key_Escape); // as the platform delivers it
    ASSERT_TRUE(Until([&] { return !bar->IsDragging(); }, 10)) << "Escape reaches the drag within a frame";
    EXPECT_FLOAT_EQ(bar->Position().y(), dragged) << "the bar is back where the drag began";
    QTest::mouseMove(canvas, at2 + QPoint(0, 60));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at2 + QPoint(0, 60));
    EXPECT_FLOAT_EQ(bar->Position().y(), dragged) << "the pointer no longer drags it";
    EXPECT_EQ(Utilities::ActionStack::Instance()->UndoCount(), before) << "a rolled-back drag records no step";

    EXPECT_EQ(screen->HandleButton()->text(), GameManager::GetSafeTextForKey(QStringLiteral("PE_handle_mode")));
    EXPECT_EQ(GameManager::GetTextForKey(QStringLiteral("PE_handle_mode")).toStdString(), "Dividers");
    KeepScreenshot(one.grab().toImage(), QStringLiteral("vexo-page-editor.png"));
}
