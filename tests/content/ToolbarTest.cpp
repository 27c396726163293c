#include "content/TextFixture.h"

#include "core/GameManager.h"
#include "layout/editor/CaseSelector.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/PageObject.h"
#include "layout/editor/Toolbar.h"
#include "layout/editor/ToolBarBooleanField.h"
#include "layout/editor/ToolBarColorField.h"
#include "layout/editor/ToolBarNumericField.h"
#include "layout/editor/ToolbarDropdownField.h"
#include "layout/editor/ToolbarManager.h"
#include "ui/ColorPicker.h"
#include "ui/ModalManager.h"

#include <QLineEdit>
#include <QPushButton>

namespace VEXO::Testing {
namespace {

using Editor::Toolbar;
using Editor::ToolbarManager;
using Editor::Global::EditorManager;
using Mode = ToolbarManager::ToolBarMode;
using Default = ToolbarManager::DefaultAction;
using ItemA = ToolbarManager::ItemAction;
using CaseA = ToolbarManager::CaseAction;
using TextA = ToolbarManager::TextAction;
using Editor::Interfaces::IDefaultItem;

// A page of one row of two panels: the first holds a picture under a text, the second is empty.
class ToolbarTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        focus = std::make_unique<EditorManager>();
        selector = std::make_unique<Utilities::CaseSelector>();
        manager = std::make_unique<ToolbarManager>();
        picture = AddPicture({200, 100});
        OpenRow(2, [&](auto& frames) {
            frames[0]->assets->push_back(Placed(picture, {0, 0, 0}, 0, {}, {1, 1, 1}, 0, {120, 80}));
            frames[0]->assets->push_back(Placed(picture, {10, 0, 0}, 1, {}, {1, 1, 1}, 0, {120, 80}));
            frames[0]->texts->push_back(Words(QStringLiteral("Bonjour"), 2));
        });
        lastSlot = ring->Current();
    }
    void TearDown() override
    {
        manager.reset();
        selector.reset();
        focus.reset();
        ToolbarManager::GetHooks() = {};
        TextTest::TearDown();
    }

    void Focus(IDefaultItem* item) { selector->FocusItem(item, false); }
    TextItem* Words0() const { return TextOf(0, 0); }
    // Undo steps pushed so far: the ring's slot moves one per push (its stack stops growing at
    // ten entries, so it cannot count them). Exact while fewer than ten come between two calls.
    std::size_t Undos()
    {
        const int slot = ring->Current();
        pushes += std::size_t((slot - lastSlot + ring->MaxAction()) % ring->MaxAction());
        lastSlot = slot;
        return pushes;
    }

    std::unique_ptr<EditorManager> focus;
    std::unique_ptr<Utilities::CaseSelector> selector;
    std::unique_ptr<ToolbarManager> manager;
    QUuid picture;
    std::size_t pushes = 0;
    int lastSlot = 0;
};

// The mode by priority: a text (itself a picture-like item) before a picture, a picture before
// a panel, a panel before the page; on the phone the last panel shows through a dropped item.
TEST_F(ToolbarTest, TheModeFollowsTheFocusByPriority)
{
    std::vector<Mode> raised;
    auto sub = ToolbarManager::OnModeChanged.Subscribe([&](Mode m) { raised.push_back(m); });
    struct Row {
        const char* what;
        std::function<IDefaultItem*()> focused;
        Mode mode;
    };
    const Row rows[] = {
        {"the page", [&]() -> IDefaultItem* { return editor->Renderer()->Page(); }, Mode::DEFAULT},
        {"a panel", [&]() -> IDefaultItem* { return Panel(1); }, Mode::CASE_VIEW},
        {"a picture", [&]() -> IDefaultItem* { return Picture(0, 0); }, Mode::ITEM_VIEW},
        {"a text", [&]() -> IDefaultItem* { return Words0(); }, Mode::TEXT_VIEW},
        {"nothing: the page again", [&]() -> IDefaultItem* { return nullptr; }, Mode::DEFAULT},
    };
    for (const Row& row : rows) {
        raised.clear();
        Focus(row.focused());
        EXPECT_EQ(manager->CurrentMode(), row.mode) << row.what;
        ASSERT_FALSE(raised.empty()) << row.what;
        EXPECT_EQ(raised.back(), row.mode) << row.what;
        EXPECT_EQ(manager->IsTextSelected(), row.mode == Mode::TEXT_VIEW) << row.what;
    }
    EXPECT_EQ(ToolbarManager::ModeFor(Words0()), Mode::TEXT_VIEW);
    EXPECT_EQ(ToolbarManager::ModeFor(nullptr), Mode::DEFAULT);

    // Phone layout: the focused panel stays the panel mode's target behind the page.
    GameManager game;
    game.isMobileVersion = true;
    Focus(Panel(1));
    focus->FocusItem(editor->Renderer()->Page());
    EXPECT_EQ(manager->CurrentMode(), Mode::CASE_VIEW);
}

// Each button acts on the focused object through its interface, and does nothing without one.
TEST_F(ToolbarTest, EachActionActsOnTheFocusedObjectOnly)
{
    AssetItem* front = Picture(0, 1);
    struct Row {
        const char* what;
        ItemA action;
        std::function<bool(AssetItem&)> done;
    };
    const Row rows[] = {
        {"rotate left", ItemA::ROTATE_LEFT, [](AssetItem& a) { return qFuzzyCompare(a.LocalRotation().toEulerAngles().z(), 90.f); }},
        {"rotate right", ItemA::ROTATE_RIGHT, [](AssetItem& a) { return std::abs(a.LocalRotation().toEulerAngles().z()) < 1e-3; }},
        {"mirror x", ItemA::MIRROR_X, [](AssetItem& a) { return a.LocalScale() == QVector3D(-1, 1, 1); }},
        {"mirror y", ItemA::MIRROR_Y, [](AssetItem& a) { return a.LocalScale() == QVector3D(-1, -1, 1); }},
        {"to the back", ItemA::MOVE_LAST, [](AssetItem& a) { return a.SiblingIndex() == 0; }},
        {"one forward", ItemA::MOVE_UPWARD, [](AssetItem& a) { return a.SiblingIndex() == 1; }},
        {"to the front", ItemA::MOVE_FRONT, [](AssetItem& a) { return a.SiblingIndex() == 2; }},
        {"one back", ItemA::MOVE_BACKWARD, [](AssetItem& a) { return a.SiblingIndex() == 1; }},
    };
    // Without a picture focused (the page, then a panel) nothing moves and no step is pushed.
    for (IDefaultItem* other : std::initializer_list<IDefaultItem*>{editor->Renderer()->Page(), Panel(0)}) {
        Focus(other);
        const std::size_t undos = Undos();
        for (const Row& row : rows)
            manager->ToolBarAction(row.action);
        EXPECT_EQ(Undos(), undos);
        EXPECT_EQ(front->LocalScale(), QVector3D(1, 1, 1));
        EXPECT_EQ(front->SiblingIndex(), 1);
    }
    Focus(front);
    for (const Row& row : rows) {
        const std::size_t undos = Undos();
        manager->ToolBarAction(row.action);
        EXPECT_TRUE(row.done(*front)) << row.what;
        EXPECT_EQ(Undos(), undos + 1) << row.what << ": the picture's own step, none of the toolbar's";
    }

    // Splits: on the focused panel only (on the full layout a picture is not its panel).
    const std::size_t panels = editor->Renderer()->Cases().size();
    manager->ToolBarAction(CaseA::SPLIT_H);
    EXPECT_EQ(editor->Renderer()->Cases().size(), panels);
    Focus(Panel(1));
    for (CaseA split : {CaseA::SPLIT_H, CaseA::SPLIT_V}) {
        const std::size_t undos = Undos();
        const std::size_t before = editor->Renderer()->Cases().size();
        manager->ToolBarAction(split);
        EXPECT_EQ(editor->Renderer()->Cases().size(), before + 1);
        EXPECT_EQ(Undos(), undos + 1);
    }

    // The page's buttons: zoom, undo and redo, and the export hooks.
    const float zoom = PageEditor::Zoom();
    manager->ToolBarAction(Default::ZOOM_IN);
    EXPECT_GT(PageEditor::Zoom(), zoom);
    manager->ToolBarAction(Default::ZOOM_OUT);
    EXPECT_FLOAT_EQ(PageEditor::Zoom(), zoom);
    const std::size_t redos = ring->RedoCount();
    manager->ToolBarAction(Default::UNDO);
    EXPECT_EQ(ring->RedoCount(), redos + 1);
    manager->ToolBarAction(Default::REDO);
    EXPECT_EQ(ring->RedoCount(), redos);
    manager->ToolBarAction(Default::EXPORT); // no dialog plugged in: nothing
    EXPECT_FALSE(ToolbarManager::CanExport());
    std::vector<bool> opened;
    ToolbarManager::GetHooks().openExport = [&](bool share) { opened.push_back(share); };
    manager->ToolBarAction(Default::EXPORT);
    manager->ToolBarAction(Default::SHARE);
    manager->ToolBarAction(Default::DOWNLOAD);
    EXPECT_EQ(opened, (std::vector<bool>{false, true}));
}

// Delete takes the focused picture, text or panel, one undo step each; with none focused it
// falls back to the page.
TEST_F(ToolbarTest, DeleteTakesTheFocusedObjectAndFallsBackToThePage)
{
    int pageDeletions = 0;
    editor->Renderer()->Page()->onDelete = [&] { ++pageDeletions; };
    struct Row {
        const char* what;
        std::function<IDefaultItem*()> focused;
        std::function<bool()> gone;
    };
    const Row rows[] = {
        {"a text", [&]() -> IDefaultItem* { return Words0(); }, [&] { return Panel(0)->Content()->Texts().empty(); }},
        {"a picture", [&]() -> IDefaultItem* { return Picture(0, 1); },
         [&] { return Panel(0)->Content()->AssetList().size() == 1; }},
        {"a panel", [&]() -> IDefaultItem* { return Panel(1); }, [&] { return editor->Renderer()->Cases().size() == 1; }},
    };
    for (const Row& row : rows) {
        Focus(row.focused());
        const std::size_t undos = Undos();
        manager->ToolBarAction(Default::DELETE);
        EXPECT_TRUE(row.gone()) << row.what;
        EXPECT_EQ(Undos(), undos + 1) << row.what;
        EXPECT_EQ(pageDeletions, 0) << row.what;
    }
    // The deleted panel's picture and the page's last focused object are gone: the page is left.
    Focus(nullptr);
    EXPECT_EQ(manager->CurrentMode(), Mode::DEFAULT);
    manager->ToolBarAction(Default::DELETE);
    EXPECT_EQ(pageDeletions, 1);

    // Undo brings each deletion back, one at a time.
    ASSERT_TRUE(ActionStack::Undo());
    EXPECT_EQ(editor->Renderer()->Cases().size(), 2u);
    ASSERT_TRUE(ActionStack::Undo());
    EXPECT_EQ(Panel(0)->Content()->AssetList().size(), 2u);
    ASSERT_TRUE(ActionStack::Undo());
    ASSERT_EQ(Panel(0)->Content()->Texts().size(), 1u);
    EXPECT_EQ(Words0()->Text(), QStringLiteral("Bonjour"));
}

// Undo steps of the text controls: a new value exactly one, the same value none.
TEST_F(ToolbarTest, AStyleChangeIsOneStepAndTheSameValueNone)
{
    Focus(Words0());
    TextItem* text = Words0();
    struct Row {
        const char* what;
        std::function<void()> send;
        std::size_t steps;
        std::function<bool()> shows;
    };
    const int size = text->GetFontSize();
    const Row rows[] = {
        {"bold on", [&] { manager->UpdateState(true, TextA::BOLD); }, 1, [&] { return text->GetBold(); }},
        {"bold on again", [&] { manager->UpdateState(true, TextA::BOLD); }, 0, [&] { return text->GetBold(); }},
        {"italic on", [&] { manager->UpdateState(true, TextA::ITALIC); }, 1, [&] { return text->GetItalic(); }},
        {"underline on", [&] { manager->UpdateState(true, TextA::UNDERLINE); }, 1, [&] { return text->GetEmphasized(); }},
        {"underline off", [&] { manager->UpdateState(false, TextA::UNDERLINE); }, 1, [&] { return !text->GetEmphasized(); }},
        {"left", [&] { manager->UpdateState(true, TextA::ALIGN_LEFT); }, 1, [&] { return text->GetAlignement() == 0; }},
        {"left again", [&] { manager->UpdateState(true, TextA::ALIGN_LEFT); }, 0, [&] { return text->GetAlignement() == 0; }},
        {"left off", [&] { manager->UpdateState(false, TextA::ALIGN_LEFT); }, 0, [&] { return text->GetAlignement() == 0; }},
        {"justify", [&] { manager->UpdateState(true, TextA::ALIGN_JUSTIFY); }, 1, [&] { return text->GetAlignement() == 3; }},
        {"font", [&] { manager->UpdateNumeric(TextFonts::Bangers, TextA::FONT); }, 1,
         [&] { return text->GetFont() == TextFonts::Bangers; }},
        {"same font", [&] { manager->UpdateNumeric(TextFonts::Bangers, TextA::FONT); }, 0,
         [&] { return text->GetFont() == TextFonts::Bangers; }},
        {"no such font", [&] { manager->UpdateNumeric(99, TextA::FONT); }, 0, [&] { return text->GetFont() == TextFonts::Bangers; }},
        {"size", [&] { manager->UpdateNumeric(size + 8, TextA::FONTSIZE); }, 1, [&] { return text->GetFontSize() == size + 8; }},
        {"same size", [&] { manager->UpdateNumeric(size + 8, TextA::FONTSIZE); }, 0, [&] { return text->GetFontSize() == size + 8; }},
        {"largest", [&] { manager->UpdateNumeric(TextItem::MaxFontSize, TextA::FONTSIZE); }, 1,
         [&] { return text->GetFontSize() == TextItem::MaxFontSize; }},
        {"beyond the largest", [&] { manager->UpdateNumeric(9999, TextA::FONTSIZE); }, 0,
         [&] { return text->GetFontSize() == TextItem::MaxFontSize; }},
        {"same colour, closed", [&] {
             manager->UpdateColor(text->GetColor(), TextA::FONTCOLOR);
             manager->CommitColor();
         }, 0, [] { return true; }},
        {"colours picked while dragging, closed", [&] {
             manager->UpdateColor(Qt::red, TextA::FONTCOLOR);
             manager->UpdateColor(Qt::blue, TextA::FONTCOLOR);
             manager->UpdateColor(Qt::yellow, TextA::FONTBACKGROUND);
             manager->CommitColor();
         }, 1, [&] { return text->GetColor() == QColor(Qt::blue) && text->GetBackgroundColor() == QColor(Qt::yellow); }},
        {"closed again", [&] { manager->CommitColor(); }, 0, [] { return true; }},
    };
    for (const Row& row : rows) {
        const std::size_t undos = Undos();
        row.send();
        EXPECT_EQ(Undos(), undos + row.steps) << row.what;
        EXPECT_TRUE(row.shows()) << row.what;
    }
    // Without a focused text nothing is changed.
    Focus(Panel(1));
    const std::size_t undos = Undos();
    manager->UpdateState(false, TextA::BOLD);
    manager->UpdateNumeric(12, TextA::FONTSIZE);
    EXPECT_EQ(Undos(), undos);
    EXPECT_TRUE(text->GetBold());
    EXPECT_EQ(manager->GetNumeric(TextA::FONTSIZE), -1);
    EXPECT_FALSE(manager->GetState(TextA::BOLD));
}

// A text's layer changes push no step of their own: the toolbar records one, only when the
// text moved.
TEST_F(ToolbarTest, ATextsLayerChangeFromTheToolbarIsOneStep)
{
    Focus(Words0());
    TextItem* text = Words0();
    ASSERT_EQ(text->SiblingIndex(), 2);
    std::size_t undos = Undos();
    manager->ToolBarAction(ItemA::MOVE_FRONT); // already in front
    EXPECT_EQ(Undos(), undos);
    manager->ToolBarAction(ItemA::MOVE_LAST);
    EXPECT_EQ(text->SiblingIndex(), 0);
    EXPECT_EQ(Undos(), undos + 1);
    ASSERT_TRUE(ActionStack::Undo());
    EXPECT_EQ(TextOf(0, 0)->SiblingIndex(), 2);
}

// The page keys are the toolbar's: they act on the page unless a text field has the keyboard or
// a dialog is open.
TEST_F(ToolbarTest, PageKeysStayStillWhileAFieldTypesOrADialogIsOpen)
{
    Focus(Picture(0, 1));
    manager->ToolBarAction(ItemA::MIRROR_X);
    const std::size_t undos = ring->UndoCount();
    input->CallAction(InputManager::InputAction::Undo);
    EXPECT_EQ(ring->UndoCount(), undos - 1);
    input->CallAction(InputManager::InputAction::Redo);
    EXPECT_EQ(ring->UndoCount(), undos);

    {
        QWidget window;
        auto* field = new QLineEdit(&window);
        window.show();
        window.activateWindow();
        field->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(field->hasFocus());
        EXPECT_FALSE(ToolbarManager::PageKeysFree());
        input->CallAction(InputManager::InputAction::Undo);
        EXPECT_EQ(ring->UndoCount(), undos) << "typing in a field";
    }
    EXPECT_TRUE(ToolbarManager::PageKeysFree());
    {
        QWidget root;
        root.resize(1366, 768);
        auto* modals = new Utilities::ModalManager(&root);
        root.show();
        Utilities::ModalManager::ShowModal(new QPushButton(QStringLiteral("Dialog")));
        EXPECT_FALSE(ToolbarManager::PageKeysFree());
        input->CallAction(InputManager::InputAction::Undo);
        input->CallAction(InputManager::InputAction::Delete);
        EXPECT_EQ(ring->UndoCount(), undos) << "behind a dialog";
        EXPECT_EQ(Panel(0)->Content()->AssetList().size(), 2u);
        Utilities::ModalManager::DissMissModal();
        Step(40);
        EXPECT_TRUE(ToolbarManager::PageKeysFree());
        Q_UNUSED(modals);
    }
    Focus(Picture(0, 1)); // the undo and redo rebuilt the panel
    input->CallAction(InputManager::InputAction::Delete);
    EXPECT_EQ(Panel(0)->Content()->AssetList().size(), 1u);
    EXPECT_EQ(ring->UndoCount(), undos + 1);
}

class ToolbarWidgetTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        holder = std::make_unique<QWidget>();
        holder->resize(1000, 600);
        bar = new Toolbar(editor.get(), holder.get(), holder.get());
        bar->setGeometry(0, 0, 1000, Toolbar::Height);
        holder->show();
    }
    void TearDown() override
    {
        holder.reset();
        ToolbarTest::TearDown();
    }
    bool Shown(const char* name) const
    {
        QWidget* w = bar->Element(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w && w->isVisible();
    }
    std::unique_ptr<QWidget> holder;
    Toolbar* bar = nullptr;
};

// Each mode shows the elements of its mask; export and share wait for their dialog.
TEST_F(ToolbarWidgetTest, EachModeShowsItsElements)
{
    struct Row {
        const char* what;
        std::function<IDefaultItem*()> focused;
        std::vector<const char*> shown, hidden;
    };
    const Row rows[] = {
        {"page", [&]() -> IDefaultItem* { return nullptr; }, {"SavePageButton", "ToolbarUndo", "ZoomInButton", "TextModeButton"},
         {"ToolbarSplitH", "ToolbarRotateLeft", "TextFontBox", "ToolbarExport", "ToolbarShare"}},
        {"panel", [&]() -> IDefaultItem* { return Panel(1); }, {"ToolbarSplitH", "ToolbarSplitV", "ToolbarDelete"},
         {"ToolbarRotateLeft", "ToolbarMoveFront", "ToolbarBold"}},
        {"picture", [&]() -> IDefaultItem* { return Picture(0, 0); },
         {"ToolbarRotateLeft", "ToolbarRotateRight", "ToolbarMirrorX", "ToolbarMirrorY", "ToolbarMoveLast", "ToolbarMoveFront"},
         {"ToolbarSplitH", "TextSizeBox", "ToolbarAlignLeft"}},
        {"text", [&]() -> IDefaultItem* { return Words0(); },
         {"TextFontBox", "TextSizeBox", "ToolbarBold", "ToolbarAlignJustify", "ToolbarFontColor", "ToolbarBackgroundColor",
          "ToolbarMoveFront", "SavePageButton"},
         {"ToolbarRotateLeft", "ToolbarMirrorX", "ToolbarSplitV", "ImportPictureButton"}},
    };
    for (const Row& row : rows) {
        Focus(row.focused());
        for (const char* name : row.shown)
            EXPECT_TRUE(Shown(name)) << row.what << ": " << name;
        for (const char* name : row.hidden)
            EXPECT_FALSE(Shown(name)) << row.what << ": " << name;
    }
    ToolbarManager::GetHooks().openExport = [](bool) {};
    Focus(nullptr);
    EXPECT_TRUE(Shown("ToolbarExport"));
    EXPECT_TRUE(Shown("ToolbarShare"));
    // Every element tells what it does.
    for (QWidget* w : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->objectName() != QStringLiteral("ToolbarGap"))
            EXPECT_FALSE(w->toolTip().isEmpty()) << w->objectName().toStdString();
}

// The text controls show the focused text's style; the switch of the current alignment stays
// on when pressed again, and switching another alignment on turns the others off.
TEST_F(ToolbarWidgetTest, TextControlsShowTheFocusedTextsStyle)
{
    TextItem* text = Words0();
    text->ChangeAlignement(1);
    text->ToggleItalic(true);
    text->ChangeFontSize(31);
    text->ChangeFont(TextFonts::Acme);
    Focus(text);
    auto on = [&](TextA a) { return bar->Switch(a)->isChecked(); };
    EXPECT_TRUE(on(TextA::ALIGN_CENTER));
    EXPECT_FALSE(on(TextA::ALIGN_LEFT));
    EXPECT_TRUE(on(TextA::ITALIC));
    EXPECT_FALSE(on(TextA::BOLD));
    EXPECT_EQ(bar->SizeField()->value(), 31);
    EXPECT_EQ(bar->FontField()->currentIndex(), int(TextFonts::Acme));

    std::size_t undos = Undos();
    bar->Switch(TextA::ALIGN_CENTER)->click();
    EXPECT_TRUE(on(TextA::ALIGN_CENTER)) << "the current alignment stays shown on";
    EXPECT_EQ(Undos(), undos);
    bar->Switch(TextA::ALIGN_RIGHT)->click();
    EXPECT_EQ(text->GetAlignement(), 2);
    EXPECT_EQ(Undos(), ++undos);
    for (TextA a : {TextA::ALIGN_CENTER, TextA::ALIGN_LEFT, TextA::ALIGN_JUSTIFY})
        EXPECT_FALSE(on(a));
    EXPECT_TRUE(on(TextA::ALIGN_RIGHT));
    bar->Switch(TextA::BOLD)->click();
    EXPECT_TRUE(text->GetBold());
    EXPECT_TRUE(on(TextA::BOLD));
    EXPECT_EQ(Undos(), ++undos);

    // Controls sending a number: a size typed, a face chosen; text that is no number sends nothing.
    bar->SizeField()->setValue(44);
    EXPECT_EQ(text->GetFontSize(), 44);
    EXPECT_EQ(Undos(), ++undos);
    EXPECT_FALSE(bar->SizeField()->SendText(QStringLiteral("big")));
    EXPECT_TRUE(bar->SizeField()->SendText(QStringLiteral(" 45 ")));
    EXPECT_EQ(text->GetFontSize(), 45);
    bar->FontField()->activated(TextFonts::Bangers);
    EXPECT_EQ(text->GetFont(), TextFonts::Bangers);
    EXPECT_EQ(Undos(), undos + 2);

    // Another text shows its own style; without a text the controls keep theirs.
    Focus(Panel(1));
    EXPECT_TRUE(on(TextA::BOLD));
}

// A drop-down of numbers shows and sends the number an option reads as; one of faces, its index.
TEST_F(ToolbarWidgetTest, DropdownsReadTheirOptionsAsNumbersOrIndexes)
{
    Editor::ToolbarDropdownField sizes(TextA::FONTSIZE, true);
    sizes.addItems({QStringLiteral("12"), QStringLiteral("large"), QStringLiteral("24"), QStringLiteral("24")});
    Editor::ToolbarDropdownField faces(TextA::FONT, false);
    faces.addItems({QStringLiteral("Rubik"), QStringLiteral("Open Sans")});
    const std::tuple<Editor::ToolbarDropdownField*, int, int> shown[] = {
        {&sizes, 24, 2}, {&sizes, 12, 0}, {&sizes, 13, -1}, {&faces, 1, 1}, {&faces, 5, -1}, {&faces, -1, -1}};
    for (auto [field, value, index] : shown)
        EXPECT_EQ(field->IndexFor(value), index) << value;
    EXPECT_EQ(sizes.ValueOf(0), 12);
    EXPECT_EQ(sizes.ValueOf(1), std::nullopt);
    EXPECT_EQ(faces.ValueOf(1), 1);
    EXPECT_EQ(faces.ValueOf(2), std::nullopt);

    Focus(Words0());
    const std::size_t undos = Undos();
    sizes.activated(1); // "large" is no number: nothing sent
    EXPECT_EQ(Undos(), undos);
    sizes.activated(2);
    EXPECT_EQ(Words0()->GetFontSize(), 24);
    EXPECT_EQ(Undos(), undos + 1);
    sizes.RefreshSelection();
    EXPECT_EQ(sizes.currentIndex(), 2);
}

// Colours: the picker shows the text's colour; opening the background's picker clears the
// background at once; the session is one step when the picker closes.
TEST_F(ToolbarWidgetTest, ColourFieldsPaintAndClearTheBackground)
{
    TextItem* text = Words0();
    text->ChangeBackgroundColor(Qt::yellow);
    text->ChangeColor(Qt::darkGreen);
    Focus(text);
    Editor::ToolBarColorField* ink = bar->ColorField(TextA::FONTCOLOR);
    Editor::ToolBarColorField* back = bar->ColorField(TextA::FONTBACKGROUND);
    EXPECT_EQ(ink->Picker()->Color(), QColor(Qt::darkGreen));
    const std::size_t undos = Undos();
    back->Switch();
    EXPECT_TRUE(back->PickerDisplayed());
    EXPECT_EQ(text->GetBackgroundColor().alpha(), 0) << "opening the background's picker clears it";
    back->SetColor(Qt::cyan);
    EXPECT_EQ(text->GetBackgroundColor(), QColor(Qt::cyan));
    EXPECT_EQ(Undos(), undos) << "no step while picking";
    back->Switch();
    EXPECT_FALSE(back->PickerDisplayed());
    EXPECT_EQ(Undos(), undos + 1);
    ink->Switch();
    ink->Switch();
    EXPECT_EQ(Undos(), undos + 1) << "opened and closed without a pick";
    EXPECT_EQ(text->GetColor(), QColor(Qt::darkGreen));
}

// The toolbar makes new texts (one step, typing at once) and places pictures (one step), and
// its Delete key takes a focused text with one step while typing in it only edits it.
TEST_F(ToolbarWidgetTest, NewTextsPlacedPicturesAndTheDeleteKey)
{
    Focus(Panel(1));
    std::size_t undos = Undos();
    TextItem* text = bar->NewText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Undos(), ++undos);
    EXPECT_TRUE(text->IsEditing());
    EXPECT_EQ(manager->GetCurrentTextItem(), text);
    EXPECT_EQ(Panel(1)->Content()->Texts().size(), 1u);
    input->CallAction(InputManager::InputAction::Delete); // the text's own handler: nothing
    EXPECT_TRUE(text->IsActive());
    text->Field()->InsertPlainText(QStringLiteral("Coucou"));
    text->EndEdit();
    EXPECT_EQ(Undos(), ++undos);
    input->CallAction(InputManager::InputAction::Delete);
    EXPECT_FALSE(text->IsActive());
    EXPECT_TRUE(Panel(1)->Content()->Texts().empty());
    EXPECT_EQ(Undos(), ++undos);
    ASSERT_TRUE(ActionStack::Undo());
    ASSERT_EQ(Panel(1)->Content()->Texts().size(), 1u);
    EXPECT_EQ(Panel(1)->Content()->Texts()[0]->Text(), QStringLiteral("Coucou"));

    Focus(Panel(1));
    undos = ring->UndoCount(); // after an undo the slots no longer count pushes
    bar->Place({AddBubble()});
    ASSERT_EQ(Panel(1)->Content()->AssetList().size(), 1u);
    EXPECT_EQ(Panel(1)->Content()->Texts().size(), 3u) << "a bubble comes with its two texts";
    EXPECT_EQ(ring->UndoCount(), undos + 1);
    EXPECT_EQ(manager->CurrentMode(), Mode::ITEM_VIEW);
}

} // namespace
} // namespace VEXO::Testing
