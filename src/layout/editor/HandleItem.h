#pragma once

#include "core/InputManager.h"
#include "layout/disposition/Handle.h"

#include <QGraphicsObject>
#include <QPointF>
#include <QVector3D>

#include <utility>
#include <vector>

namespace VEXO::Editor::Disposition {

class HandleFactory;

// The screen form of one divider bar: draws the bar on its split line and turns a pointer
// drag into moves of the line. Lives in the bar container's space, which is the page's own
// (page units, y up), so drag steps need no conversion.
//
// A drag is a transaction: press begins it, release commits exactly one undo step, Escape or
// a lost pointer puts every corner of the page back where it was.
class HandleItem : public QGraphicsObject {
    Q_OBJECT
public:
    using HandleType = Handle::HandleType;

    HandleItem(HandleFactory* factory, QGraphicsItem* parent);
    ~HandleItem() override;

    Handle* Model() const { return model_; }

    // Places the bar on its line: centred between v1 and v2, turned for HORIZONTAL.
    void Redraw();

    // Drag steps in page units. BeginDrag takes the limits and ratios; Drag applies one step
    // unless it would cross a limit (then it is refused whole) and answers whether it moved;
    // EndDrag commits one undo step; CancelDrag rolls the whole drag back.
    void BeginDrag();
    bool Drag(const QVector3D& step);
    void EndDrag();
    void CancelDrag();
    bool IsDragging() const { return dragging_; }
    QVector3D TotalOffset() const { return totalOffset_; }

    // The limits of the current drag: the bar stays inside the middle half of the span from
    // the start of `left` to the end of `right`, and no case on either side gets smaller than
    // PageGraph::MinCaseSize. An endless bar has no limit on its growing side.
    QVector3D LowerLimit() const { return lv1_; }
    QVector3D UpperLimit() const { return rv2_; }
    // The bar's current place on its line, in page units.
    QVector3D Position() const;

    bool InitDrag();
    void ApplyDrag(const QVector3D& offset);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool sceneEvent(QEvent* event) override;

private:
    bool StepAllowed(const QVector3D& step) const;
    void SaveCorners();
    void RestoreCorners();
    void ReleaseAbort();

    HandleFactory* factory_;
    Handle* model_;
    QSizeF size_;
    bool dragging_ = false;
    QVector3D totalOffset_;
    QVector3D lv1_;
    QVector3D rv2_;
    QPointF lastPointer_;
    std::vector<std::pair<Vertice*, QVector3D>> savedCorners_;
    // While a drag runs, the keyboard's abort action (Escape) rolls it back.
    InputManager::Token abortToken_;
};

} // namespace VEXO::Editor::Disposition
