#include "EditorFixture.h"

#include "layout/editor/EditorManager.h"
#include "layout/editor/PropertiesPanel.h"
#include "layout/editor/SideBarBooleanField.h"
#include "layout/editor/SideBarColorField.h"
#include "layout/editor/SideBarNumericField.h"
#include "navigation/StateManager.h"
#include "ui/ColorPicker.h"
#include "ui/InputFieldPlus.h"
#include "ui/SideBarDropdown.h"
#include "ui/ToggleButton.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::PropertiesPanel;
using Editor::Global::EditorManager;
using N = PropertiesPanel::NumericSettings;
using C = PropertiesPanel::ColorSettings;

namespace {

// A started properties panel over an open page of three panels (a wide one over two), in a
// project of the given format.
class PropertiesPanelTest : public EditorTest {
protected:
    void Open(Format format)
    {
        if (!focus)
            focus = std::make_unique<EditorManager>();
        auto page = EditorWorkspace::RowsPage({1, 2});
        page->gutterWidth = 10;
        page->marginLeft = page->marginRight = page->marginTop = page->marginBottom = 20;
        const auto stored = StoreProject(format, {page});
        ASSERT_TRUE(projects->UpdateAvailableProjects());
        for (const auto& p : projects->AvailableProjects())
            if (p->id == stored->id)
                ASSERT_TRUE(projects->OpenProject(p));
        ASSERT_TRUE(projects->IsProjectSelected());
        editor->SelectPage(page);
        panel = std::make_unique<PropertiesPanel>(editor.get());
        panel->resize(320, 640);
        panel->Start();
    }
    void TearDown() override
    {
        panel.reset();
        focus.reset();
        EditorTest::TearDown();
    }
    WCase* View(int i)
    {
        auto graph = editor->Renderer()->GetGraph();
        return editor->Renderer()->FindCase(graph->GetOrderedCase()[std::size_t(i)]);
    }
    void Focus(WCase* c) { focus->FocusItem(c); }
    // What each setting reads from its owner, not through the panel.
    int Owner(N type)
    {
        PageRenderer* r = editor->Renderer();
        WCase* c = View(0);
        switch (type) {
        case N::ENABLE_HANDLE: return editor->isToggle() ? 1 : 0;
        case N::GUTTER_WIDTH: return r->GutterWidth();
        case N::PAGE_LEFT: return r->MarginLeft();
        case N::PAGE_BOTTOM: return r->MarginBottom();
        case N::PAGE_RIGHT: return r->MarginRight();
        case N::PAGE_TOP: return r->MarginTop();
        case N::BORDER_WIDTH: return c->GetBorderWidth();
        case N::CASE_LEFT: return c->GetPaddingLeft();
        case N::CASE_BOTTOM: return c->GetPaddingBottom();
        case N::CASE_RIGHT: return c->GetPaddingRight();
        case N::CASE_TOP: return c->GetPaddingTop();
        }
        return -1000;
    }

    std::unique_ptr<EditorManager> focus;
    std::unique_ptr<PropertiesPanel> panel;
};

struct Setting {
    const char* name;
    N type;
};
const Setting Lengths[] = {
    {"gutter", N::GUTTER_WIDTH},     {"left margin", N::PAGE_LEFT},   {"bottom margin", N::PAGE_BOTTOM},
    {"right margin", N::PAGE_RIGHT}, {"top margin", N::PAGE_TOP},     {"border width", N::BORDER_WIDTH},
    {"left padding", N::CASE_LEFT},  {"bottom padding", N::CASE_BOTTOM}, {"right padding", N::CASE_RIGHT},
    {"top padding", N::CASE_TOP},
};

bool IsPadding(N t) { return t == N::CASE_LEFT || t == N::CASE_BOTTOM || t == N::CASE_RIGHT || t == N::CASE_TOP; }

} // namespace

// Each setting reaches its owner (the page editor, its renderer or the focused panel), a new
// value is exactly one undo step, the same value none, and a length below zero is refused
// (paddings go to the panel, which keeps them to half a gutter at least).
TEST_F(PropertiesPanelTest, EachSettingReachesItsOwnerWithOneUndoStepPerChange)
{
    Open(Format::WAFFLE);
    Focus(View(0));
    ASSERT_EQ(panel->CurrentMode(), PropertiesPanel::PropertiesMode::CASE_VIEW);
    for (const Setting& s : Lengths) {
        SCOPED_TRACE(s.name);
        // Each row starts on the opening gutter (paddings may go down to half of it) and on an
        // empty ring (it holds ten steps).
        panel->UpdateNumeric(10, N::GUTTER_WIDTH);
        Utilities::ActionStack::Clear();
        const int before = Owner(s.type);
        EXPECT_EQ(panel->GetNumeric(s.type), float(before));

        std::size_t undo = ring->UndoCount();
        panel->UpdateNumeric(before, s.type);
        EXPECT_EQ(ring->UndoCount(), undo) << "the same value pushes nothing";

        panel->UpdateNumeric(before + 3, s.type);
        EXPECT_EQ(Owner(s.type), before + 3);
        EXPECT_EQ(panel->GetNumeric(s.type), float(before + 3));
        EXPECT_EQ(ring->UndoCount(), undo + 1) << "a new value is one step";

        undo = ring->UndoCount();
        panel->UpdateNumeric(-4, s.type);
        if (IsPadding(s.type)) {
            EXPECT_EQ(Owner(s.type), -4) << "a padding below zero is the panel's to use";
            EXPECT_EQ(ring->UndoCount(), undo + 1);
        } else {
            EXPECT_EQ(Owner(s.type), 0) << "lengths are never negative";
            EXPECT_EQ(ring->UndoCount(), undo + 1);
            undo = ring->UndoCount();
            panel->UpdateNumeric(-1, s.type);
            EXPECT_EQ(ring->UndoCount(), undo) << "already at zero: nothing changes, nothing pushed";
        }
    }
}

// Undo and redo of a page setting and of a border bring the values back and the fields follow.
TEST_F(PropertiesPanelTest, UndoAndRedoBringValuesBackIntoTheFields)
{
    Open(Format::WAFFLE);
    auto* gutter = panel->Numeric(N::GUTTER_WIDTH);
    EXPECT_EQ(gutter->text->text(), QStringLiteral("10"));
    panel->UpdateNumeric(24, N::GUTTER_WIDTH);
    EXPECT_EQ(gutter->text->text(), QStringLiteral("24"));
    ASSERT_TRUE(Utilities::ActionStack::Undo());
    EXPECT_EQ(editor->GutterWidth(), 10);
    EXPECT_EQ(gutter->text->text(), QStringLiteral("10"));
    ASSERT_TRUE(Utilities::ActionStack::Redo());
    EXPECT_EQ(editor->GutterWidth(), 24);
    EXPECT_EQ(gutter->text->text(), QStringLiteral("24"));

    Focus(View(1));
    panel->UpdateNumeric(7, N::BORDER_WIDTH);
    EXPECT_EQ(View(1)->GetBorderWidth(), 7);
    ASSERT_TRUE(Utilities::ActionStack::Undo());
    EXPECT_NE(View(1)->GetBorderWidth(), 7);
    EXPECT_EQ(editor->GutterWidth(), 24) << "one step back is the border only";
}

// Without a focused panel the panel sections are locked and show 1 and grey; a short format
// keeps the border locked even with a panel focused.
TEST_F(PropertiesPanelTest, SectionsLockWithoutAPanelAndBorderStaysLockedOnShortFormats)
{
    struct Case {
        const char* name;
        Format format;
        bool focused;
        bool borderLocked, othersLocked;
    };
    const Case cases[] = {
        {"free format, no panel", Format::WAFFLE, false, true, true},
        {"free format, a panel", Format::WAFFLE, true, false, false},
        {"comic strip, a panel", Format::COMIC_STRIP, true, true, false},
        {"meme, no panel", Format::MEME, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel.reset();
        Open(c.format);
        if (c.focused)
            Focus(View(2));
        EXPECT_EQ(panel->CaseMode, c.focused);
        EXPECT_EQ(panel->CaseBorderProperties->IsLocked(), c.borderLocked);
        EXPECT_EQ(panel->CaseColor->IsLocked(), c.othersLocked);
        EXPECT_EQ(panel->CaseMargin->IsLocked(), c.othersLocked);
        if (!c.focused) {
            for (N t : {N::BORDER_WIDTH, N::CASE_LEFT, N::CASE_BOTTOM, N::CASE_RIGHT, N::CASE_TOP})
                EXPECT_EQ(panel->Numeric(t)->text->text(), QStringLiteral("1"));
            const QColor grey = QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f);
            EXPECT_EQ(panel->Color(C::CASE_COLOR)->colorPicker->Color(), grey);
            EXPECT_EQ(panel->Color(C::BORDER_COLOR)->colorPicker->Color(), grey);
            const std::size_t undo = ring->UndoCount();
            panel->UpdateNumeric(9, N::BORDER_WIDTH);
            panel->UpdateColor(Qt::red, C::CASE_COLOR);
            EXPECT_EQ(ring->UndoCount(), undo) << "nothing to act on";
        }
    }
}

// Typing sends nothing until editing ends; Enter sends once; text that is no number sends
// nothing and shows the value again; the buttons step from the shown value.
TEST_F(PropertiesPanelTest, TypedValuesApplyWhenEditingEndsAndButtonsStepByOne)
{
    Open(Format::WAFFLE);
    panel->show();
    auto* gutter = panel->Numeric(N::GUTTER_WIDTH);
    gutter->text->setFocus();
    gutter->text->selectAll();
    const std::size_t undo = ring->UndoCount();
    QTest::keyClicks(gutter->text, QStringLiteral("32"));
    EXPECT_EQ(ring->UndoCount(), undo) << "no step per keystroke";
    EXPECT_EQ(editor->GutterWidth(), 10);
    QTest::keyClick(gutter->text, Qt::Key_Return);
    EXPECT_EQ(editor->GutterWidth(), 32);
    EXPECT_EQ(ring->UndoCount(), undo + 1);
    QTest::keyClick(gutter->text, Qt::Key_Return);
    EXPECT_EQ(ring->UndoCount(), undo + 1) << "Enter again on the same value";

    gutter->ValueChanged(QStringLiteral("abc"));
    EXPECT_EQ(editor->GutterWidth(), 32);
    EXPECT_EQ(gutter->text->text(), QStringLiteral("32"));
    EXPECT_EQ(ring->UndoCount(), undo + 1);

    gutter->PlusButton()->click();
    EXPECT_EQ(editor->GutterWidth(), 33);
    EXPECT_EQ(gutter->text->text(), QStringLiteral("33"));
    EXPECT_EQ(ring->UndoCount(), undo + 2);

    Focus(View(0));
    auto* left = panel->Numeric(N::CASE_LEFT);
    panel->UpdateNumeric(0, N::CASE_LEFT);
    left->MinusButton()->click();
    EXPECT_EQ(View(0)->GetPaddingLeft(), -1) << "minus on a padding of 0 sends -1";
    EXPECT_EQ(left->text->text(), QStringLiteral("-1"));
}

// Colours apply at once and push nothing; the next step records them.
TEST_F(PropertiesPanelTest, ColoursApplyAtOnceWithoutAnUndoStep)
{
    Open(Format::WAFFLE);
    Focus(View(0));
    const std::size_t undo = ring->UndoCount();
    const QColor blue(20, 40, 200);
    panel->UpdateColor(blue, C::PAGE_COLOR);
    panel->UpdateColor(Qt::yellow, C::CASE_COLOR);
    panel->UpdateColor(Qt::red, C::BORDER_COLOR);
    EXPECT_EQ(editor->Renderer()->PageColor(), blue);
    EXPECT_EQ(View(0)->GetColor(), QColor(Qt::yellow));
    EXPECT_EQ(View(0)->GetBorderColor(), QColor(Qt::red));
    EXPECT_EQ(ring->UndoCount(), undo);
    EXPECT_TRUE(editor->WasEdited());
    panel->UpdateNumeric(15, N::GUTTER_WIDTH);
    EXPECT_EQ(editor->Renderer()->GetPageData()->pageColor->GetColor().rgb(), blue.rgb());
}

// The handle switch turns handle mode on (the side bar gives way to the exit button) and off.
TEST_F(PropertiesPanelTest, HandleSwitchSwapsTheSideBarForTheExitButton)
{
    Open(Format::WAFFLE);
    QWidget host;
    auto* sideBar = new QWidget(&host);
    auto* exit = new QWidget(&host);
    host.show();
    exit->hide();
    panel->SetHandleModeGroups(sideBar, exit);
    const std::size_t undo = ring->UndoCount();
    panel->HandleSwitch()->ValueChanged(true);
    EXPECT_TRUE(editor->isToggle());
    EXPECT_EQ(panel->GetNumeric(N::ENABLE_HANDLE), 1.0f);
    EXPECT_FALSE(sideBar->isVisible());
    EXPECT_TRUE(exit->isVisible());
    panel->HandleSwitch()->ValueChanged(false);
    EXPECT_FALSE(editor->isToggle());
    EXPECT_TRUE(sideBar->isVisible());
    EXPECT_FALSE(exit->isVisible());
    EXPECT_EQ(ring->UndoCount(), undo) << "a mode of the editor, not a page change";

    // Leaving the page editor in handle mode ends it and leaves no exit button behind.
    panel->HandleSwitch()->ValueChanged(true);
    Navigation::StateManager::OnStepChanged.Raise(Navigation::StateManager::ProjectCreationStep::EDITION_PROJECT);
    EXPECT_FALSE(editor->isToggle());
    EXPECT_FALSE(exit->isVisible());
    EXPECT_FALSE(sideBar->isVisible()) << "the side bar is the step's to show";
}

// A number typed but not confirmed is dropped when the focus moves to another panel, so it
// never lands on the wrong one; leaving the field confirms it.
TEST_F(PropertiesPanelTest, UnconfirmedTextIsDroppedOnAFocusChangeAndLeavingTheFieldConfirms)
{
    Open(Format::WAFFLE);
    panel->show();
    // Focus moves between fields only in the active window.
    QApplication::setActiveWindow(panel.get());
    Focus(View(0));
    auto* border = panel->Numeric(N::BORDER_WIDTH);
    const int first = View(0)->GetBorderWidth(), second = View(1)->GetBorderWidth();
    const std::size_t start = ring->UndoCount();
    border->text->setFocus();
    border->text->selectAll();
    QTest::keyClicks(border->text, QStringLiteral("9"));
    Focus(View(1));
    EXPECT_EQ(border->text->text(), QString::number(second));
    QTest::keyClick(border->text, Qt::Key_Return);
    EXPECT_EQ(View(0)->GetBorderWidth(), first);
    EXPECT_EQ(View(1)->GetBorderWidth(), second);
    EXPECT_EQ(ring->UndoCount(), start);

    border->text->setFocus();
    border->text->selectAll();
    const std::size_t undo = ring->UndoCount();
    QTest::keyClicks(border->text, QString::number(second + 3));
    EXPECT_EQ(ring->UndoCount(), undo);
    panel->Numeric(N::GUTTER_WIDTH)->text->setFocus();
    EXPECT_EQ(View(1)->GetBorderWidth(), second + 3) << "leaving the field ends the edit";
    EXPECT_EQ(ring->UndoCount(), undo + 1);
}
