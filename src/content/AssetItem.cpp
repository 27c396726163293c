#include "content/AssetItem.h"

#include "assets/AssetManager.h"
#include "content/ItemOutlineManager.h"
#include "core/ActionStack.h"
#include "core/Log.h"

#include <QPainter>
#include <QPointer>
#include <QUuid>

#include <cmath>

namespace VEXO::Editor {

using Navigation::AssetManager;
using Utilities::ActionStack;

AssetItem::AssetItem(QGraphicsItem* parent) : Item(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

AssetItem::~AssetItem() = default;

void AssetItem::ApplySize(QSizeF scale)
{
    SetRectSize(scale);
}

QSizeF AssetItem::GetRectSize() const
{
    return ZoomedRectSize();
}

void AssetItem::SetContent(const std::any& value)
{
    const auto* record = std::any_cast<std::shared_ptr<AssetData>>(&value);
    if (!record || !*record)
        return;
    TakeRecordId(**record);
    content = *record;
    RefreshContent();
}

void AssetItem::RefreshContent()
{
    if (!content)
        return;
    QImage picture;
    AssetManager* store = AssetManager::Instance();
    const bool known = store && store->FindLocalAsset(content->sourceId);
    Result got = known ? store->GetLocalAssetTexture(content->sourceId, picture)
                       : Result::Fail(QStringLiteral("TO_picture_unreadable"), QStringLiteral("texture not founded"));
    placeholder_ = !got || picture.isNull();
    hadPicture_ = known;
    if (placeholder_) {
        Log::Warning(QStringLiteral("Picture %1 of item %2 is not in the project store; drawn as a placeholder")
                         .arg(content->sourceId.toString(QUuid::WithoutBraces), itemId));
        picture = QImage();
    }
    texture_ = picture;
    scaled_ = QImage();
    // Size from the picture: the longer side at most `constraint`, at the current case zoom.
    const int tw = placeholder_ ? constraint : picture.width();
    const int th = placeholder_ ? constraint : picture.height();
    float w = 0, h = 0;
    const float a = float(tw) / float(std::max(1, th));
    if (a >= 1) {
        w = float(std::min(tw, constraint));
        h = std::trunc(w / a);
    } else {
        h = float(std::min(th, constraint));
        w = std::trunc(a * h);
    }
    const float s = PageZoom();
    SetRectSize(QSizeF(w / s, h / s));
    update();
    RefreshDepth();
}

void AssetItem::RefreshDepth()
{
    if (!content) {
        Log::Error(QStringLiteral("Content is null on this AssetItem, it shouldn't be."));
        return;
    }
    SetSiblingIndex(content->depth);
}

int AssetItem::GetDepth() const
{
    return content ? content->depth : 0;
}

std::shared_ptr<AssetItem::AssetData> AssetItem::GetData()
{
    if (!content)
        content = std::make_shared<AssetData>();
    WriteItemRecord(*content);
    return content;
}

void AssetItem::FactoryClear()
{
    itemId.clear();
    content.reset();
    texture_ = QImage();
    scaled_ = QImage();
    placeholder_ = false;
    hadPicture_ = false;
}

void AssetItem::SetTexture(const QImage& tex)
{
    texture_ = tex;
    scaled_ = QImage();
    placeholder_ = tex.isNull();
    update();
}

void AssetItem::Select(bool b)
{
    isSelected = b;
    Utilities::ItemOutlineManager::Select(this, b);
}

void AssetItem::Operate(std::function<void(AssetItem&)> redo, std::function<void(AssetItem&)> undo,
                        NotificationType n)
{
    // Nothing acts on a picture that is no longer shown.
    if (!IsActive())
        return;
    // The ring reloads snapshots; the actions are only kept, guarded since pooled items change hands.
    QPointer<AssetItem> self(this);
    auto work = [self, redo] {
        if (self && self->IsActive())
            redo(*self);
    };
    auto cancel = [self, undo] {
        if (self && self->IsActive())
            undo(*self);
    };
    work();
    ActionStack::Push(work, cancel, true);
    NotifyLinkedItems(n);
}

void AssetItem::Layer(NotificationType move)
{
    const int before = SiblingIndex();
    Operate([move](AssetItem& i) { i.SetSiblingIndex(i.LayerTarget(move)); },
            [before](AssetItem& i) { i.SetSiblingIndex(before); }, move);
}

void AssetItem::MoveLast() { Layer(NotificationType::MoveLast); }
void AssetItem::MoveBack() { Layer(NotificationType::MoveBack); }
void AssetItem::MoveFront() { Layer(NotificationType::MoveFront); }
void AssetItem::MoveFirst() { Layer(NotificationType::MoveFirst); }

void AssetItem::MirrorX()
{
    auto flip = [](AssetItem& i) { i.Mirror(true, false); };
    Operate(flip, flip, NotificationType::MirrorX);
}

void AssetItem::MirrorY()
{
    auto flip = [](AssetItem& i) { i.Mirror(false, true); };
    Operate(flip, flip, NotificationType::MirrorY);
}

void AssetItem::RotateLeft()
{
    Operate([](AssetItem& i) { i.Turn(90); }, [](AssetItem& i) { i.Turn(-90); }, NotificationType::RotateLeft);
}

void AssetItem::RotateRight()
{
    Operate([](AssetItem& i) { i.Turn(-90); }, [](AssetItem& i) { i.Turn(90); }, NotificationType::RotateRight);
}

void AssetItem::OnLinkedItemUpdateTransform(Item* source)
{
    if (!source)
        return;
    auto found = previousTransforms.find(source->ItemId());
    if (found == previousTransforms.end()) {
        Log::Error(QStringLiteral("Key \"") + source->ItemId() + QStringLiteral("\" not found"));
        return;
    }
    const TransformCopy& copy = found->second;
    SetLocalPosition(LocalPosition() + source->LocalPosition() - copy.position);
    SetLocalRotation(LocalRotation() * (source->LocalRotation() * copy.rotation.inverted()));
    SetLocalScale(LocalScale() + source->LocalScale() - copy.localScale);
    found->second = TransformCopy::FromTransform(*source);
}

void AssetItem::Delete()
{
    NotifyLinkedItems(NotificationType::Delete);
    if (OnAssetDeleted.SubscriberCount() > 0)
        OnAssetDeleted.Raise(this);
    if (isSelected)
        Select(false);
    ClearLinkedItems();
}

void AssetItem::ListenToLibrary(bool on)
{
    if (!on) {
        libraryRemoval_.Reset();
        libraryUpdate_.Reset();
        return;
    }
    if (libraryRemoval_.Active())
        return;
    // A placeholder whose picture arrives in the store (its index loaded later) shows it, and a
    // picture redrawn in the drawing editor (a new cached picture) shows the new one; the
    // placement it was given stays.
    libraryUpdate_ = AssetManager::OnLocalAssetUpdated.Subscribe([this] {
        AssetManager* store = AssetManager::Instance();
        if (!IsActive() || !content || !store)
            return;
        const auto record = store->FindLocalAsset(content->sourceId);
        if (!record || (!placeholder_ && (!record->CachedSprite() || record->CachedSprite()->texture.cacheKey() == texture_.cacheKey())))
            return;
        QImage picture;
        if (store->GetLocalAssetTexture(content->sourceId, picture) && !picture.isNull()) {
            hadPicture_ = true;
            SetTexture(picture);
        }
    });
    // The store says a picture went, not which; a picture item whose picture was there and is
    // gone deletes itself. A placeholder (picture missing from the start) stays in its page.
    libraryRemoval_ = AssetManager::OnAssetRemoved.Subscribe([this] {
        AssetManager* store = AssetManager::Instance();
        if (!IsActive() || !content || !hadPicture_ || !store || store->FindLocalAsset(content->sourceId))
            return;
        Delete();
    });
}

void AssetItem::ActiveChanged(bool active)
{
    ListenToLibrary(active);
    // Leaving the panel (pooled, or the panel emptied): no outline, no followers.
    if (!active) {
        isSelected = false;
        ClearLinkedItems();
    }
}

void AssetItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF r = boundingRect();
    painter->save();
    // The panel's units are y up; pictures are stored top row first, so the row order flips here.
    painter->scale(1, -1);
    if (!placeholder_ && !texture_.isNull()) {
        // Scaling a stored picture (up to a megapixel) at every paint is what a page of many
        // pictures spends its frame on: a copy at the size drawn is made once per size (and
        // mirror), and drawn pixel for pixel when the picture is not turned.
        const QTransform w = painter->worldTransform();
        const qreal k = std::sqrt(std::abs(w.m11() * w.m22() - w.m12() * w.m21()));
        const QSize drawn = (r.size() * k).toSize().expandedTo(QSize(1, 1));
        const bool upright = w.type() <= QTransform::TxScale;
        const bool flipX = upright && w.m11() < 0;
        const bool flipY = upright && w.m22() < 0;
        if (drawn.width() < texture_.width() && drawn.height() < texture_.height()) {
            if (scaled_.size() != drawn || scaledFlip_ != QPair<bool, bool>(flipX, flipY)) {
                scaled_ = texture_.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                if (flipX || flipY)
                    scaled_ = scaled_.mirrored(flipX, flipY);
                scaledFlip_ = {flipX, flipY};
            }
            if (upright) {
                const QRect device = w.mapRect(r).toAlignedRect();
                painter->resetTransform();
                painter->drawImage(QRect(device.topLeft(), drawn), scaled_);
                painter->setWorldTransform(w);
            } else {
                painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
                painter->drawImage(r, scaled_); // never mirrored when turned

            }
        } else {
            scaled_ = QImage();
            painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter->drawImage(r, texture_);
        }
    } else {
        painter->fillRect(r, QColor(229, 229, 234));
        QPen pen(QColor(142, 142, 147), 0);
        pen.setCosmetic(true);
        painter->setPen(pen);
        painter->drawRect(r);
        painter->drawLine(r.topLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomLeft());
    }
    painter->restore();
}

} // namespace VEXO::Editor
