#pragma once

#include "content/ICaseItem.h"
#include "content/IDefaultItem.h"
#include "content/IPageItem.h"
#include "content/ITextItem.h"
#include "core/Event.h"
#include "layout/editor/FocusTarget.h"

namespace VEXO::Editor::Global {

// Holds the focus of the page editor: the last page and panel that had it and the focused
// object itself, announced after every change. The toolbar, the properties panel and the
// delete key act on what it holds, through the item interfaces (Get).
class EditorManager {
public:
    enum class EditorMode { OVERVIEW = 0, PAGE = 1, PAINT = 2 };

    using TextItemEvent = Event<Interfaces::ITextItem*>;
    using FocusChange = Event<>;
    // Raised when a text takes the focus.
    static inline TextItemEvent OnTextSelected;
    // Raised after every FocusItem.
    static inline FocusChange OnFocusChanged;

    EditorManager();
    ~EditorManager();
    EditorManager(const EditorManager&) = delete;
    EditorManager& operator=(const EditorManager&) = delete;

    // The single instance; a second manager does not install itself.
    static EditorManager* Instance();

    // Focuses `it`: a page or a panel is also remembered as the last page or panel. Null
    // gives the focus back to the last page.
    void FocusItem(Interfaces::IDefaultItem* it);
    // Empties the page, panel and object slots, without an event.
    void LooseFocus();

    // The focused object as a T: the object itself when it is one; on the phone layout, else
    // the last focused panel when it is one; else null.
    template <class T>
    T* Get() const
    {
        if (T* t = currentItem.As<T>())
            return t;
        if (PhoneLayout())
            return currentCase.As<T>();
        return nullptr;
    }

    Interfaces::IDefaultItem* GetCurrentObject() const { return currentItem.Get(); }
    Interfaces::ICaseItem* GetCurrentCase() const { return currentCase.As<Interfaces::ICaseItem>(); }
    Interfaces::IPageItem* CurrentPage() const { return currentPage.As<Interfaces::IPageItem>(); }
    // The editor zoom, written by the page editor.
    float Zoom() const { return zoom; }
    void SetZoom(float z) { zoom = z; }

private:
    static bool PhoneLayout();

    FocusTarget currentPage;
    FocusTarget currentCase;
    FocusTarget currentItem;
    FocusTarget currentAsset; // declared for the pictures; never set
    float zoom = 1;
};

} // namespace VEXO::Editor::Global
