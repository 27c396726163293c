/*
 * Lays page tiles out in centred rows inside a scrolling panel. A subclass passes its pages to
 * Refill, which ends in Relayout; a resize runs Relayout again on whatever Tiles returns. The
 * tiles must share one size, since Relayout measures the first alone.
 */
#include "layout/editor/PageTileList.h"

#include "core/ProjectManager.h"

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace VEXO::Editor::Interfaces {

PageTileList::PageTileList(int gap, int margin, QColor background, QWidget* parent)
    : QWidget(parent), scroll_(new QScrollArea(this)), panel_(new QWidget), gap_(gap), margin_(margin)
{
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Relayout sizes the panel itself, so the scroll area must not stretch it.
    scroll_->setWidgetResizable(false);
    scroll_->setStyleSheet(QStringLiteral(
        "QScrollArea { background: transparent; }"
        "QScrollBar:vertical { background: transparent; width: 12px; margin: 6px 2px; }"
        "QScrollBar::handle:vertical { background: rgba(39,53,106,80); border-radius: 4px; min-height: 40px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    // Drawn through the scaled canvas, a see-through panel would show black: both paint the
    // colour of what lies around them.
    for (QWidget* w : {static_cast<QWidget*>(this), scroll_->viewport(), panel_}) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, background);
        w->setPalette(palette);
        w->setAutoFillBackground(true);
    }
    // Hands the so far parentless panel to the scroll area, which from here on owns it and the
    // tiles inside.
    scroll_->setWidget(panel_);
}

PageTileList::Pages PageTileList::ProjectPages()
{
    Navigation::ProjectManager* pm = Navigation::ProjectManager::Instance();
    auto project = pm ? pm->ActiveProject() : nullptr;
    if (!project || !project->pages)
        return {};
    Pages pages;
    // Null entries are dropped, so an index here can be lower than the page's place in the
    // project.
    for (const auto& page : *project->pages)
        if (page)
            pages.push_back(page);
    return pages;
}

void PageTileList::Relayout(const std::vector<QWidget*>& tiles)
{
    const int available = scroll_->viewport()->width() - 2 * margin_;
    const QSize cell = tiles.empty() ? QSize(1, 1) : tiles.front()->size();
    // The extra gap makes up for the last column, which has none after it: 218 available, cells of
    // 95 and a gap of 14 give 232 / 109 = 2 columns. A list too narrow for one cell still gets one
    // column.
    const int columns = std::max(1, (available + gap_) / (cell.width() + gap_));
    // The rows are centred in the width the list has.
    const int used = columns * cell.width() + (columns - 1) * gap_;
    const int left = margin_ + std::max(0, (available - used) / 2);
    int i = 0;
    for (QWidget* tile : tiles) {
        const int row = i / columns;
        const int column = i % columns;
        tile->move(left + column * (cell.width() + gap_), margin_ + row * (cell.height() + gap_));
        ++i;
    }
    // Rounds up: 5 tiles in 2 columns need 3 rows.
    const int rows = (int(tiles.size()) + columns - 1) / columns;
    // With no tiles the row term would be minus one gap, so it is held at 0 and just the margins
    // remain.
    const int height = 2 * margin_ + std::max(0, rows * cell.height() + (rows - 1) * gap_);
    panel_->resize(scroll_->viewport()->width(), height);
}

void PageTileList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The scroll area is sized first because Relayout reads its viewport width.
    scroll_->setGeometry(rect());
    Relayout(Tiles());
}

} // namespace VEXO::Editor::Interfaces
