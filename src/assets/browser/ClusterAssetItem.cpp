/*
 * Paints a picture tile and passes clicks on it back to the browser. Init ties the tile to a
 * browser and a record and loads the picture, which paintEvent then draws until Release empties
 * the tile for its next use. The tile never changes its own highlight on a click: it calls Select
 * on the browser, which answers through SetHighlight.
 */
#include "assets/browser/ClusterAssetItem.h"

#include "assets/AssetManager.h"
#include "assets/ClusterRules.h"
#include "assets/browser/ClusterDisplay.h"
#include "ui/ColorManager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace VEXO::Editor {

ClusterAssetItem::ClusterAssetItem(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

// Sets every field again, because a reused tile may still carry old state. Without a record, a
// store or a sprite the picture stays null and only the card is painted.
void ClusterAssetItem::Init(ClusterDisplay* browser, std::shared_ptr<Serialization::AssetSourceData> record, float displaySize)
{
    display = browser;
    content = std::move(record);
    displaySize_ = displaySize;
    highlight_ = false;
    picture_ = QImage();
    if (content)
        if (auto* store = Navigation::AssetManager::Instance())
            if (auto sprite = content->Sprite(store->GlobalPath(), QString()))
                picture_ = sprite->texture;
    // The 20 extra pixels hold the card's margin and shadow: a display size of 100 gives a box of
    // 120.
    const int box = int(displaySize) + 20;
    setFixedSize(box, box);
    setObjectName(QStringLiteral("ClusterAssetItem"));
    setToolTip(content ? (content->author.isEmpty() ? content->title : content->title + QStringLiteral(" - ") + content->author)
                       : QString());
    update();
}

void ClusterAssetItem::Release()
{
    display = nullptr;
    content.reset();
    picture_ = QImage();
    highlight_ = false;
    hide();
}

void ClusterAssetItem::SetHighlight(bool on)
{
    highlight_ = on;
    update();
}

void ClusterAssetItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // In a box of 120 the card spans 5 to 115, so the shadow, moved by 2 and 3, ends at 117 and
    // 118 and is not cut off.
    const QRectF card = QRectF(rect()).adjusted(5, 5, -5, -5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 28));
    p.drawRoundedRect(card.translated(2, 3), 10, 10);
    p.setBrush(highlight_ ? UI::ColorManager::Themed(UI::ColorManager::MAIN).lighter(185) : QColor(246, 246, 248));
    p.drawRoundedRect(card, 10, 10);
    if (!picture_.isNull()) {
        const QSizeF size = ClusterRules::TileImageSize(picture_.size(), displaySize_ - 8);
        const QRectF target(card.center().x() - size.width() / 2, card.center().y() - size.height() / 2, size.width(), size.height());
        p.drawImage(target, picture_);
    }
    if (highlight_) {
        p.setPen(QPen(UI::ColorManager::Themed(UI::ColorManager::MAIN), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(card, 10, 10);
        // A check mark in the corner tells the selection apart from the hover.
        const QPointF corner(card.right() - 12, card.top() + 12);
        p.setPen(Qt::NoPen);
        p.setBrush(UI::ColorManager::Themed(UI::ColorManager::MAIN));
        p.drawEllipse(corner, 10, 10);
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({corner + QPointF(-5, 0), corner + QPointF(-1.5, 4), corner + QPointF(5, -4)}));
    }
}

// A press dragged off the tile before release does nothing. The display pointer is null after
// Release or once the browser is destroyed, so such a click is dropped.
void ClusterAssetItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && display)
        display->Select(this);
}

} // namespace VEXO::Editor
