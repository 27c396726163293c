#pragma once

#include "core/Event.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QUuid>
#include <QWidget>

#include <functional>

namespace VEXO::Editor {

class AssetPreview;

// One picture of the project store in the library panel. A click toggles its selection (which
// shows its delete button and, when the scene has a drawing editor, its edit button); a drag
// carries the picture to a panel of the page through the one shared ghost.
class AssetSourceItem : public QWidget {
    Q_OBJECT
public:
    using AssetSourceDelegate = Event<AssetSourceItem*>;

    explicit AssetSourceItem(QWidget* parent = nullptr);

    void SetImage(const QString& name, const QImage& picture);
    void SetSourceId(const QUuid& id) { sourceId = id; }
    void Select();
    void UnSelect();
    // Asks first, then deletes the picture from the project store.
    void Delete();
    // Opens the drawing editor on the picture (logs "asset not founded" when the store no
    // longer holds it).
    void Edit();
    bool IsSelected() const { return isSelected; }
    QString Name() const { return name_; }

    QUuid sourceId;
    float displayConstraint = 80; // three tiles to a row of the side bar
    bool editionMode = true;
    QPushButton* deleteButton = nullptr;
    QPushButton* editButton = nullptr;

    static inline AssetSourceDelegate OnAssetSelected;
    static inline AssetSourceDelegate OnAssetUnSelected;
    static inline AssetSourceDelegate OnAssetDragged;
    static inline AssetSourceDelegate OnAssetDeleted;
    // The layer the ghost is drawn in (above the page); set by the scene.
    static inline QPointer<QWidget> ghostLayer;
    // Opens the drawing editor on a project picture; set by the scene, the edit button hides
    // without it.
    static inline std::function<void(const QUuid&)> editAsset;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    AssetPreview* Ghost();
    QPoint LayerPoint(QPointF local) const;

    QImage picture_;
    QString name_;
    bool isSelected = false;
    bool pressed_ = false;
    bool dragging_ = false;
    QPointF pressAt_;
    static inline QPointer<AssetPreview> preview;
};

} // namespace VEXO::Editor
