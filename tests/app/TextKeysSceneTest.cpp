#include "app/SceneFixture.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "app/UserDriver.h"
#include "content/CaseContent.h"
#include "content/TextInputField.h"
#include "content/TextItem.h"
#include "core/ActionStack.h"
#include "core/GameManager.h"
#include "core/InputKeyFilter.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "layout/EditorWorkspace.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageEditorScreen.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "navigation/StateElementAdapter.h"
#include "ui/LoadingManager.h"

#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::TextItem;
using Editor::Disposition::PageEditor;
using Editor::Disposition::WCase;
using Serialization::ProjectData;

namespace {

// Keys typed into a text of the page, through the scaled canvas and the editor's view, belong
// to the text; the same keys act on the page once no text has the keyboard.
class TextKeysSceneTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        zero = std::make_unique<App::SceneZero>(App::StartOptions{});
        one = std::make_unique<App::SceneOne>();
        driver = std::make_unique<UserDriver>(*one);
        GameManager::Instance()->SetLanguage(GameManager::Language::ENGLISH);
        ASSERT_TRUE(Until([] { return !GameManager::GetTextForKey(QStringLiteral("PE_new_text")).isEmpty(); }, 50));
        Serialization::UserData user;
        user.name = QStringLiteral("Ana");
        ASSERT_TRUE(Navigation::UserManager::Instance()->NewUser(user));
        Navigation::UserManager::Instance()->SelectUser(user);
        auto* projects = Navigation::ProjectManager::Instance();
        const QString id = EditorWorkspace::Store(*projects, ProjectData::Format::COMIC_STRIP,
                                                  ProjectData::ProjectType::SHORT, {EditorWorkspace::RowsPage({1, 2})},
                                                  PageEditor::EDITION_PAGE)
                               ->id;
        ASSERT_TRUE(projects->UpdateAvailableProjects());
        std::shared_ptr<ProjectData> listed;
        for (const auto& p : projects->AvailableProjects())
            if (p->id == id)
                listed = p;
        ASSERT_TRUE(listed);
        one->resize(1366, 768);
        one->show();
        bool opened = false;
        projects->OpenExistingProject(listed, [&](Result r) { opened = bool(r); });
        PageEditor* editor = PageEditor::Instance();
        ASSERT_TRUE(Until([&] { return opened && editor->CurrentState() == PageEditor::EditorState::PAGE; }, 400));
        screen = one->PageLayer()->findChild<Editor::Disposition::PageEditorScreen*>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(Until([&] { return Navigation::StateElementAdapter::IsShown(screen); }, 400));
        ASSERT_TRUE(Until([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }, 400));
        ASSERT_TRUE(driver->WaitFor(QStringLiteral("NewTextButton")));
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
    static std::vector<TextItem*> Texts(int panel) { return Panel(panel)->Content()->Texts(); }

    void ClickPanel(int i)
    {
        UserDriver::Frames(24);
        auto* view = screen->View();
        const QPointF scenePoint = Panel(i)->mapToScene(Panel(i)->ContentRect().center());
        const QPoint onRoot = view->viewport()->mapTo(driver->Root(), view->mapFromScene(scenePoint));
        const QPoint at =
            driver->Canvas()->mapFromScene(driver->Root()->graphicsProxyWidget()->mapToScene(QPointF(onRoot)));
        QTest::mouseClick(driver->Canvas()->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        UserDriver::Frames(2);
    }
    // A key as the platform delivers it: to the window, then a frame for the keyboard actions.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        driver->Press(key, modifiers);
        UserDriver::Frames(2);
    }

    std::unique_ptr<App::SceneZero> zero;
    std::unique_ptr<App::SceneOne> one;
    std::unique_ptr<UserDriver> driver;
    Editor::Disposition::PageEditorScreen* screen = nullptr;
};

TEST_F(TextKeysSceneTest, KeysTypedIntoATextStayWithItAndReachThePageOtherwise)
{
    auto* ring = Utilities::ActionStack::Instance();
    ClickPanel(0);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("NewTextButton")));
    ASSERT_TRUE(UserDriver::WaitFor([] { return Texts(0).size() == 1; }));
    TextItem* text = Texts(0)[0];
    ASSERT_TRUE(text->IsEditing());
    // The key glue finds the text through the canvas and the editor's view.
    EXPECT_TRUE(InputKeyFilter::IsTextField(QGuiApplication::focusObject()));

    driver->Type(QStringLiteral("abcd"));
    UserDriver::Frames(2);
    ASSERT_EQ(text->Text(), QStringLiteral("abcd"));
    const std::size_t steps = ring->UndoCount();
    // Arrows move the caret and Delete takes the letter after it: the text is edited, the
    // page neither steps to another panel nor loses the text.
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    Key(Qt::Key_Delete);
    EXPECT_EQ(text->Text(), QStringLiteral("abd"));
    EXPECT_TRUE(text->IsEditing());
    EXPECT_EQ(Texts(0).size(), 1u);
    EXPECT_EQ(ring->UndoCount(), steps) << "no page step while typing";

    // Ctrl+Z in the text ends the edit (one step) and undoes it once: the text is back to empty
    // and still there, not undone a second time by the page's own key.
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Texts(0).size(), 1u) << "undone twice";
    EXPECT_EQ(Texts(0)[0]->Text(), QString());
    EXPECT_EQ(ring->UndoCount(), steps);
    // Ctrl+Y while no text has the keyboard is the page's: the words come back, once.
    ClickPanel(1);
    ASSERT_FALSE(Texts(0)[0]->IsEditing());
    EXPECT_FALSE(InputKeyFilter::IsTextField(QGuiApplication::focusObject()));
    Key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(Texts(0).size(), 1u);
    EXPECT_EQ(Texts(0)[0]->Text(), QStringLiteral("abd"));
    EXPECT_EQ(ring->UndoCount(), steps + 1);
    // Ctrl+Z on the page undoes the words, then the new text itself.
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Texts(0).size(), 1u);
    EXPECT_EQ(Texts(0)[0]->Text(), QString());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Texts(0).empty()) << "the page's undo took the new text away";
}

} // namespace
