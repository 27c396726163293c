/*
 * Shows the corpora as sections of picture tiles beside an index of their names, and sends the
 * selected pictures to the asset store. A cluster update runs UpdateCorpus, which cancels running
 * work, returns the sections to a pool and usually starts the Rebuild coroutine. Rebuild fills one
 * section after another, then EndRebuild sorts them, builds the index from their positions and
 * runs the filter, in that order. Scrolling and the name index drive each other through anchors,
 * where 1 is the top and 0 the bottom. Sections, tiles and index entries are reused, so they are
 * held through QPointer and checked before use.
 */
#include "assets/browser/ClusterDisplay.h"

#include "assets/AssetManager.h"
#include "assets/ClusterRules.h"
#include "assets/browser/ClusterAssetItem.h"
#include "assets/browser/ClusterFilter.h"
#include "assets/browser/ClusterItem.h"
#include "assets/browser/ClusterName.h"
#include "core/GameManager.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LoadingManager.h"
#include "ui/LocalizedText.h"
#include "ui/ModalManager.h"
#include "ui/ToastManager.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace VEXO::Editor {

namespace {

// The corner radii are half the heights the constructor gives the buttons: 22 for the filled one
// of 44, 19 for the outlined one of 38. Change a height and its radius has to follow to keep the
// ends round.
QPushButton* Button(QWidget* parent, const char* name, const QString& key, bool filled)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 16));
    const QString main = UI::ColorManager::Themed(UI::ColorManager::MAIN).name();
    const QString grey = UI::ColorManager::Themed(UI::ColorManager::GREY).name();
    button->setStyleSheet(filled ? QStringLiteral("QPushButton { border: none; border-radius: 22px; color: white; background: %1; }"
                                                  " QPushButton:disabled { background: %2; color: #f0f0f0; }")
                                       .arg(main, grey)
                                 : QStringLiteral("QPushButton { border: 2px solid %1; border-radius: 19px; color: %1;"
                                                  " background: white; }")
                                       .arg(main));
    new Utilities::LocalizedText(button, key, filled);
    return button;
}

} // namespace

ClusterDisplay::ClusterDisplay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ClusterDisplay"));
    setFixedSize(Width, Height);
    setAttribute(Qt::WA_Resized);

    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("ClusterDisplayTitle"));
    title->setGeometry(28, 16, 400, 40);
    title->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 28));
    new Utilities::LocalizedText(title, QStringLiteral("CP_corpus_title"));

    auto* close = new QPushButton(QStringLiteral("\u00D7"), this);
    close->setObjectName(QStringLiteral("ClusterDisplayClose"));
    close->setGeometry(Width - 56, 14, 40, 40);
    close->setCursor(Qt::PointingHandCursor);
    close->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 26));
    close->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; background: transparent; }")
                             .arg(UI::ColorManager::Themed(UI::ColorManager::GREY).name()));
    // The dismiss hook, when set, replaces the modal manager; SendSelectedAsset closes the browser
    // by the same rule.
    connect(close, &QPushButton::clicked, this, [this] {
        if (dismiss)
            dismiss();
        else
            Utilities::ModalManager::DissMissModal();
    });

    filter_ = new ClusterFilter(this, this);
    filter_->move(236, 66);

    importButton = Button(this, "ClusterImportButton", QStringLiteral("CP_corpus_import"), false);
    importButton->setGeometry(Width - 226, 66, 200, 38);
    connect(importButton, &QPushButton::clicked, this, [this] { ImportNewCorpus(); });

    namesArea = new QScrollArea(this);
    namesArea->setObjectName(QStringLiteral("ClusterNames"));
    namesArea->setGeometry(16, 118, 204, 446);
    namesArea->setFrameShape(QFrame::NoFrame);
    namesArea->setWidgetResizable(true);
    namesArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    nameContent = new QWidget;
    auto* names = new QVBoxLayout(nameContent);
    names->setContentsMargins(4, 4, 4, 4);
    names->setSpacing(4);
    // This stretch must stay the last item of the layout. Entries are inserted at count() - 1,
    // just before it, which keeps them packed at the top; the sections' layout below works the
    // same way.
    names->addStretch(1);
    namesArea->setWidget(nameContent);

    sectionsArea = new QScrollArea(this);
    sectionsArea->setObjectName(QStringLiteral("ClusterSections"));
    sectionsArea->setGeometry(228, 118, Width - 244, 446);
    sectionsArea->setFrameShape(QFrame::NoFrame);
    sectionsArea->setWidgetResizable(true);
    sectionsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content = new QWidget;
    content->setObjectName(QStringLiteral("ClusterSectionsContent"));
    auto* sections = new QVBoxLayout(content);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(0);
    sections->addStretch(1);
    sectionsArea->setWidget(content);
    // Fires for scrolling by the user and by code alike. SelectCorpus(ClusterName*) clears
    // following_ while it moves the bar, so its own scroll does not choose another name.
    connect(sectionsArea->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (following_)
            SelectCorpus(ScrollValue());
    });

    // Hidden parent for tiles not in use. As a child of the browser it also makes sure pooled
    // tiles are destroyed with it.
    tileHolder = new QWidget(this);
    tileHolder->hide();

    for (QScrollArea* area : {namesArea, sectionsArea}) {
        area->viewport()->setAutoFillBackground(false);
        area->widget()->setAutoFillBackground(false);
        area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    }
    auto* divider = new QWidget(this);
    divider->setGeometry(222, 118, 2, 446);
    divider->setStyleSheet(QStringLiteral("background: #e6e6ea;"));

    selectButton = Button(this, "ClusterSelectButton", QStringLiteral("CP_corpus_copy"), true);
    selectButton->setGeometry(Width - 286, Height - 62, 260, 44);
    selectButton->setEnabled(false);
    connect(selectButton, &QPushButton::clicked, this, [this] { SendSelectedAsset(); });

    // Subscribed last, since UpdateCorpus uses the layouts, the select button and the filter
    // created above.
    clustersUpdated = Navigation::AssetManager::OnClustersUpdated.Subscribe([this] { UpdateCorpus(); });
}

// The inset of half a pixel centres the 1 pixel outline on whole pixels, so it stays sharp and
// inside the widget.
void ClusterDisplay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(225, 225, 230), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
}

// The overlay is taken down only if this browser's rebuild asked for it; one shown while a rebuild
// runs without the overlay is left alone.
ClusterDisplay::~ClusterDisplay()
{
    clustersUpdated = {};
    if (rebuilding_ && withOverlay_)
        Overlay(false, {}); // a rebuild cut short never leaves the overlay up
}

// Turns the bar's value into the anchor scale: with a maximum of 1000, a value of 250 gives 0.75.
// When everything fits the maximum is 0, and the result is 1, the top.
double ClusterDisplay::ScrollValue() const
{
    const QScrollBar* bar = sectionsArea->verticalScrollBar();
    return bar->maximum() > 0 ? 1.0 - double(bar->value()) / double(bar->maximum()) : 1.0;
}

// Walks the layout, so the result is in display order, while membership in the active pool decides
// what counts. Sections hidden by the filter are therefore included, and those not yet reported
// through SectionFilled are not.
std::vector<ClusterItem*> ClusterDisplay::ShownSections() const
{
    std::vector<ClusterItem*> shown;
    auto* layout = static_cast<QVBoxLayout*>(content->layout());
    for (int i = 0; i < layout->count(); ++i)
        if (auto* section = qobject_cast<ClusterItem*>(layout->itemAt(i)->widget()))
            if (std::find(activeCorpusPool.begin(), activeCorpusPool.end(), section) != activeCorpusPool.end())
                shown.push_back(section);
    return shown;
}

// Pool entries whose tile has been destroyed are null and are dropped on the way. The caller has
// to Init the tile, as it comes back without a record.
ClusterAssetItem* ClusterDisplay::TakeTile()
{
    while (!tilePool.empty()) {
        QPointer<ClusterAssetItem> tile = tilePool.back();
        tilePool.pop_back();
        if (tile)
            return tile;
    }
    return new ClusterAssetItem(tileHolder);
}

// Release hides the tile and cuts its link to the browser before it moves under the hidden holder,
// so a waiting tile neither shows nor reacts.
void ClusterDisplay::ReturnTile(ClusterAssetItem* tile)
{
    tile->Release();
    tile->setParent(tileHolder);
    tilePool.emplace_back(tile);
}

// Rebuild does not add sections to the active pool itself; a section counts for sorting, the index
// and the filter only after this call.
void ClusterDisplay::SectionFilled(ClusterItem* section) { activeCorpusPool.emplace_back(section); }

void ClusterDisplay::UpdateCorpus()
{
    // Read before the reset below, because a rebuild cut short may have left its overlay up, and
    // this call must then either reuse it or take it down.
    const bool wasRebuilding = rebuilding_;
    // Running fills must stop before their sections go back to the pool, or they would go on
    // filling sections that are handed out again.
    tasks.CancelAll();
    rebuilding_ = false;
    auto* layout = static_cast<QVBoxLayout*>(content->layout());
    // Every section goes back to the pool, filled or still filling.
    for (int i = layout->count() - 1; i >= 0; --i) {
        auto* section = qobject_cast<ClusterItem*>(layout->itemAt(i)->widget());
        if (!section)
            continue;
        // Leaving the layout does not hide a widget or change its parent, so without this the
        // section would stay visible in the content.
        section->hide();
        section->ReturnTiles();
        layout->removeWidget(section);
        unUsedCorpusPool.emplace_back(section);
    }
    activeCorpusPool.clear();
    // Pooled tiles go to other pictures: a selection cannot outlive a rebuild.
    ClearSelection();
    const auto* store = Navigation::AssetManager::Instance();
    // With nothing to show, EndRebuild still runs, so that index entries of the former corpora are
    // removed.
    if (!store || store->ClustersList().empty()) {
        EndRebuild();
        if (wasRebuilding && withOverlay_)
            Overlay(false, {});
        withOverlay_ = false;
        return;
    }
    if (wasRebuilding && withOverlay_) {
        // The overlay shown for the older rebuild serves this one.
        rebuilding_ = true;
        tasks.Start(Rebuild());
        return;
    }
    if (!isVisible()) {
        // Out of sight the sections fill frame by frame without the overlay, so the start of
        // the application never waits for a browser nobody looks at.
        withOverlay_ = false;
        rebuilding_ = true;
        tasks.Start(Rebuild());
        return;
    }
    const bool showing = overlayShowing ? overlayShowing()
                                        : (Utilities::LoadingManager::Instance() && Utilities::LoadingManager::Instance()->IsLoading());
    if (showing)
        return;
    // Both flags are set before the call, since Overlay may run the work at once, and the work
    // starts the rebuild only while rebuilding_ is true.
    rebuilding_ = true;
    withOverlay_ = true;
    Overlay(true, [this, self = QPointer<ClusterDisplay>(this)] {
        if (self && rebuilding_)
            tasks.Start(Rebuild());
    });
}

// Fills the sections one at a time, suspending at each fill. Progress is the share of corpora
// finished, so the second of four reports 0.5, and it is reported only when this rebuild has the
// overlay.
Task ClusterDisplay::Rebuild()
{
    rebuilding_ = true;
    auto progress = [this](double value) {
        if (!withOverlay_)
            return;
        if (loadingProgress)
            loadingProgress(value);
        else if (auto* overlay = Utilities::LoadingManager::Instance())
            overlay->SetLoadingProgress(value);
    };
    progress(0);
    const auto* store = Navigation::AssetManager::Instance();
    // A copy of the list, so a change in the store while the coroutine is suspended cannot
    // invalidate the loop, and the shared pointers keep the records alive.
    const auto corpora = store ? store->ClustersList() : std::vector<std::shared_ptr<Serialization::ClusterSourceData>>{};
    auto* layout = static_cast<QVBoxLayout*>(content->layout());
    for (size_t i = 0; i < corpora.size(); ++i) {
        ClusterItem* section = nullptr;
        // Pooled sections may have been destroyed meanwhile; null ones are discarded until a live
        // one turns up or the pool is empty.
        while (!section && !unUsedCorpusPool.empty()) {
            section = unUsedCorpusPool.back();
            unUsedCorpusPool.pop_back();
        }
        if (!section)
            section = new ClusterItem(this, content);
        section->displaySize = displaySize;
        section->setFixedWidth(sectionsArea->viewport()->width());
        layout->insertWidget(layout->count() - 1, section);
        section->show();
        // Owned by the browser's scope too, so a browser torn down mid-fill stops its sections.
        Task fill = tasks.Start(section->Fill(corpora[i]));
        co_await fill;
        if (!fill.Done())
            co_return; // cancelled: a newer rebuild or the browser going away

        progress(double(i + 1) / double(corpora.size()));
    }
    progress(1);
    co_await NextFrame();
    EndRebuild();
    rebuilding_ = false;
    // withOverlay_ is still needed here, so it is cleared only after the overlay is down.
    if (withOverlay_)
        Overlay(false, {});
    withOverlay_ = false;
}

// The order matters: the index takes its order and anchors from the sorted sections, so sorting
// comes first.
void ClusterDisplay::EndRebuild()
{
    SortSections();
    BuildNameIndex();
    filter_->Filter();
}

void ClusterDisplay::SortSections()
{
    auto* layout = static_cast<QVBoxLayout*>(content->layout());
    std::vector<ClusterItem*> shown = ShownSections();
    QStringList names;
    for (ClusterItem* section : shown)
        names << (section->Cluster() ? section->Cluster()->name : QString());
    const QStringList sorted = ClusterRules::SortedNames(names);
    // Sections are ranked by where their name first occurs in the sorted list. Equal names get the
    // same rank, and the stable sort leaves them in their present order.
    std::stable_sort(shown.begin(), shown.end(), [&](ClusterItem* a, ClusterItem* b) {
        return sorted.indexOf(a->Cluster()->name) < sorted.indexOf(b->Cluster()->name);
    });
    for (ClusterItem* section : shown)
        layout->removeWidget(section);
    for (ClusterItem* section : shown)
        layout->insertWidget(layout->count() - 1, section);
    // Lays the sections out now instead of at the next event, because BuildNameIndex reads their
    // y() and the content height straight after.
    layout->activate();
    content->adjustSize();
}

// Gives the scroll position that brings the section's top to the top of the view. With content
// 1446 high and a view of 446 the range is 1000, so a section at y 250 gets 0.75. Sections
// starting beyond the range are clamped to 0, as the bar cannot scroll further.
double ClusterDisplay::AnchorOf(const QWidget* section) const
{
    const double range = double(content->height() - sectionsArea->viewport()->height());
    if (range <= 0)
        return 1.0;
    return std::clamp(1.0 - double(section->y()) / range, 0.0, 1.0);
}

void ClusterDisplay::BuildNameIndex()
{
    auto* layout = static_cast<QVBoxLayout*>(nameContent->layout());
    const std::vector<ClusterItem*> shown = ShownSections();
    // One entry per corpus shown, in the sections' order; entries of corpora that are gone go,
    // so the index never leads to nothing.
    std::vector<QPointer<ClusterName>> kept;
    for (ClusterItem* section : shown) {
        const QString name = section->Cluster()->name;
        // Entries are matched by name and reused, so only a new name needs a widget and a click
        // subscription; the anchor is refreshed either way.
        auto found = std::find_if(clusterNames.begin(), clusterNames.end(),
                                  [&](const QPointer<ClusterName>& entry) { return entry && entry->clusterName == name; });
        ClusterName* entry = found != clusterNames.end() ? found->data() : nullptr;
        if (!entry) {
            entry = new ClusterName(nameContent);
            entry->clicked_ = entry->OnClick.Subscribe([this](ClusterName* clicked) { SelectCorpus(clicked); });
        }
        entry->Init(name, AnchorOf(section));
        kept.emplace_back(entry);
    }
    for (const QPointer<ClusterName>& entry : clusterNames)
        if (entry && std::find(kept.begin(), kept.end(), entry) == kept.end())
            entry->deleteLater();
    clusterNames = kept;
    // All entries are taken out and inserted again, since a reused entry may now belong in a
    // different place.
    for (const QPointer<ClusterName>& entry : clusterNames)
        layout->removeWidget(entry);
    for (const QPointer<ClusterName>& entry : clusterNames) {
        layout->insertWidget(layout->count() - 1, entry);
        entry->show();
    }
    if (!clusterNames.empty())
        SelectCorpus(clusterNames.front().data());
}

// Scrolls to the entry's section. Anchors below 0.08 go right to the end, so 0.05 scrolls to the
// bottom; 0.75 with a bar maximum of 1000 sets the value 250.
void ClusterDisplay::SelectCorpus(ClusterName* entry)
{
    if (!entry)
        return;
    for (const QPointer<ClusterName>& other : clusterNames)
        if (other)
            other->Select(other == entry);
    const double value = entry->handleAnchor < 0.08 ? 0.0 : entry->handleAnchor;
    QScrollBar* bar = sectionsArea->verticalScrollBar();
    // Near the end several sections can share the anchor 0. Without this guard the scroll handler
    // would pick the last of them instead of the entry that was chosen.
    following_ = false;
    bar->setValue(int(std::lround((1.0 - value) * bar->maximum())));
    following_ = true;
}

// Marks the last entry whose anchor is not yet passed. With anchors 1.0, 0.75 and 0.4, position
// 0.6 selects 0.75, as that section still fills the top of the view. The 0.01 tolerance absorbs
// the rounding of the bar to whole steps.
void ClusterDisplay::SelectCorpus(double position)
{
    if (clusterNames.empty())
        return;
    ClusterName* chosen = clusterNames.front();
    for (const QPointer<ClusterName>& entry : clusterNames)
        if (entry && entry->handleAnchor > position - 0.01)
            chosen = entry;
    for (const QPointer<ClusterName>& entry : clusterNames)
        if (entry)
            entry->Select(entry == chosen);
    if (chosen)
        namesArea->ensureWidgetVisible(chosen);
}

// Only visibility changes here: hidden sections stay in the active pool and keep their tiles, and
// selected tiles stay selected.
void ClusterDisplay::Filter(const QString& text)
{
    for (const QPointer<ClusterItem>& section : activeCorpusPool) {
        if (!section || !section->Cluster())
            continue;
        const bool shown = ClusterRules::Matches(section->Cluster()->name, text);
        if (shown != section->isVisible())
            section->setVisible(shown);
    }
}

// Toggles the tile. Removal is tested before the limit, so on a phone a full selection of ten can
// still be reduced, while an eleventh tile is refused with a message.
void ClusterDisplay::Select(ClusterAssetItem* tile)
{
    if (!tile)
        return;
    const auto found = std::find(selectedItems.begin(), selectedItems.end(), tile);
    if (found != selectedItems.end()) {
        selectedItems.erase(found);
        tile->SetHighlight(false);
    } else if (phone && selectedItems.size() >= 10) {
        if (toast)
            toast(QStringLiteral("TO_too_many_images_selected"), true);
        else
            Utilities::ToastManager::Toast(GameManager::GetSafeTextForKey(QStringLiteral("TO_too_many_images_selected")),
                                           Utilities::ToastManager::ToastStyle::Alert);
        return;
    } else {
        selectedItems.emplace_back(tile);
        tile->SetHighlight(true);
    }
    UpdateSelectButton();
}

void ClusterDisplay::ClearSelection()
{
    for (const QPointer<ClusterAssetItem>& tile : selectedItems)
        if (tile)
            tile->SetHighlight(false);
    selectedItems.clear();
    UpdateSelectButton();
}

// Destroyed tiles leave null pointers in the list, so the button looks for a live tile and not
// just for a list that isn't empty.
void ClusterDisplay::UpdateSelectButton()
{
    selectButton->setEnabled(std::any_of(selectedItems.begin(), selectedItems.end(),
                                         [](const QPointer<ClusterAssetItem>& tile) { return !tile.isNull(); }));
}

// Copies the selected records into rows of path, author, title, link and id, in that order, then
// adds them under the overlay. Does nothing while the store is still adding an earlier batch.
void ClusterDisplay::SendSelectedAsset()
{
    auto* store = Navigation::AssetManager::Instance();
    if (!store || selectedItems.empty() || store->IsAddingAssets())
        return;
    const int free = store->Slots();
    auto tell = [this](const QString& key, bool alert) {
        if (toast)
            toast(key, alert);
        else
            Utilities::ToastManager::Toast(GameManager::GetSafeTextForKey(key), alert ? Utilities::ToastManager::ToastStyle::Alert
                                                                                      : Utilities::ToastManager::ToastStyle::Classic);
    };
    // A negative slot count skips this check. With 3 slots free and 5 tiles selected nothing is
    // sent, and the selection stays so the user can reduce it.
    if (free >= 0 && free < int(selectedItems.size())) {
        tell(QStringLiteral("TO_too_many_images"), true);
        return;
    }
    std::vector<QStringList> rows;
    for (const QPointer<ClusterAssetItem>& tile : selectedItems) {
        if (!tile || !tile->Content())
            continue;
        const auto record = Serialization::AssetSourceData::Copy(*tile->Content());
        rows.push_back({store->GlobalPath() + QLatin1Char('/') + record->sourceAdress, record->author, record->title,
                        record->arklink, record->id.toString(QUuid::WithoutBraces)});
    }
    ClearSelection();
    // The rows are captured by value because the selection is already cleared and its tiles may
    // show other pictures by the time the work runs. The store is looked up again for the same
    // reason.
    Overlay(true, [this, self = QPointer<ClusterDisplay>(this), rows] {
        auto* store = Navigation::AssetManager::Instance();
        if (!store) {
            if (self)
                Overlay(false, {});
            return;
        }
        store->AddLocalAssetsAsync(rows, [self] {
            if (!self)
                return;
            // The overlay goes down first, as dismissing may destroy the browser that self points
            // to.
            self->Overlay(false, {});
            if (self->dismiss)
                self->dismiss();
            else
                Utilities::ModalManager::DissMissModal();
        });
    });
}

void ClusterDisplay::ImportNewCorpus()
{
    if (auto* store = Navigation::AssetManager::Instance())
        store->ImportNewCluster();
}

// The hook comes before the loading manager. With neither present the work runs directly, so
// rebuilding and sending still happen without an overlay; calls that only hide it pass empty work.
void ClusterDisplay::Overlay(bool shown, std::function<void()> work)
{
    if (loadingOverlay)
        loadingOverlay(shown, std::move(work));
    else if (auto* overlay = Utilities::LoadingManager::Instance())
        overlay->SetLoadingStatus(shown, std::move(work));
    else if (work)
        work();
}

} // namespace VEXO::Editor
