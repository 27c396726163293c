/*
 * Turns the editor's focus into a toolbar mode, and turns buttons, text controls and page keys
 * into calls on the focused object. Each focus change runs RefreshBarStatus, which stores the mode
 * and raises OnModeChanged; the ToolbarItem elements show or hide themselves from that. Actions
 * look their target up in EditorManager when they run, so no pointer to a focused item is kept
 * between calls. A text style edit is compared, applied, marked on the page, pushed as one undo
 * step and announced through OnTextStyleChanged. Colours differ: they are applied and marked at
 * once, and their step waits for CommitColor.
 */
#include "layout/editor/ToolbarManager.h"

#include "content/IAssetItem.h"
#include "content/ICaseItem.h"
#include "content/IPageItem.h"
#include "content/ITextItem.h"
#include "content/Item.h"
#include "core/ActionStack.h"
#include "core/InputKeyFilter.h"
#include "layout/editor/CaseSelector.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "ui/ModalManager.h"

#include <QGuiApplication>

namespace VEXO::Editor {

using Global::EditorManager;
using Utilities::ActionStack;
using Disposition::PageEditor;

namespace {
// Does not own the manager: the first one constructed puts itself here and its destructor takes it
// out.
ToolbarManager* instance = nullptr;

// Gives null while there is no page editor, so callers test the result before using it.
PageEditor* Editor()
{
    return PageEditor::Instance();
}

// What a text's layer, mirror or turn changes, to tell whether one happened.
struct Placement {
    int index;
    QVector3D scale;
    QQuaternion rotation;
    bool operator==(const Placement&) const = default;
    // Copies the values, so a Placement taken before an action still holds the old ones after it.
    // Position is not among them: a move alone compares as equal.
    static Placement Of(const Item& item) { return {item.SiblingIndex(), item.LocalScale(), item.LocalRotation()}; }
};
} // namespace

ToolbarManager::Hooks& ToolbarManager::GetHooks()
{
    // Built on first use, so application code can fill the hooks before any manager exists.
    static Hooks hooks;
    return hooks;
}

ToolbarManager::ToolbarManager()
{
    if (instance)
        return;
    instance = this;
    // From here on the focus drives the mode; the explicit refresh at the end covers the focus
    // that was there before this subscription.
    focusSubscription_ = EditorManager::OnFocusChanged.Subscribe([this] { RefreshBarStatus(); });
    textSelectedSubscription_ = EditorManager::OnTextSelected.Subscribe([this](Interfaces::ITextItem* t) { UpdateCurrentItem(t); });
    // Pushed once for the manager's life; a text being edited, a dialog or a name being typed
    // push their own handlers above these while they hold the keyboard.
    undoKey_ = UI::KeyHandler(UI::KeyAction::Undo, [this] {
        // Asked at each key press, not when the handler is made, since the keyboard focus and the
        // dialogs change all the time.
        if (PageKeysFree())
            ToolBarAction(DefaultAction::UNDO);
    });
    redoKey_ = UI::KeyHandler(UI::KeyAction::Redo, [this] {
        if (PageKeysFree())
            ToolBarAction(DefaultAction::REDO);
    });
    saveKey_ = UI::KeyHandler(UI::KeyAction::Save, [this] {
        if (PageKeysFree())
            ToolBarAction(DefaultAction::SAVE);
    });
    deleteKey_ = UI::KeyHandler(UI::KeyAction::Delete, [this] {
        if (PageKeysFree())
            ToolBarAction(DefaultAction::DELETE);
    });
    // Elements that started without a manager took the default mode; this first raise brings them
    // to the mode of the present focus.
    RefreshBarStatus();
}

ToolbarManager::~ToolbarManager()
{
    // A surplus manager that never installed itself must leave the real one in place when it goes.
    if (instance == this)
        instance = nullptr;
}

ToolbarManager* ToolbarManager::Instance()
{
    return instance;
}

ToolbarManager::ToolBarMode ToolbarManager::ModeFor(Interfaces::IDefaultItem* focused)
{
    // A text is also a picture-like item: it is tested first.
    if (dynamic_cast<Interfaces::ITextItem*>(focused))
        return ToolBarMode::TEXT_VIEW;
    if (dynamic_cast<Interfaces::IAssetItem*>(focused))
        return ToolBarMode::ITEM_VIEW;
    if (dynamic_cast<Interfaces::ICaseItem*>(focused))
        return ToolBarMode::CASE_VIEW;
    return ToolBarMode::DEFAULT;
}

void ToolbarManager::RefreshBarStatus()
{
    EditorManager* focus = EditorManager::Instance();
    // Get falls back to the focused panel on the phone layout, so the panel mode shows there.
    ToolBarMode mode = ToolBarMode::DEFAULT;
    if (focus) {
        if (focus->Get<Interfaces::ITextItem>())
            mode = ToolBarMode::TEXT_VIEW;
        else if (focus->Get<Interfaces::IAssetItem>())
            mode = ToolBarMode::ITEM_VIEW;
        else if (focus->Get<Interfaces::ICaseItem>())
            mode = ToolBarMode::CASE_VIEW;
    }
    // Stored before the raise, so a listener that asks CurrentMode, as ToolbarItem::Refresh does,
    // reads the new mode.
    currentMode = mode;
    // Raised even when the mode is the same as before; elements then also ask again whether their
    // facility is there.
    OnModeChanged.Raise(mode);
}

void ToolbarManager::ToolBarAction(DefaultAction action)
{
    PageEditor* editor = Editor();
    switch (action) {
    case DefaultAction::SAVE:
        if (editor)
            editor->SaveAndTell();
        break;
    case DefaultAction::DELETE: {
        EditorManager* focus = EditorManager::Instance();
        Interfaces::IDefaultItem* target = focus ? focus->GetCurrentObject() : nullptr;
        if (!target)
            break;
        // Worked out before Delete, because the target may no longer be there to cast afterwards.
        const bool item = dynamic_cast<Interfaces::IAssetItem*>(target) != nullptr;
        target->Delete();
        // Pictures and texts push no step of their own: without one, an undo would take the
        // step before it away with the deletion, and a redo would bring the item back.
        if (item && editor) {
            editor->MarkEdited();
            PushStep();
        }
        // A deleted picture or panel leaves the focus naming nothing: it goes back to the page,
        // so the next Delete acts on the page as it would after a tap beside the panels.
        if (focus->GetCurrentObject() == nullptr) {
            if (Utilities::CaseSelector* selector = Utilities::CaseSelector::Instance())
                selector->FocusItem(nullptr, true);
            else
                focus->FocusItem(nullptr);
        }
        // Runs whether or not the focus was moved above, so the mode is worked out anew after
        // every deletion that had a target.
        RefreshBarStatus();
        break;
    }
    case DefaultAction::DOWNLOAD:
        break;
    case DefaultAction::EXPORT:
    case DefaultAction::SHARE:
        if (GetHooks().openExport)
            GetHooks().openExport(action == DefaultAction::SHARE);
        break;
    case DefaultAction::UNDO:
        ActionStack::Undo();
        break;
    case DefaultAction::REDO:
        ActionStack::Redo();
        break;
    case DefaultAction::ADD_PAGE:
        if (editor)
            editor->CreatePage();
        break;
    case DefaultAction::ADD_CASE:
        if (editor)
            editor->NewCase();
        break;
    case DefaultAction::ZOOM_IN:
        if (editor)
            editor->ZoomIn();
        break;
    case DefaultAction::ZOOM_OUT:
        if (editor)
            editor->ZoomOut();
        break;
    }
}

void ToolbarManager::ToolBarAction(ItemAction action)
{
    EditorManager* focus = EditorManager::Instance();
    Interfaces::IAssetItem* target = focus ? focus->Get<Interfaces::IAssetItem>() : nullptr;
    if (!target)
        return;
    // Texts change their placement without a step of their own; the toolbar records one for
    // them, so the change survives an undo of something else.
    auto* text = dynamic_cast<Interfaces::ITextItem*>(target) ? dynamic_cast<Item*>(target) : nullptr;
    // Taken before the switch, while the text still has its old placement. For a picture `text` is
    // null and this stays empty, so the block after the switch is skipped.
    const auto before = text ? std::optional(Placement::Of(*text)) : std::nullopt;
    switch (action) {
    case ItemAction::ROTATE_LEFT: target->RotateLeft(); break;
    case ItemAction::ROTATE_RIGHT: target->RotateRight(); break;
    case ItemAction::MOVE_LAST: target->MoveLast(); break;
    case ItemAction::MOVE_BACKWARD: target->MoveBack(); break;
    // The names cross here: MOVE_UPWARD calls MoveFront, while MOVE_FRONT on the next line calls
    // MoveFirst. Matching action and method by name would pick the wrong one.
    case ItemAction::MOVE_UPWARD: target->MoveFront(); break;
    case ItemAction::MOVE_FRONT: target->MoveFirst(); break;
    case ItemAction::MIRROR_X: target->MirrorX(); break;
    case ItemAction::MIRROR_Y: target->MirrorY(); break;
    }
    // Testing `text` first also guards the read of `before`. A text already in front that is sent
    // to the front keeps its index, scale and turn, so no empty undo step is pushed.
    if (text && !(Placement::Of(*text) == *before)) {
        if (PageEditor* editor = Editor())
            editor->MarkEdited();
        PushStep();
    }
}

void ToolbarManager::ToolBarAction(CaseAction action)
{
    EditorManager* focus = EditorManager::Instance();
    Interfaces::ICaseItem* target = focus ? focus->Get<Interfaces::ICaseItem>() : nullptr;
    if (!target)
        return;
    // No step is pushed here, as WCase::Split marks the page and pushes its own.
    if (action == CaseAction::SPLIT_H)
        target->SplitH();
    else
        target->SplitV();
}

bool ToolbarManager::IsTextSelected() const
{
    EditorManager* focus = EditorManager::Instance();
    return focus && dynamic_cast<Interfaces::ITextItem*>(focus->GetCurrentObject());
}

Interfaces::ITextItem* ToolbarManager::GetCurrentTextItem() const
{
    EditorManager* focus = EditorManager::Instance();
    return focus ? focus->Get<Interfaces::ITextItem>() : nullptr;
}

namespace {
// Maps an alignment action to the number the text stores, or -1 for other actions, which callers
// test with >= 0. A plain cast would be wrong, as the two enums differ in order: centre is 0 and
// left is 1 in TextAction, but left is 0 and centre is 1 in AlignProperty.
int AlignmentOf(ToolbarManager::TextAction action)
{
    using A = ToolbarManager::TextAction;
    using P = ToolbarManager::AlignProperty;
    switch (action) {
    case A::ALIGN_LEFT: return int(P::ALIGN_LEFT);
    case A::ALIGN_CENTER: return int(P::ALIGN_CENTER);
    case A::ALIGN_RIGHT: return int(P::ALIGN_RIGHT);
    case A::ALIGN_JUSTIFY: return int(P::ALIGN_JUSTIFY);
    default: return -1;
    }
}
} // namespace

bool ToolbarManager::GetState(TextAction action) const
{
    Interfaces::ITextItem* text = GetCurrentTextItem();
    if (!text)
        return false;
    if (const int align = AlignmentOf(action); align >= 0)
        return text->GetAlignement() == align;
    switch (action) {
    case TextAction::BOLD: return text->GetBold();
    case TextAction::ITALIC: return text->GetItalic();
    case TextAction::UNDERLINE: return text->GetEmphasized();
    default: return false;
    }
}

void ToolbarManager::UpdateState(bool state, TextAction action)
{
    Interfaces::ITextItem* text = GetCurrentTextItem();
    if (!text)
        return;
    if (const int align = AlignmentOf(action); align >= 0) {
        // A radio group: only switching a new alignment on changes anything. The controls are
        // refreshed either way, so the current alignment's switch stays shown on.
        const bool change = state && text->GetAlignement() != align;
        // Going from left (0) to centre (1), the call with `state` true changes the text and gives
        // one step; a call with `state` false for the left switch changes nothing, so it adds no
        // second one.
        if (change)
            text->ChangeAlignement(align);
        StyleChanged(change);
        return;
    }
    bool change = false;
    switch (action) {
    case TextAction::BOLD:
        // The assignment inside the condition is meant: `change` keeps whether the toggle ran, and
        // StyleChanged below pushes a step only then.
        if ((change = text->GetBold() != state))
            text->ToggleBold(state);
        break;
    case TextAction::ITALIC:
        if ((change = text->GetItalic() != state))
            text->ToggleItalic(state);
        break;
    case TextAction::UNDERLINE:
        if ((change = text->GetEmphasized() != state))
            text->ToggleEmphasized(state);
        break;
    default:
        break;
    }
    StyleChanged(change);
}

int ToolbarManager::GetNumeric(TextAction action) const
{
    Interfaces::ITextItem* text = GetCurrentTextItem();
    // The answer is -1 both without a focused text and for an action that has no number, so a
    // control must not show it as a size or font.
    if (!text)
        return -1;
    switch (action) {
    case TextAction::FONT: return text->GetFont();
    case TextAction::FONTSIZE: return text->GetFontSize();
    default: return -1;
    }
}

void ToolbarManager::UpdateNumeric(int value, TextAction action)
{
    Interfaces::ITextItem* text = GetCurrentTextItem();
    if (!text)
        return;
    bool change = false;
    if (action == TextAction::FONTSIZE && text->GetFontSize() != value) {
        // The text keeps sizes within its bounds; a size beyond them may change nothing.
        const int before = text->GetFontSize();
        text->ChangeFontSize(value);
        // Compared with the old size, not with `value`. Asking 300 of a text that stops at 200
        // counts as a change if it stood at 150, but not if it already stood at 200.
        change = text->GetFontSize() != before;
    } else if (action == TextAction::FONT && text->GetFont() != value) {
        const int before = text->GetFont();
        text->ChangeFont(value);
        change = text->GetFont() != before;
    }
    // Announced even when nothing changed, so a control that asked for a refused value goes back
    // to the one the text has.
    StyleChanged(change);
}

QColor ToolbarManager::GetColor(TextAction action) const
{
    Interfaces::ITextItem* text = GetCurrentTextItem();
    if (!text)
        return Qt::black;
    switch (action) {
    case TextAction::FONTCOLOR: return text->GetColor();
    case TextAction::FONTBACKGROUND: return text->GetBackgroundColor();
    default: return Qt::black;
    }
}

void ToolbarManager::UpdateColor(const QColor& value, TextAction action)
{
    Interfaces::ITextItem* text = GetCurrentTextItem();
    if (!text)
        return;
    if (action == TextAction::FONTCOLOR && text->GetColor() != value)
        text->ChangeColor(value);
    else if (action == TextAction::FONTBACKGROUND && text->GetBackgroundColor() != value)
        text->ChangeBackgroundColor(value);
    else
        return;
    // Dragging over ten colours changes the text and marks the page ten times, yet leaves a single
    // step for CommitColor to push.
    colorPending_ = true;
    if (PageEditor* editor = Editor())
        editor->MarkEdited();
}

void ToolbarManager::CommitColor()
{
    // A picker closed without a change leaves the flag down, so no empty step is pushed, and
    // calling this twice pushes only once.
    if (!colorPending_)
        return;
    colorPending_ = false;
    PushStep();
}

bool ToolbarManager::PageKeysFree()
{
    if (InputKeyFilter::IsTextField(QGuiApplication::focusObject()))
        return false;
    // Without a modal manager only the text field test counts. A dialog that is still opening
    // blocks the keys too, so a key pressed during its opening does not reach the page behind it.
    if (Utilities::ModalManager* modals = Utilities::ModalManager::instance())
        for (Utilities::Modal* host : {static_cast<Utilities::Modal*>(modals->modal()),
                                       static_cast<Utilities::Modal*>(modals->sideModal()),
                                       static_cast<Utilities::Modal*>(modals->fullScreenModal())})
            if (host && host->IsOpenOrOpening())
                return false;
    return true;
}

// Ends a style edit. The page is marked and the step pushed only for a real change, but the event
// is raised in both cases, since a control may show a value the text did not take.
void ToolbarManager::StyleChanged(bool pushStep)
{
    if (pushStep) {
        if (PageEditor* editor = Editor())
            editor->MarkEdited();
        PushStep();
    }
    OnTextStyleChanged.Raise();
}

void ToolbarManager::PushStep()
{
    // Both actions can be empty because an undo restores the page from a snapshot instead of
    // calling them. Callers push after making their change.
    ActionStack::Push(nullptr, nullptr, true);
}

} // namespace VEXO::Editor
