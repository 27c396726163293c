#pragma once

#include "core/Event.h"
#include "core/records/PageData.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QScrollArea;

namespace VEXO::Editor::Interfaces {

// What the two page lists share: a scroll area whose tiles flow in rows, and the pool rule of
// screen lists. A refresh grows the list to the number of pages (idle tiles first, new ones
// only when the pool is empty), fills tile i with page i from the last tile to the first, and
// returns every surplus tile to the pool, hidden.
class PageTileList : public QWidget {
    Q_OBJECT
public:
    using Pages = std::vector<std::shared_ptr<Serialization::PageData>>;

    PageTileList(int gap, int margin, QColor background, QWidget* parent = nullptr);

    QScrollArea* Scroll() const { return scroll_; }
    QWidget* Panel() const { return panel_; }
    // The open project's pages, or none.
    static Pages ProjectPages();
    // Tiles ever made by this list (in use and pooled).
    int Made() const { return made_; }

protected:
    template <class Tile>
    void Refill(std::vector<Tile*>& items, std::vector<Tile*>& pool, const Pages& pages,
                const std::function<void(Tile*, int)>& init)
    {
        while (items.size() < pages.size()) {
            Tile* tile = nullptr;
            if (!pool.empty()) {
                tile = pool.back();
                pool.pop_back();
            } else {
                tile = new Tile(panel_);
                ++made_;
            }
            tile->show();
            items.push_back(tile);
        }
        for (int i = int(items.size()) - 1; i >= 0; --i) {
            if (i < int(pages.size())) {
                init(items[std::size_t(i)], i);
            } else {
                Tile* tile = items[std::size_t(i)];
                items.erase(items.begin() + i);
                tile->hide();
                pool.push_back(tile);
            }
        }
        Relayout(std::vector<QWidget*>(items.begin(), items.end()));
    }
    void Relayout(const std::vector<QWidget*>& tiles);
    void resizeEvent(QResizeEvent* event) override;
    virtual std::vector<QWidget*> Tiles() const = 0;

private:
    QScrollArea* scroll_;
    QWidget* panel_;
    int gap_;
    int margin_;
    int made_ = 0;
};

} // namespace VEXO::Editor::Interfaces
