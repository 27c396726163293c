#pragma once

#include "content/IPageItem.h"
#include "layout/editor/PageTile.h"

#include <functional>

class QLabel;
class QMouseEvent;

namespace VEXO::Editor::Interfaces {

// A page tile of the project view's page list: its thumbnail and "Page n" under it. A first
// click selects the tile, a second opens its page; the delete action removes the page from
// the project after asking.
class PageProjectViewItem : public PageTile, public IPageItem {
    Q_OBJECT
public:
    using Callback = std::function<void(PageProjectViewItem*)>;
    static constexpr int LabelHeight = 30;

    explicit PageProjectViewItem(QWidget* parent = nullptr);

    // Fills the tile with page `number` (from 0) of the list; the page record takes the
    // number number + 1, so page numbers always follow the list order.
    void Init(Callback fun, std::shared_ptr<Serialization::PageData> page, int number, bool selected);

    // IPageItem / IDefaultItem
    std::shared_ptr<Serialization::PageData> GetData() override { return data; }
    void SetData(std::shared_ptr<Serialization::PageData> page) override { data = std::move(page); }
    void Delete() override;
    void Select(bool b) override;

    void OnClick();
    void RefreshLabel();
    QLabel* Label() const { return label; }

    // Runs when a first click selects the tile (the list keeps one tile selected).
    std::function<void(PageProjectViewItem*)> onSelected;

    // Asks before a deletion: texts already localized; `confirm` runs only on confirmation.
    // Default: the modal system's two-button alert.
    using Question = std::function<void(const QString& title, const QString& text, const QString& confirmLabel,
                                        const QString& cancelLabel, std::function<void()> confirm)>;
    static inline Question Ask;
    // Asks whether to delete `page` (refused with an alert for the project's last page) and,
    // on confirmation, deletes it; the open page is left for the project view first.
    static void AskToDelete(const std::shared_ptr<Serialization::PageData>& page);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

    // Removes `page` from the open project and writes the page list ("project.xml"); the
    // remaining tiles renumber the pages and the undo history goes. The last page stays.
    static void DeletePage(const std::shared_ptr<Serialization::PageData>& page);

private:

    QLabel* label;
    Callback callback;
};

} // namespace VEXO::Editor::Interfaces
