#include "app/RunningScene.h"
#include "core/ActionStack.h"
#include "core/serialization/SerialisationManager.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/PropertiesPanel.h"
#include "layout/editor/WCase.h"
#include "support/Screenshot.h"
#include "ui/SideBarDropdown.h"

#include <QFile>
#include <QTemporaryDir>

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
class PropertiesSceneTest : public RunningScene {
protected:
    void SetUp() override
    {
        RunningScene::SetUp();
        ASSERT_TRUE(StartScene(GameManager::Language::ENGLISH, QStringLiteral("PP_gutter"), QSize(1024, 576)));
        ASSERT_TRUE(ChooseProfile());
        // A page list project: the page is picked from its list.
        ASSERT_TRUE(OpenProject(StoreProject(ProjectData::Format::WAFFLE, ProjectData::ProjectType::FREE,
                                             {EditorWorkspace::RowsPage({1, 2})})));
        // A page without pictures opens under the empty-page hint, which takes the taps.
        if (driver->WaitFor(QStringLiteral("EmptyEditorStateClose"), 60))
            ASSERT_TRUE(driver->ClickObject(QStringLiteral("EmptyEditorStateClose")));
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("SideTabProperties")));
        ASSERT_TRUE(driver->WaitFor(QStringLiteral("PropGutterWidthInput")));
    }

    // Types a value into a field and ends the edit with Enter.
    void Enter(const QString& field, const QString& value)
    {
        ASSERT_TRUE(driver->Fill(field, value));
        driver->Press(Qt::Key_Return);
        UserDriver::Frames(2);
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

    Chord(Qt::Key_Z);
    EXPECT_EQ(editor->GutterWidth(), gutter + 20) << "the border goes first";
    EXPECT_NE(Panel(1)->GetBorderWidth(), 6);
    Chord(Qt::Key_Z);
    EXPECT_EQ(editor->GutterWidth(), gutter);
    EXPECT_EQ(driver->Find(QStringLiteral("PropGutterWidthInput"))->property("text").toString(), QString::number(gutter));
    EXPECT_EQ(PageFile(QStringLiteral("undone.vexo")), opening);

    Chord(Qt::Key_Y);
    Chord(Qt::Key_Y);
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
