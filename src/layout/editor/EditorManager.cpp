/*
 * Keeps the focus in separate slots for page, case and object, and fills them before raising any
 * event, so handlers already read the new focus through Instance().
 */
#include "layout/editor/EditorManager.h"

#include "core/GameManager.h"

namespace VEXO::Editor::Global {

namespace {
EditorManager* instancePtr = nullptr;
}

EditorManager::EditorManager()
{
    if (!instancePtr)
        instancePtr = this;
}

EditorManager::~EditorManager()
{
    if (instancePtr == this)
        instancePtr = nullptr;
}

EditorManager* EditorManager::Instance()
{
    return instancePtr;
}

bool EditorManager::PhoneLayout()
{
    return GameManager::IsMobileVersion();
}

void EditorManager::FocusItem(Interfaces::IDefaultItem* it)
{
    // The page and panel slots are never emptied here: they keep the last ones focused.
    if (dynamic_cast<Interfaces::IPageItem*>(it))
        currentPage = it;
    if (dynamic_cast<Interfaces::ICaseItem*>(it))
        currentCase = it;
    // After page P and then case C, a null makes P the focused object, while C stays the current
    // case.
    currentItem = it ? FocusTarget(it) : currentPage;
    if (auto* text = currentItem.As<Interfaces::ITextItem>(); text && OnTextSelected.SubscriberCount() > 0)
        OnTextSelected.Raise(text);
    if (OnFocusChanged.SubscriberCount() > 0)
        OnFocusChanged.Raise();
}

void EditorManager::LooseFocus()
{
    currentPage.Reset();
    currentCase.Reset();
    currentItem.Reset();
}

} // namespace VEXO::Editor::Global
