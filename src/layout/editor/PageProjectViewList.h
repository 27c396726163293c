#pragma once

#include "layout/editor/PageProjectViewItem.h"
#include "layout/editor/PageTileList.h"

#include <QPointer>

namespace VEXO::Editor::Interfaces {

// The project view's page list (the page-list editor style): one tile per page of the open
// project, in its order. One tile is selected at a time; a second click on it opens its page.
class PageProjectViewList : public PageTileList {
    Q_OBJECT
public:
    static constexpr int Gap = 28;
    static constexpr int Margin = 24;

    explicit PageProjectViewList(QWidget* parent = nullptr);
    ~PageProjectViewList() override;

    // The single instance; a second list does not install itself.
    static PageProjectViewList* Instance() { return instance; }

    void RefreshList();
    // The tile holding `page` becomes the current one; nothing without one. It takes the focus
    // only while no page is open (an open page keeps the focus on itself).
    void FocusPageData(const std::shared_ptr<Serialization::PageData>& page);
    // A second click on a tile: it becomes the current one and its page opens.
    void OnItemSelected(PageProjectViewItem* page);

    const std::vector<PageProjectViewItem*>& Items() const { return items; }
    const std::vector<PageProjectViewItem*>& Pool() const { return pool; }
    PageProjectViewItem* CurrentPage() const { return currentPage; }
    // The selected tile, which the delete action removes.
    PageProjectViewItem* Selected() const { return selected_; }
    // Deletes the selected tile's page (asking first); nothing without one.
    void DeleteSelected();

    // Tells the screen around the list that the selection changed.
    std::function<void()> onSelectionChanged;

protected:
    std::vector<QWidget*> Tiles() const override { return {items.begin(), items.end()}; }

private:
    void TileSelected(PageProjectViewItem* tile);

    static inline PageProjectViewList* instance = nullptr;
    std::vector<PageProjectViewItem*> items;
    std::vector<PageProjectViewItem*> pool;
    QPointer<PageProjectViewItem> currentPage;
    QPointer<PageProjectViewItem> selected_;
    Subscription language_;
};

} // namespace VEXO::Editor::Interfaces
