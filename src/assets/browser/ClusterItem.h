#pragma once

#include "core/Event.h"
#include "core/Task.h"
#include "core/records/AssetSourceData.h"
#include "core/records/ClusterSourceData.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace VEXO::Editor {

class ClusterAssetItem;
class ClusterDisplay;

// One corpus of the browser: its name over a grid of picture tiles, six to a row (two on the
// phone). Sections are pooled by the browser; tiles come from and go back to its tile pool.
class ClusterItem : public QWidget {
    Q_OBJECT
public:
    explicit ClusterItem(ClusterDisplay* display, QWidget* parent = nullptr);
    ~ClusterItem() override;

    // Fills the section one picture per frame: a tile for every picture of the corpus that the
    // global store holds (others are skipped). Ends with the section's height set.
    Task Fill(std::shared_ptr<Serialization::ClusterSourceData> corpus);
    // Gives every tile back to the pool, highlights cleared.
    void ReturnTiles();
    void ResetHeader();

    const std::shared_ptr<Serialization::ClusterSourceData>& Cluster() const { return cluster; }
    const std::vector<QPointer<ClusterAssetItem>>& Tiles() const { return clusterAssets; }
    bool IsFilled() const { return filled_; }

    float displaySize = 100;

private:
    void AddTile(std::shared_ptr<Serialization::AssetSourceData> record);
    void PlaceTile(ClusterAssetItem* tile, int index);

    std::shared_ptr<Serialization::ClusterSourceData> cluster;
    std::vector<QPointer<ClusterAssetItem>> clusterAssets;
    QPointer<ClusterDisplay> display;
    QLabel* ClusterName = nullptr;
    QWidget* content = nullptr;
    bool filled_ = false;
    Subscription language_;
};

} // namespace VEXO::Editor
