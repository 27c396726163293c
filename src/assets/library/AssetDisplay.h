#pragma once

#include "core/Event.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <vector>

class QGridLayout;

namespace VEXO::Editor {

class AssetSourceItem;

// The library panel of the page editor: the project store's pictures as tiles in two
// sections, the project's own and those from the online library or a corpus entry with an
// archive link, with a name filter, the selected picture's credits and link, a button for the
// device import and one for the corpus browser. Tiles are pooled and refilled, never rebuilt.
class AssetDisplay : public QWidget {
    Q_OBJECT
public:
    explicit AssetDisplay(QWidget* parent = nullptr);
    ~AssetDisplay() override;

    // Refills the tiles from the project store. Entries whose file is missing are collected
    // during the walk and removed from the store after it.
    void Refresh();
    void Select(AssetSourceItem* tile);
    void UnSelect(AssetSourceItem* tile);
    void OnAddLocalClick();
    // Opens the selected picture's archive link, only when it is an http or https address.
    void GotoLink();
    void EmptyAllAsset();

    const std::vector<QPointer<AssetSourceItem>>& Pool() const { return assetPool; }
    std::vector<AssetSourceItem*> ShownTiles(bool lorvane) const;
    AssetSourceItem* SelectedAsset() const { return selectedAsset; }
    QString TitleText() const { return titleDisplay->text(); }
    QString ArkText() const { return arkDisplay; }

    // The corpus browser's opening, set by the scene; the button hides without it.
    std::function<void()> openCorpora;
    // The new-picture dialog's opening, set by the scene; the button hides without it.
    std::function<void()> newPicture;
    // How links are opened; tests replace it.
    std::function<void(const QUrl&)> openUrl;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QPointer<AssetSourceItem>> assetPool;
    QPointer<AssetSourceItem> selectedAsset;
    QLineEdit* assetNameFilter = nullptr;
    QWidget* emptyState = nullptr;
    QWidget* assetDisplay = nullptr;
    QLabel* assetHeader = nullptr;
    QWidget* assetPanel = nullptr;
    QLabel* lorvaneHeader = nullptr;
    QWidget* lorvanePanel = nullptr;
    QWidget* selectedDisplay = nullptr;
    QLabel* titleDisplay = nullptr;
    QPushButton* LorvaneButton = nullptr;
    QPushButton* corpusButton = nullptr;
    QPushButton* newButton = nullptr;
    QString arkDisplay;
    Subscription localAssets_;
    Subscription selected_;
    Subscription unselected_;
    Subscription projectClosed_;
    Subscription language_;
    bool subscribed_ = false;
};

} // namespace VEXO::Editor
