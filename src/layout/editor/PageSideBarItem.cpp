/*
 * Binds a strip tile to one page and reports clicks on it: Init stores the callback and page, and
 * a left release travels through OnPointerClick and OnClick to that callback.
 */
#include "layout/editor/PageSideBarItem.h"

#include <QMouseEvent>

namespace VEXO::Editor::Interfaces {

PageSideBarItem::PageSideBarItem(QWidget* parent)
    : PageTile(PageTileGeometry::SideBarSide, PageTileGeometry::SideBarFrame, 0, parent)
{
}

void PageSideBarItem::Init(Callback fun, std::shared_ptr<Serialization::PageData> page, int number, bool selected)
{
    callback = std::move(fun);
    data = std::move(page);
    pageNumber = number;
    // Set before LoadThumbnail, which reads both fields; a null page yields a null id.
    pageId = data ? data->id : QUuid();
    LoadThumbnail();
    Select(selected);
}

void PageSideBarItem::Select(bool b)
{
    ShowFrame(b);
    isSelected = b;
}

void PageSideBarItem::OnClick()
{
    if (callback)
        callback(this);
}

void PageSideBarItem::OnPointerClick()
{
    if (!isSelected)
        OnClick();
}

void PageSideBarItem::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the tile cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OnPointerClick();
    event->accept();
}

} // namespace VEXO::Editor::Interfaces
