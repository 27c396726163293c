/*
 * Drives the text tools through their own widgets and checks that a change to the focused text
 * costs exactly one undo step. The fixture adds a focus manager and a case selector to the text
 * page set-up, and the test takes one text through being created, typed in, styled, deleted and
 * brought back. A running count carries the expected steps from stage to stage, so the stages only
 * hold in this order.
 */
#include "content/TextFixture.h"

#include "layout/editor/CaseSelector.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/TextTools.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

namespace VEXO::Testing {
namespace {

using Editor::Disposition::TextTools;

class TextToolsTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        focus = std::make_unique<Editor::Global::EditorManager>();
        selector = std::make_unique<Utilities::CaseSelector>();
    }
    void TearDown() override
    {
        // Goes down in the reverse of SetUp, so both objects are gone before the base fixture
        // cleans up.
        selector.reset();
        focus.reset();
        TextTest::TearDown();
    }
    std::unique_ptr<Editor::Global::EditorManager> focus;
    std::unique_ptr<Utilities::CaseSelector> selector;
};

// New text, each control change and the Delete key: one undo step each; Delete while typing
// only edits the text.
TEST_F(TextToolsTest, EachChangeOfTheToolsIsOneUndoStep)
{
    OpenRow(2, [](auto&) {});
    TextTools tools(editor.get());
    EXPECT_FALSE(tools.FontBox()->isEnabled());
    std::size_t undos = ring->UndoCount();
    TextItem* text = tools.NewText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(ring->UndoCount(), ++undos);
    EXPECT_TRUE(text->IsEditing());
    EXPECT_EQ(tools.Target(), text);
    EXPECT_EQ(Panel(0)->Content()->Texts().size(), 1u);

    input->CallAction(InputManager::InputAction::Delete); // the text's own handler: nothing
    EXPECT_TRUE(text->IsActive());
    text->Field()->InsertPlainText(QStringLiteral("Coucou"));
    text->EndEdit();
    EXPECT_EQ(ring->UndoCount(), ++undos);

    struct Row {
        const char* what;
        std::function<void()> act;
        std::function<bool()> done;
    };
    // Each value must differ from what the new text starts with, or the first act would be no
    // change and push no step.
    const Row rows[] = {
        {"font", [&] { tools.FontBox()->activated(TextFonts::Bangers); }, [&] { return text->GetFont() == TextFonts::Bangers; }},
        {"size", [&] { tools.SizeBox()->setValue(48); }, [&] { return text->GetFontSize() == 48; }},
        {"align", [&] { tools.AlignBox()->activated(TextItem::ALIGN_LEFT); }, [&] { return text->GetAlignement() == 0; }},
    };
    for (const Row& row : rows) {
        row.act();
        EXPECT_TRUE(row.done()) << row.what;
        EXPECT_EQ(ring->UndoCount(), ++undos) << row.what;
        row.act(); // the same value again is no change and no step
        EXPECT_EQ(ring->UndoCount(), undos) << row.what;
    }
    // The text stands at 48 from the size row, so the capped value is still a change and pushes a
    // step.
    tools.SizeBox()->setValue(9999);
    EXPECT_EQ(text->GetFontSize(), TextItem::MaxFontSize);

    input->CallAction(InputManager::InputAction::Delete);
    EXPECT_FALSE(text->IsActive());
    EXPECT_TRUE(Panel(0)->Content()->Texts().empty());
    EXPECT_EQ(ring->UndoCount(), undos + 2); // the size, then the deletion
    ASSERT_TRUE(ActionStack::Undo());
    ASSERT_EQ(Panel(0)->Content()->Texts().size(), 1u);
    EXPECT_EQ(TextOf(0, 0)->Text(), QStringLiteral("Coucou"));
}

} // namespace
} // namespace VEXO::Testing
