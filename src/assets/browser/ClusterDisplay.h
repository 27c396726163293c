#pragma once

#include "core/Event.h"
#include "core/Task.h"
#include "core/TaskScope.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace VEXO::Editor {

class ClusterAssetItem;
class ClusterFilter;
class ClusterItem;
class ClusterName;

// The corpus browser: every corpus of the global store as a section of picture tiles, an index
// of corpus names whose highlight follows the scrolling, the name filter, a button that imports
// a corpus archive and one that copies the selected pictures into the project store. It
// rebuilds on every OnClustersUpdated (behind the overlay while it is shown, quietly frame by
// frame while it is not); a rebuild clears the selection.
//
// Scroll values are fractions with 1 at the top and 0 at the bottom, as the anchors are.
class ClusterDisplay : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 1000;
    static constexpr int Height = 640;

    explicit ClusterDisplay(QWidget* parent = nullptr);
    ~ClusterDisplay() override;

    void UpdateCorpus();
    void Select(ClusterAssetItem* tile);
    void SendSelectedAsset();
    void ImportNewCorpus();
    void Filter(const QString& text);
    void SelectCorpus(ClusterName* entry);
    void SelectCorpus(double position);

    // Sections shown, in their order on screen.
    std::vector<ClusterItem*> ShownSections() const;
    const std::vector<QPointer<ClusterAssetItem>>& SelectedItems() const { return selectedItems; }
    const std::vector<QPointer<ClusterName>>& ClusterNames() const { return clusterNames; }
    QPushButton* SelectButton() const { return selectButton; }
    ClusterFilter* Filter() const { return filter_; }
    bool IsRebuilding() const { return rebuilding_; }
    // The sections' scroll value, 1 at the top.
    double ScrollValue() const;

    // For the sections: the tile pool and the end of a fill.
    ClusterAssetItem* TakeTile();
    void ReturnTile(ClusterAssetItem* tile);
    void SectionFilled(ClusterItem* section);

    bool phone = false;
    float displaySize = 100;

    // How the browser reaches the overlay, the toasts and the modal; tests replace them.
    std::function<void(bool shown, std::function<void()> work)> loadingOverlay;
    std::function<bool()> overlayShowing;
    std::function<void(double)> loadingProgress;
    std::function<void(const QString& key, bool alert)> toast;
    std::function<void()> dismiss;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Task Rebuild();
    void EndRebuild();
    void SortSections();
    void BuildNameIndex();
    void ClearSelection();
    void UpdateSelectButton();
    double AnchorOf(const QWidget* section) const;
    void Overlay(bool shown, std::function<void()> work);

    std::vector<QPointer<ClusterItem>> activeCorpusPool;
    std::vector<QPointer<ClusterItem>> unUsedCorpusPool;
    std::vector<QPointer<ClusterAssetItem>> tilePool;
    std::vector<QPointer<ClusterAssetItem>> selectedItems;
    std::vector<QPointer<ClusterName>> clusterNames;
    QScrollArea* sectionsArea = nullptr;
    QWidget* content = nullptr;
    QScrollArea* namesArea = nullptr;
    QWidget* nameContent = nullptr;
    QWidget* tileHolder = nullptr;
    QPushButton* selectButton = nullptr;
    QPushButton* importButton = nullptr;
    ClusterFilter* filter_ = nullptr;
    bool rebuilding_ = false;
    bool withOverlay_ = false; // the running rebuild showed the overlay and hides it at its end
    bool following_ = true; // the index follows the scrolling, except while it moves it itself
    TaskScope tasks;
    Subscription clustersUpdated;
};

} // namespace VEXO::Editor
