#include "layout/editor/HandleItem.h"

#include "layout/disposition/Face.h"
#include "layout/disposition/Segment.h"
#include "layout/disposition/Vertice.h"
#include "layout/editor/HandleFactory.h"
#include "layout/graph/GraphNode.h"
#include "layout/graph/PageGraph.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace VEXO::Editor::Disposition {

HandleItem::HandleItem(HandleFactory* factory, QGraphicsItem* parent)
    : QGraphicsObject(parent), factory_(factory), model_(new Handle())
{
    model_->setParent(this);
    setFlag(QGraphicsItem::ItemIsFocusable);
    setAcceptedMouseButtons(Qt::LeftButton);
    setZValue(10);
}

HandleItem::~HandleItem()
{
    ReleaseAbort();
}

void HandleItem::ReleaseAbort()
{
    if (abortToken_.Valid())
        InputManager::UnSubscribe(abortToken_);
    abortToken_ = {};
}

QVector3D HandleItem::Position() const
{
    if (!model_->v1 || !model_->v2)
        return {};
    return (model_->v1->Position() + model_->v2->Position()) / 2.f;
}

void HandleItem::Redraw()
{
    if (!model_->v1 || !model_->v2)
        return;
    const QVector3D mid = Position();
    const float length = (model_->v2->Position() - model_->v1->Position()).length();
    const QSizeF next(length, model_->height);
    if (next != size_) {
        prepareGeometryChange();
        size_ = next;
    }
    setPos(mid.x(), mid.y());
    setRotation(model_->type == HandleType::HORIZONTAL ? 90 : 0);
    setCursor(model_->type == HandleType::HORIZONTAL ? Qt::SizeHorCursor : Qt::SizeVerCursor);
}

QRectF HandleItem::boundingRect() const
{
    return QRectF(-size_.width() / 2, -size_.height() / 2, size_.width(), size_.height());
}

void HandleItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF r = boundingRect();
    if (r.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(dragging_ ? QColor(255, 149, 0, 230) : QColor(0, 122, 255, 200));
    const qreal radius = r.height() / 2;
    painter->drawRoundedRect(r, radius, radius);
}

namespace {

// How short a node may get along its bar's axis: it is rescaled proportionally, so its
// smallest case reaches PageGraph::MinCaseSize when the node is extent * min / smallest long.
// A node already holding a smaller case comes out longer than it is: it may only grow.
float ShortestExtent(const Graph::GraphNode* node, Handle::HandleType type, float extent)
{
    const float smallest = node->SmallestCase(type);
    if (!(smallest > 0) || !std::isfinite(smallest))
        return extent;
    return extent * (Graph::PageGraph::MinCaseSize / smallest);
}

float Along(const QVector3D& p, Handle::HandleType type)
{
    return type == Handle::HandleType::HORIZONTAL ? p.x() : p.y();
}

} // namespace

bool HandleItem::InitDrag()
{
    Graph::GraphNode* left = model_->left;
    Graph::GraphNode* right = model_->right;
    if (!left || !left->GetTopLeft())
        return false;
    Graph::GraphNode* last = right ? right : left;
    if (!last->GetBottomRight())
        return false;
    const HandleType type = model_->type;
    const bool h = type == HandleType::HORIZONTAL;
    lv1_ = left->GetTopLeft()->Position();
    rv2_ = last->GetBottomRight()->Position();
    const QVector3D s = rv2_ - lv1_;
    lv1_ += 0.25f * s;
    rv2_ -= 0.25f * s;

    // Neither side may shrink a case below the smallest size (an endless bar only resizes
    // its left side). Page units: x grows to the right, y upwards, so the left side's far
    // edge lies at a larger x or a smaller y than its near edge.
    const float sign = h ? 1.f : -1.f;
    const float bar = Along(Position(), type);
    const float leftStart = Along(left->GetTopLeft()->Position(), type);
    const float leftMin = leftStart + sign * ShortestExtent(left, type, std::fabs(bar - leftStart));
    if (h)
        lv1_.setX(std::max(lv1_.x(), leftMin));
    else
        lv1_.setY(std::min(lv1_.y(), leftMin));
    if (right && !model_->isInfinite) {
        const float rightEnd = Along(right->GetBottomRight()->Position(), type);
        const float rightMin = rightEnd - sign * ShortestExtent(right, type, std::fabs(rightEnd - bar));
        if (h)
            rv2_.setX(std::min(rv2_.x(), rightMin));
        else
            rv2_.setY(std::max(rv2_.y(), rightMin));
    }

    if (!left->InitLeftRatios(0, 1, type))
        return false;
    return !right || right->InitRightRatios(0, 1, type);
}

bool HandleItem::StepAllowed(const QVector3D& step) const
{
    // An endless bar has no limit on the side where the case before it grows: downwards on a
    // vertical strip, to the right on a horizontal one.
    const QVector3D p = Position();
    if (model_->type == HandleType::HORIZONTAL) {
        const float x = step.x();
        if (x > 0)
            return x < rv2_.x() - p.x() || model_->isInfinite;
        if (x < 0)
            return x > lv1_.x() - p.x();
        return false;
    }
    const float y = step.y();
    if (y > 0)
        return y < lv1_.y() - p.y();
    if (y < 0)
        return y > rv2_.y() - p.y() || model_->isInfinite;
    return false;
}

void HandleItem::ApplyDrag(const QVector3D& offset)
{
    Graph::GraphNode* left = model_->left;
    Graph::GraphNode* right = model_->right;
    if (!left || !model_->v1 || !model_->v2)
        return;
    model_->v1->HandleDrag(offset);
    model_->v2->HandleDrag(offset);
    left->UpdateRight(model_->v1, left->GetTopLeft(), model_->type, true);
    if (model_->isInfinite)
        left->NotifyOffset(offset, model_->type);
    else if (right)
        right->UpdateLeft(model_->v1, right->GetBottomRight(), model_->type, true);
    Handle::DispatchRedraw();
    if (factory_->onEdited)
        factory_->onEdited();
}

void HandleItem::SaveCorners()
{
    savedCorners_.clear();
    Graph::GraphNode* left = model_->left;
    Graph::PageGraph* graph = left ? left->Owner() : nullptr;
    if (!graph || !graph->root)
        return;
    std::set<Vertice*> seen;
    std::function<void(Graph::GraphNode*)> walk = [&](Graph::GraphNode* n) {
        if (!n)
            return;
        if (n->GetNodeType() == Graph::GraphNode::NodeType::CASE_NODE && n->face) {
            for (Segment* s : {n->face->up, n->face->left, n->face->bottom, n->face->right})
                if (s)
                    for (Vertice* v : {s->v1, s->v2})
                        if (v && seen.insert(v).second)
                            savedCorners_.emplace_back(v, v->Position());
        }
        for (Graph::GraphNode* c : n->children)
            walk(c);
    };
    walk(graph->root);
}

void HandleItem::RestoreCorners()
{
    for (const auto& [v, p] : savedCorners_)
        v->SetPosition(p);
    savedCorners_.clear();
}

void HandleItem::BeginDrag()
{
    totalOffset_ = QVector3D();
    SaveCorners();
    dragging_ = InitDrag();
    ReleaseAbort();
    if (dragging_) {
        QPointer<HandleItem> self(this);
        abortToken_ = InputManager::Subscribe(
            [self] {
                if (!self)
                    return;
                self->CancelDrag();
                self->ungrabMouse();
            },
            InputManager::InputAction::Abort);
    }
    update();
}

bool HandleItem::Drag(const QVector3D& step)
{
    if (!dragging_ || !StepAllowed(step))
        return false;
    totalOffset_ += step;
    ApplyDrag(step);
    return true;
}

void HandleItem::EndDrag()
{
    if (!dragging_)
        return;
    dragging_ = false;
    savedCorners_.clear();
    ReleaseAbort();
    update();
    // The undo ring restores pages from snapshots; these actions are only kept, and hold a
    // guarded pointer since pooled bars change hands.
    QPointer<HandleItem> self(this);
    const QVector3D total = totalOffset_;
    auto work = [self, total] {
        if (self && self->InitDrag())
            self->ApplyDrag(total);
    };
    auto cancel = [self, total] {
        if (self && self->InitDrag())
            self->ApplyDrag(-total);
    };
    if (factory_->onDragCommitted)
        factory_->onDragCommitted(work, cancel);
}

void HandleItem::CancelDrag()
{
    if (!dragging_)
        return;
    dragging_ = false;
    ReleaseAbort();
    RestoreCorners();
    totalOffset_ = QVector3D();
    update();
    Handle::DispatchRedraw();
}

void HandleItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    setFocus(Qt::MouseFocusReason);
    lastPointer_ = parentItem() ? parentItem()->mapFromScene(event->scenePos()) : event->scenePos();
    BeginDrag();
}

void HandleItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!dragging_)
        return;
    const QPointF now = parentItem() ? parentItem()->mapFromScene(event->scenePos()) : event->scenePos();
    const QPointF delta = now - lastPointer_;
    const QVector3D step = model_->type == HandleType::HORIZONTAL ? QVector3D(float(delta.x()), 0, 0)
                                                                  : QVector3D(0, float(delta.y()), 0);
    // A refused step keeps the last accepted pointer place, so the bar follows the pointer
    // again once it comes back inside the limits.
    if (Drag(step))
        lastPointer_ = now;
}

void HandleItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        EndDrag();
}

void HandleItem::keyPressEvent(QKeyEvent* event)
{
    // With the keyboard actions running, Escape arrives as their abort action instead.
    if (event->key() == Qt::Key_Escape && dragging_ && !InputManager::Instance()) {
        CancelDrag();
        ungrabMouse();
        event->accept();
        return;
    }
    QGraphicsObject::keyPressEvent(event);
}

bool HandleItem::sceneEvent(QEvent* event)
{
    // The pointer was taken away before the release (another grab, a closed window); after a
    // release the drag has already ended and this changes nothing.
    if (event->type() == QEvent::UngrabMouse)
        CancelDrag();
    return QGraphicsObject::sceneEvent(event);
}

} // namespace VEXO::Editor::Disposition
