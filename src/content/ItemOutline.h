#pragma once

#include "core/Event.h"
#include "core/Generation.h"
#include "core/Task.h"
#include "core/TaskScope.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QSizeF>

#include <functional>
#include <vector>

namespace VEXO {
class ItemWrapper;
}
namespace VEXO::Editor {
class AssetItem;
}

namespace VEXO::Utilities {

class MoveHandle;
class OutlineHandle;
class ResizeHandle;
class RotateHandle;

// The one frame around the selected picture or text. It follows its target every frame
// (position, turn, size) and carries the item handles; for a picture it also shows a faint
// copy of the whole picture, so the parts its panel clips away can still be seen.
//
// The outline is a top-level item of its target's scene, above the page, in scene units: its
// size is the target's GetRectSize() (panel units times the case zoom), and the editor zoom
// is the view's transform, so on screen it is GetRectSize() times the editor zoom. A zero
// size hides it.
class ItemOutline : public QGraphicsObject {
    Q_OBJECT
public:
    float animationDuration = 0.2f;
    std::function<float(float)> snapCurve;
    bool isRunning = false;
    bool followItem = true;

    explicit ItemOutline(QGraphicsItem* parent = nullptr);
    ~ItemOutline() override;

    // Frames `it`; framing the framed item again hides the outline.
    void ChangeSelectedItem(ItemWrapper* it);
    // Places the outline at a scene position, turned by `rotation` degrees counter-clockwise
    // on screen, with a scene size; a zero size hides it.
    void UpdateOutline(QPointF position, float rotation, QSizeF size);
    // Whether a scene point lies inside the outline.
    bool Contains(QPointF scenePos) const;

    // The target, while it is still shown in a panel.
    ItemWrapper* GetSelectedItem() const;
    QPointF GetItemPosition() const;
    QSizeF GetItemSize() const;
    float GetItemRotation() const;
    void UpdateItemPosition(QPointF scenePos);
    void UpdateItemPositionAndScale(QPointF scenePos, QSizeF scale);
    void UpdateItemRotation(float angle);

    bool IsShown() const { return isVisible() && !size_.isEmpty(); }
    QSizeF Size() const { return size_; }
    // The copy of the picture shown inside, when the target is a picture.
    Editor::AssetItem* OverView() const;
    MoveHandle* Mover() const { return mover_; }
    // The resize handles: the four corners (top left, top right, bottom right, bottom left on
    // screen, unturned), then the middles of the left and right sides.
    const std::vector<ResizeHandle*>& Resizers() const { return resizers_; }
    RotateHandle* Rotator() const { return rotator_; }
    // The handles' frame step, front handle first: the first that holds the touch keeps it.
    void StepHandles();

    // The frame's follow step: places the outline on its target, hides it when the target went.
    void Follow();
    // Moves the outline over animationDuration seconds along snapCurve to a placement (a zero
    // size hides it at the end), not following its target meanwhile; a newer run stops an
    // older one where it is.
    void AnimateTo(QPointF position, float rotation, QSizeF size);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    Task SnapTo(QPointF position, float rotation, QSizeF size);
    QGraphicsItem* TargetItem() const;
    // The target's scene position and on-screen turn (degrees, counter-clockwise).
    QPointF TargetPosition() const;
    float TargetRotation() const;

    ItemWrapper* selectedItem = nullptr;
    QPointer<QObject> selectedObject_;
    uint64_t selectedUse_ = 0; // the target's use when selected: a pooled item handed out again is another
    QPointer<Editor::AssetItem> overView_;
    QSizeF size_;
    void LayoutHandles();

    MoveHandle* mover_;
    std::vector<ResizeHandle*> resizers_;
    RotateHandle* rotator_;
    qreal handlePixel_ = 0;
    Generation snapSwitcher_;
    Subscription frameSubscription_;
    TaskScope scope_; // last: its tasks end before the outline's parts go
};

} // namespace VEXO::Utilities
