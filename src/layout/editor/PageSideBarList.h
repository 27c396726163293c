#pragma once

#include "layout/editor/PageSideBarItem.h"
#include "layout/editor/PageTileList.h"

#include <QPointer>

namespace VEXO::Editor::Interfaces {

// The editor's side strip of pages (the side bar's pages tab): one small tile per page, the
// open page's tile selected. A click on another tile saves the open page and opens that one.
class PageSideBarList : public PageTileList {
    Q_OBJECT
public:
    static constexpr int Gap = 14;
    static constexpr int Margin = 16;

    explicit PageSideBarList(QWidget* parent = nullptr);
    ~PageSideBarList() override;

    static PageSideBarList* Instance() { return instance; }

    void RefreshList();
    void OnItemSelected(PageSideBarItem* page);

    const std::vector<PageSideBarItem*>& Items() const { return items; }
    const std::vector<PageSideBarItem*>& Pool() const { return pool; }
    PageSideBarItem* CurrentPage() const { return currentPage; }

protected:
    std::vector<QWidget*> Tiles() const override { return {items.begin(), items.end()}; }

private:
    static inline PageSideBarList* instance = nullptr;
    std::vector<PageSideBarItem*> items;
    std::vector<PageSideBarItem*> pool;
    QPointer<PageSideBarItem> currentPage;
};

} // namespace VEXO::Editor::Interfaces
