/*
 * Shows the project's pages as tiles and passes clicks on them to the editor. A refresh matches
 * tiles to the project's pages and wires two callbacks into them: the first click selects the
 * tile, moves the focus and tells the surrounding screen, the second makes it current and opens
 * its page. Two guarded pointers hold the selected and the current tile, and a refresh has to
 * settle both again because it may rearrange the tiles.
 */
#include "layout/editor/PageProjectViewList.h"

#include "core/LocalizationManager.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/PageEditor.h"

namespace VEXO::Editor::Interfaces {

using Disposition::PageEditor;

PageProjectViewList::PageProjectViewList(QWidget* parent) : PageTileList(Gap, Margin, QColor(0xf6, 0xf6, 0xf8), parent)
{
    setObjectName(QStringLiteral("PageProjectViewList"));
    if (!instance)
        instance = this;
    language_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] {
        for (PageProjectViewItem* tile : items)
            tile->RefreshLabel();
    });
}

PageProjectViewList::~PageProjectViewList()
{
    // A second list was not installed, so its destruction must leave the first one registered.
    if (instance == this)
        instance = nullptr;
}

void PageProjectViewList::RefreshList()
{
    const Pages pages = ProjectPages();
    // Thumbnails arrive after their page was saved and refresh the list then: the page the
    // user selected stays selected as long as it is in the list.
    const auto selectedPage = selected_ ? selected_->Data() : nullptr;
    // Cleared before the refill, so it stays null when the selected page has left the project.
    selected_ = nullptr;
    Refill<PageProjectViewItem>(items, pool, pages, [this, &pages, &selectedPage](PageProjectViewItem* tile, int i) {
        tile->setObjectName(QStringLiteral("PageTile%1").arg(i));
        tile->onSelected = [this](PageProjectViewItem* t) { TileSelected(t); };
        const auto& page = pages[std::size_t(i)];
        // Compares record identity, not content: a reloaded record with equal data counts as
        // another page.
        const bool keep = selectedPage && page == selectedPage;
        tile->Init([this](PageProjectViewItem* t) { OnItemSelected(t); }, page, i, keep);
        if (keep)
            selected_ = tile;
    });
    // QPointer resets itself only when the tile is destroyed; one that merely left the list is
    // dropped here.
    if (currentPage && std::find(items.begin(), items.end(), currentPage.data()) == items.end())
        currentPage = nullptr;
    if (selectedPage && onSelectionChanged)
        onSelectionChanged();
}

void PageProjectViewList::TileSelected(PageProjectViewItem* tile)
{
    if (selected_ && selected_ != tile)
        selected_->Select(false);
    selected_ = tile;
    if (Global::EditorManager* focus = Global::EditorManager::Instance())
        focus->FocusItem(tile);
    if (onSelectionChanged)
        onSelectionChanged();
}

void PageProjectViewList::FocusPageData(const std::shared_ptr<Serialization::PageData>& page)
{
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if ((*it)->Data() == page) {
            // Set before the editor check, so the current tile changes even when an open page
            // keeps the focus.
            currentPage = *it;
            const PageEditor* editor = PageEditor::Instance();
            if (editor && editor->CurrentState() != PageEditor::EditorState::HOME)
                return;
            if (Global::EditorManager* focus = Global::EditorManager::Instance())
                focus->FocusItem(*it);
            return;
        }
}

void PageProjectViewList::OnItemSelected(PageProjectViewItem* page)
{
    currentPage = page;
    // The opened tile stops being the selection, so DeleteSelected no longer acts on it.
    if (selected_ == page)
        selected_ = nullptr;
    auto data = page ? page->Data() : nullptr;
    if (PageEditor* editor = PageEditor::Instance(); editor && data)
        editor->SelectPage(data);
}

void PageProjectViewList::DeleteSelected()
{
    if (selected_)
        selected_->Delete();
}

} // namespace VEXO::Editor::Interfaces
