#pragma once

#include "core/Event.h"
#include "ui/KeyHandler.h"

#include <QColor>

#include <functional>

namespace VEXO::Editor::Interfaces {
class IDefaultItem;
class ITextItem;
} // namespace VEXO::Editor::Interfaces

namespace VEXO::Editor {

// The editor toolbar's brain: the mode chosen from what the editor's focus holds, the buttons'
// dispatch to the focused object through the item interfaces, the text controls' bridge to the
// focused text, and the page keys (Undo, Redo, Save, Delete). It owns no widget; the toolbar's
// elements read it and send to it.
class ToolbarManager {
public:
    enum class ToolBarMode { DEFAULT = 0, CASE_VIEW = 1, ITEM_VIEW = 2, PAINT_VIEW = 3, TEXT_VIEW = 4 };
    enum class DefaultAction {
        SAVE = 0,
        DELETE = 1,
        DOWNLOAD = 2,
        EXPORT = 3,
        UNDO = 4,
        REDO = 5,
        ADD_PAGE = 6,
        ADD_CASE = 7,
        ZOOM_IN = 8,
        ZOOM_OUT = 9,
        SHARE = 10,
    };
    enum class ItemAction {
        ROTATE_LEFT = 0,
        ROTATE_RIGHT = 1,
        MOVE_LAST = 2,
        MOVE_BACKWARD = 3,
        MOVE_UPWARD = 4,
        MOVE_FRONT = 5,
        MIRROR_X = 6,
        MIRROR_Y = 7,
    };
    enum class CaseAction { SPLIT_H = 0, SPLIT_V = 1 };
    enum class TextAction {
        ALIGN_CENTER = 0,
        ALIGN_LEFT = 1,
        ALIGN_RIGHT = 2,
        ALIGN_JUSTIFY = 3,
        BOLD = 4,
        ITALIC = 5,
        UNDERLINE = 6,
        FONT = 7,
        FONTSIZE = 8,
        FONTCOLOR = 9,
        FONTBACKGROUND = 10,
    };
    enum class AlignProperty { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2, ALIGN_JUSTIFY = 3 };

    using ModeChange = Event<ToolBarMode>;
    static inline ModeChange OnModeChanged;
    // Raised after the toolbar changed the focused text's style, so every text control shows
    // the text's style again (the alignment switches are one radio group).
    static inline Event<> OnTextStyleChanged;

    // Filled by application code. While `openExport` is empty the export and share buttons
    // stay hidden and the two actions do nothing; `share` is on for the share button.
    struct Hooks {
        std::function<void(bool share)> openExport;
    };
    static Hooks& GetHooks();
    static bool CanExport() { return static_cast<bool>(GetHooks().openExport); }

    ToolbarManager();
    ~ToolbarManager();
    ToolbarManager(const ToolbarManager&) = delete;
    ToolbarManager& operator=(const ToolbarManager&) = delete;

    // The single instance; a second manager does not install itself (and holds no keys).
    static ToolbarManager* Instance();

    // Chooses the mode from the focus (text, else picture, else panel, else default) and
    // raises OnModeChanged with it.
    void RefreshBarStatus();
    ToolBarMode CurrentMode() const { return currentMode; }
    // The mode the focus gives, by priority: text, item, case, default.
    static ToolBarMode ModeFor(Interfaces::IDefaultItem* focused);

    // The buttons; each acts on the focused object and does nothing without one.
    void ToolBarAction(DefaultAction action);
    void ToolBarAction(ItemAction action);
    void ToolBarAction(CaseAction action);
    void ToolBarAction(TextAction) {}

    bool IsTextSelected() const;
    Interfaces::ITextItem* GetCurrentTextItem() const;

    // The text controls' bridge: what the focused text shows, and a change sent by a control.
    // A change is applied only when it differs from the text's value; an applied style change
    // is one undo step (colours: one step when the picker closes, see CommitColor).
    bool GetState(TextAction action) const;
    void UpdateState(bool state, TextAction action);
    int GetNumeric(TextAction action) const;
    void UpdateNumeric(int value, TextAction action);
    QColor GetColor(TextAction action) const;
    void UpdateColor(const QColor& value, TextAction action);
    // A colour session (picker open to closed) that changed the text's colour ends with one
    // undo step; colours picked while dragging over the picker are not a step each.
    void CommitColor();
    void UpdateCurrentItem(Interfaces::ITextItem*) {}

    // The page keys act only while no text field has the keyboard and no dialog is open.
    static bool PageKeysFree();

private:
    void StyleChanged(bool pushStep);
    void PushStep();

    ToolBarMode currentMode = ToolBarMode::DEFAULT;
    bool colorPending_ = false;
    UI::KeyHandler undoKey_;
    UI::KeyHandler redoKey_;
    UI::KeyHandler saveKey_;
    UI::KeyHandler deleteKey_;
    Subscription focusSubscription_;
    Subscription textSelectedSubscription_;
};

} // namespace VEXO::Editor
