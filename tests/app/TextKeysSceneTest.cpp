#include "app/RunningScene.h"
#include "content/CaseContent.h"
#include "content/TextItem.h"
#include "core/ActionStack.h"
#include "core/InputKeyFilter.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::TextItem;
using Serialization::ProjectData;

namespace {

// Keys typed into a text of the page, through the scaled canvas and the editor's view, belong
// to the text; the same keys act on the page once no text has the keyboard.
class TextKeysSceneTest : public RunningScene {
protected:
    void SetUp() override
    {
        RunningScene::SetUp();
        ASSERT_TRUE(StartScene(GameManager::Language::ENGLISH, QStringLiteral("PE_new_text"), QSize(1366, 768)));
        ASSERT_TRUE(ChooseProfile());
        const QString id = StoreProject(ProjectData::Format::COMIC_STRIP, ProjectData::ProjectType::SHORT,
                                        {EditorWorkspace::RowsPage({1, 2})});
        ASSERT_TRUE(OpenProject(id));
        ASSERT_TRUE(driver->WaitFor(QStringLiteral("NewTextButton")));
    }

    static std::vector<TextItem*> Texts(int panel) { return Panel(panel)->Content()->Texts(); }
    void ClickPanel(int i) { Tap(Centre(Panel(i))); }
    // A key as the platform delivers it: to the window, then a frame for the keyboard actions.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        driver->Press(key, modifiers);
        UserDriver::Frames(2);
    }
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
