/*
 * Turns mouse input on a library tile into either a selection toggle or a drag, and announces both
 * through static events that the tiles share. A press only records where it happened; the distance
 * moved afterwards decides between click and drag, and the release finishes whichever it became.
 * Dragging shows one ghost widget common to all tiles, which is loaded when the drag starts and
 * delivers the drop. Deleting and editing go through the asset store, looked up by the tile's
 * current `sourceId`.
 */
#include "assets/library/AssetSourceItem.h"

#include "assets/AssetManager.h"
#include "assets/ClusterRules.h"
#include "assets/library/AssetPreview.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/ModalManager.h"

#include <QMouseEvent>
#include <QPainter>

namespace VEXO::Editor {

AssetSourceItem::AssetSourceItem(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AssetSourceItem"));
    // With the default constraint of 80 the tile is 92 square. The size must be fixed before the
    // delete button is placed, because its x comes from `width()`: 92 - 30 = 62.
    setFixedSize(int(displayConstraint) + 12, int(displayConstraint) + 12);
    setCursor(Qt::OpenHandCursor);
    deleteButton = new QPushButton(QStringLiteral("\u00D7"), this);
    deleteButton->setObjectName(QStringLiteral("AssetDeleteButton"));
    deleteButton->setGeometry(width() - 30, 4, 26, 26);
    deleteButton->setCursor(Qt::PointingHandCursor);
    deleteButton->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 16));
    deleteButton->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 13px; color: white; background: %1; }")
                                    .arg(UI::ColorManager::Themed(UI::ColorManager::MAIN).name()));
    connect(deleteButton, &QPushButton::clicked, this, [this] { Delete(); });
    editButton = new QPushButton(QStringLiteral("\u270E"), this);
    editButton->setObjectName(QStringLiteral("AssetEditButton"));
    editButton->setGeometry(4, 4, 26, 26);
    editButton->setCursor(Qt::PointingHandCursor);
    editButton->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 14));
    editButton->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 13px; color: white; background: %1; }")
                                  .arg(UI::ColorManager::Themed(UI::ColorManager::MAIN).name()));
    editButton->setToolTip(GameManager::GetSafeTextForKey(QStringLiteral("SB_library_edit")));
    connect(editButton, &QPushButton::clicked, this, [this] { Edit(); });
    editButton->hide();
    // Hides the delete button for the start; no event is raised, since the tile was not selected
    // before.
    UnSelect();
}

void AssetSourceItem::SetImage(const QString& name, const QImage& picture)
{
    name_ = name;
    picture_ = picture;
    setToolTip(name);
    update();
}

void AssetSourceItem::Select()
{
    isSelected = true;
    deleteButton->show();
    // Looked up at each selection, so an editor callback set after the tile was built still
    // counts.
    editButton->setVisible(bool(editAsset));
    update();
    OnAssetSelected.Raise(this);
}

void AssetSourceItem::UnSelect()
{
    // The earlier state is kept so that listeners hear only of a real change; `Select` raises its
    // event on every call.
    const bool was = isSelected;
    isSelected = false;
    deleteButton->hide();
    editButton->hide();
    update();
    if (was)
        OnAssetUnSelected.Raise(this);
}

void AssetSourceItem::Delete()
{
    // The id is copied and the tile held weakly because the tile may be refilled with another
    // picture, or destroyed, before the question is answered. The picture asked about is the one
    // removed, even if the tile is gone.
    const QUuid id = sourceId;
    QPointer<AssetSourceItem> self(this);
    Utilities::ModalManager::Alert(
        [self, id] {
            if (self) {
                self->UnSelect();
                OnAssetDeleted.Raise(self);
            }
            if (auto* store = Navigation::AssetManager::Instance())
                store->RemoveLocalAsset(id);
        },
        {}, GameManager::GetSafeTextForKey(QStringLiteral("SB_delete_picture_title")).toUpper(),
        GameManager::GetSafeTextForKey(QStringLiteral("SB_delete_picture_desc")),
        GameManager::GetSafeTextForKey(QStringLiteral("GE_yes")).toUpper(),
        GameManager::GetSafeTextForKey(QStringLiteral("GE_no")).toUpper());
}

void AssetSourceItem::Edit()
{
    auto* store = Navigation::AssetManager::Instance();
    if (!store || !store->FindLocalAsset(sourceId)) {
        Log::Warning(QStringLiteral("asset not founded"));
        return;
    }
    if (editAsset)
        editAsset(sourceId);
}

void AssetSourceItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF card = QRectF(rect()).adjusted(3, 3, -3, -3);
    p.setPen(isSelected ? QPen(UI::ColorManager::Themed(UI::ColorManager::MAIN), 3) : QPen(QColor(228, 228, 232), 1));
    p.setBrush(QColor(246, 246, 248));
    p.drawRoundedRect(card, 10, 10);
    if (!picture_.isNull()) {
        const QSizeF size = ClusterRules::TileImageSize(picture_.size(), displayConstraint - 8);
        p.drawImage(QRectF(card.center().x() - size.width() / 2, card.center().y() - size.height() / 2, size.width(), size.height()),
                    picture_);
    }
}

AssetPreview* AssetSourceItem::Ghost()
{
    // Made on first use as a child of the layer. If the layer is destroyed the ghost goes with it,
    // the pointer turns null and the next drag makes a new one.
    if (!preview && ghostLayer)
        preview = new AssetPreview(ghostLayer);
    return preview;
}

QPoint AssetSourceItem::LayerPoint(QPointF local) const
{
    // `mapTo` needs the layer to be an ancestor of this tile; without a layer the tile's own
    // coordinates are returned.
    return ghostLayer ? mapTo(ghostLayer.data(), local.toPoint()) : local.toPoint();
}

void AssetSourceItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    dragging_ = false;
    pressAt_ = event->position();
}

void AssetSourceItem::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_ || !editionMode)
        return;
    // Small jitters still count as a click: a move of (5, 2) sums to 7 and is ignored, while (5,
    // 3) reaches 8 and starts the drag.
    if (!dragging_ && (event->position() - pressAt_).manhattanLength() < 8)
        return;
    AssetPreview* ghost = Ghost();
    if (!ghost)
        return;
    // The picture is loaded once per drag; later moves only reposition the ghost.
    if (!dragging_) {
        dragging_ = true;
        ghost->SetContent(sourceId);
        ghost->raise();
        ghost->show();
        OnAssetDragged.Raise(this);
    }
    ghost->move(LayerPoint(event->position()) - QPoint(ghost->width() / 2, ghost->height() / 2));
}

void AssetSourceItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed_ || event->button() != Qt::LeftButton)
        return;
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        if (AssetPreview* ghost = Ghost()) {
            ghost->hide();
            ghost->SendAsset(LayerPoint(event->position()));
        }
        // A finished drag must not also toggle the selection, whether or not a panel took the
        // picture.
        return;
    }
    if (!editionMode || !rect().contains(event->position().toPoint()))
        return;
    if (isSelected)
        UnSelect();
    else
        Select();
}

} // namespace VEXO::Editor
