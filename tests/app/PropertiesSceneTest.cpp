#include "app/SceneFixture.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "app/UserDriver.h"
#include "core/ActionStack.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/serialization/SerialisationManager.h"
#include "layout/EditorWorkspace.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageEditorScreen.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/PropertiesPanel.h"
#include "layout/editor/WCase.h"
#include "navigation/StateElementAdapter.h"
#include "support/Screenshot.h"
#include "ui/LoadingManager.h"
#include "ui/SideBarDropdown.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::PropertiesPanel;
using Editor::Disposition::PageEditor;
using Editor::Disposition::WCase;
using Editor::Global::EditorManager;
using Serialization::ProjectData;

namespace {

// The running application in a window smaller than the canvas (every click goes through the
// scaled canvas) on a free-format page of a wide panel over two, with the side bar's
// properties tab open.
class PropertiesSceneTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        zero = std::make_unique<App::SceneZero>(App::StartOptions{});
        one = std::make_unique<App::SceneOne>();
        driver = std::make_unique<UserDriver>(*one);
        GameManager::Instance()->SetLanguage(GameManager::Language::ENGLISH);
        ASSERT_TRUE(Until([] { return !GameManager::GetTextForKey(QStringLiteral("PP_gutter")).isEmpty(); }, 50));
        Serialization::UserData user;
        user.name = QStringLiteral("Ana");
        ASSERT_TRUE(Navigation::UserManager::Instance()->NewUser(user));
        Navigation::UserManager::Instance()->SelectUser(user);
        auto* projects = Navigation::ProjectManager::Instance();
        const auto project = EditorWorkspace::Store(*projects, ProjectData::Format::WAFFLE, ProjectData::ProjectType::FREE,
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
        ASSERT_TRUE(Until([&] { return opened; }, 400));
        // A page list project: the page is picked from its list.
        auto* editor = PageEditor::Instance();
        ASSERT_TRUE(Until([&] { return projects->ActiveProject() && projects->ActiveProject()->pages; }, 400));
        if (editor->CurrentState() == PageEditor::EditorState::HOME)
            editor->SelectPage(projects->ActiveProject()->pages->front());
        screen = one->PageLayer()->findChild<Editor::Disposition::PageEditorScreen*>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(Until([&] { return Navigation::StateElementAdapter::IsShown(screen); }, 400));
        ASSERT_TRUE(Until([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }, 400));
        // A page without pictures opens under the empty-page hint, which takes the taps.
        if (driver->WaitFor(QStringLiteral("EmptyEditorStateClose"), 60))
            ASSERT_TRUE(driver->ClickObject(QStringLiteral("EmptyEditorStateClose")));
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("SideTabProperties")));
        ASSERT_TRUE(driver->WaitFor(QStringLiteral("PropGutterWidthInput")));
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
    static QPointF Centre(WCase* c) { return c->mapToScene(c->ContentRect().center()); }

    void Tap(QPointF scenePoint)
    {
        UserDriver::Frames(24);
        auto* view = screen->View();
        const QPoint onRoot = view->viewport()->mapTo(driver->Root(), view->mapFromScene(scenePoint));
        const QPoint at = driver->Canvas()->mapFromScene(driver->Root()->graphicsProxyWidget()->mapToScene(QPointF(onRoot)));
        QTest::mouseClick(driver->Canvas()->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        UserDriver::Frames(2);
    }
    // Types a value into a field and ends the edit with Enter.
    void Enter(const QString& field, const QString& value)
    {
        ASSERT_TRUE(driver->Fill(field, value));
        driver->Press(Qt::Key_Return);
        UserDriver::Frames(2);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        driver->Press(key, modifiers);
        UserDriver::Frames(3);
    }
    // The page as its file holds it.
    QByteArray PageFile(const QString& name)
    {
        const QString path = files.filePath(name);
        EXPECT_TRUE(Serialization::SerialisationManager::SaveBinary(path, *PageEditor::Instance()->Renderer()->GetPageData()));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir files;
    std::unique_ptr<App::SceneZero> zero;
    std::unique_ptr<App::SceneOne> one;
    std::unique_ptr<UserDriver> driver;
    Editor::Disposition::PageEditorScreen* screen = nullptr;
};

// A user sets the gutter, selects a panel and gives it a border, all from the properties
// panel; undoing both brings the opening page back, redoing both the edited one.
TEST_F(PropertiesSceneTest, GutterAndBorderFromThePanelAreUndoneAndRedoneStepByStep)
{
    auto* panel = PropertiesPanel::Instance();
    ASSERT_NE(panel, nullptr);
    auto* editor = PageEditor::Instance();
    const QByteArray opening = PageFile(QStringLiteral("opening.vexo"));
    EXPECT_TRUE(panel->CaseBorderProperties->IsLocked()) << "no panel selected yet";
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-properties-page-en.png"));

    const int gutter = editor->GutterWidth();
    Enter(QStringLiteral("PropGutterWidthInput"), QString::number(gutter + 20));
    EXPECT_EQ(editor->GutterWidth(), gutter + 20);

    Tap(Centre(Panel(1)));
    ASSERT_EQ(EditorManager::Instance()->GetCurrentObject(), static_cast<Editor::Interfaces::IDefaultItem*>(Panel(1)));
    EXPECT_FALSE(panel->CaseBorderProperties->IsLocked());
    Enter(QStringLiteral("PropBorderWidthInput"), QStringLiteral("6"));
    EXPECT_EQ(Panel(1)->GetBorderWidth(), 6);
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-properties-panel-en.png"));
    const QByteArray edited = PageFile(QStringLiteral("edited.vexo"));
    EXPECT_NE(edited, opening);

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->GutterWidth(), gutter + 20) << "the border goes first";
    EXPECT_NE(Panel(1)->GetBorderWidth(), 6);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->GutterWidth(), gutter);
    EXPECT_EQ(driver->Find(QStringLiteral("PropGutterWidthInput"))->property("text").toString(), QString::number(gutter));
    EXPECT_EQ(PageFile(QStringLiteral("undone.vexo")), opening);

    Key(Qt::Key_Y, Qt::ControlModifier);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor->GutterWidth(), gutter + 20);
    EXPECT_EQ(PageFile(QStringLiteral("redone.vexo")), edited);

    // The same panel in French, then the page alone.
    Tap(Centre(Panel(1)));
    GameManager::Instance()->SetLanguage(GameManager::Language::FRENCH);
    UserDriver::Frames(4);
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-properties-panel-fr.png"));
    EditorManager::Instance()->FocusItem(nullptr);
    UserDriver::Frames(2);
    EXPECT_TRUE(panel->CaseColor->IsLocked());
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-properties-page-fr.png"));

    // Handle mode: the side bar gives way to the exit button, which brings it back.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("PropHandleModeSwitch")));
    UserDriver::Frames(2);
    EXPECT_TRUE(editor->isToggle());
    EXPECT_FALSE(driver->Shows(QStringLiteral("EditionSideBar")));
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-properties-handles-fr.png"));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ExitHandleModeButton")));
    UserDriver::Frames(2);
    EXPECT_FALSE(editor->isToggle());
    EXPECT_TRUE(driver->Shows(QStringLiteral("EditionSideBar")));
    EXPECT_FALSE(driver->Shows(QStringLiteral("ExitHandleModeButton")));

    // A colour picked for the page applies at once, with no undo step of its own.
    const std::size_t steps = Utilities::ActionStack::Instance()->UndoCount();
    const QColor before = editor->Renderer()->PageColor();
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("PropPageColorSwatch")));
    ASSERT_TRUE(driver->WaitFor(QStringLiteral("PropPageColorPicker")));
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-properties-picker-fr.png"));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("PropPageColorPicker")));
    EXPECT_NE(editor->Renderer()->PageColor(), before);
    EXPECT_EQ(Utilities::ActionStack::Instance()->UndoCount(), steps);
}

} // namespace
