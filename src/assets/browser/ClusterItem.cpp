/*
 * Fills one section of the browser as a coroutine: it returns the old tiles to the browser's pool,
 * lists the corpus's picture ids, then takes, fills and places one tile a frame. The number of
 * tiles placed so far gives each new tile its cell, and the final number gives the section its
 * height. The browser is held by a QPointer and checked before use, since it may go away between
 * frames.
 */
#include "assets/browser/ClusterItem.h"

#include "assets/AssetManager.h"
#include "assets/ClusterRules.h"
#include "assets/browser/ClusterAssetItem.h"
#include "assets/browser/ClusterDisplay.h"
#include "core/LocalizationManager.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"

namespace VEXO::Editor {

ClusterItem::ClusterItem(ClusterDisplay* browser, QWidget* parent) : QWidget(parent), display(browser)
{
    setObjectName(QStringLiteral("ClusterItem"));
    ClusterName = new QLabel(this);
    ClusterName->setObjectName(QStringLiteral("ClusterItemName"));
    ClusterName->setGeometry(8, 14, 700, 36);
    ClusterName->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 22));
    QPalette palette = ClusterName->palette();
    palette.setColor(QPalette::WindowText, UI::ColorManager::Themed(UI::ColorManager::MAIN));
    ClusterName->setPalette(palette);
    content = new QWidget(this);
    content->move(0, 56);
    language_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] { ResetHeader(); });
}

ClusterItem::~ClusterItem() = default;

void ClusterItem::ResetHeader()
{
    ClusterName->setText(cluster ? ClusterRules::Localized(cluster->name) : QString());
}

void ClusterItem::ReturnTiles()
{
    for (const QPointer<ClusterAssetItem>& tile : clusterAssets)
        if (tile && display)
            display->ReturnTile(tile);
    clusterAssets.clear();
}

Task ClusterItem::Fill(std::shared_ptr<Serialization::ClusterSourceData> corpus)
{
    // Cleared before the first wait, so IsFilled() is false for as long as tiles are still being
    // added.
    filled_ = false;
    ReturnTiles();
    cluster = std::move(corpus);
    ResetHeader();
    const auto* store = Navigation::AssetManager::Instance();
    if (cluster && cluster->assets && store) {
        // The ids first: the store may change while the section fills, one picture a frame.
        std::vector<QUuid> ids;
        for (const auto& asset : *cluster->assets)
            if (asset)
                ids.push_back(asset->id);
        for (const QUuid& id : ids) {
            // Looked up afresh for every id, because a pointer kept across the wait below could be
            // out of date. An id the store no longer holds is skipped without using up a frame.
            const auto* store = Navigation::AssetManager::Instance();
            const auto* entry = store ? store->GlobalAssetsDictionary().Find(id) : nullptr;
            if (!entry || !*entry)
                continue;
            AddTile(Serialization::AssetSourceData::Copy(**entry));
            co_await NextFrame();
        }
    }
    if (display)
        display->SectionFilled(this);
    filled_ = true;
    // Counts the tiles really placed, not the ids listed, so skipped pictures leave no gap at the
    // bottom.
    const int height = ClusterRules::SectionHeight(int(clusterAssets.size()), displaySize, display && display->phone);
    content->resize(width(), height - 56);
    setFixedHeight(height);
}

void ClusterItem::AddTile(std::shared_ptr<Serialization::AssetSourceData> record)
{
    if (!display)
        return;
    ClusterAssetItem* tile = display->TakeTile();
    tile->setParent(content);
    tile->Init(display, std::move(record), displaySize);
    // Must come before the tile joins the list: the list's size is still the new tile's index.
    // show() comes after setParent(), which hides a widget.
    PlaceTile(tile, int(clusterAssets.size()));
    tile->show();
    clusterAssets.emplace_back(tile);
}

// Index 7 at size 100 has a step of 120: with six columns it lands at (120, 120), with two on the
// phone at (120, 360).
void ClusterItem::PlaceTile(ClusterAssetItem* tile, int index)
{
    const int columns = display && display->phone ? 2 : 6;
    const int step = int(displaySize) + 20;
    tile->move((index % columns) * step, (index / columns) * step);
}

} // namespace VEXO::Editor
