/*
 * Fills the strip from the project's pages and switches pages on a click. RefreshList refills
 * pooled tiles, then asks PageEditor which page is open and marks its tile; a click comes back
 * through OnItemSelected to the editor.
 */
#include "layout/editor/PageSideBarList.h"

#include "layout/editor/PageEditor.h"

namespace VEXO::Editor::Interfaces {

using Disposition::PageEditor;

PageSideBarList::PageSideBarList(QWidget* parent) : PageTileList(Gap, Margin, Qt::white, parent)
{
    setObjectName(QStringLiteral("PageSideBarList"));
    // The first list alive keeps the slot, and a later one leaves it alone.
    if (!instance)
        instance = this;
}

PageSideBarList::~PageSideBarList()
{
    if (instance == this)
        instance = nullptr;
}

void PageSideBarList::RefreshList()
{
    const Pages pages = ProjectPages();
    Refill<PageSideBarItem>(items, pool, pages, [this, &pages](PageSideBarItem* tile, int i) {
        tile->setObjectName(QStringLiteral("PageSideTile%1").arg(i));
        tile->Init([this](PageSideBarItem* t) { OnItemSelected(t); }, pages[std::size_t(i)], i, false);
    });
    // The open page's tile is the selected one.
    currentPage = nullptr;
    const PageEditor* editor = PageEditor::Instance();
    const auto open = editor ? editor->CurrentPage() : nullptr;
    for (PageSideBarItem* tile : items)
        if (open && tile->Data() == open) {
            tile->Select(true);
            currentPage = tile;
        }
}

void PageSideBarList::OnItemSelected(PageSideBarItem* page)
{
    PageEditor* editor = PageEditor::Instance();
    auto data = page ? page->Data() : nullptr;
    if (!editor || !data)
        return;
    // The lambda shares ownership of the page, so the record lives until the switch has run.
    editor->SaveChangeBefore([editor, data] { editor->SelectPage(data); });
}

} // namespace VEXO::Editor::Interfaces
