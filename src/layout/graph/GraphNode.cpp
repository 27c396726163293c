/*
 * Edits the split tree from the parent's side: it swaps a child, shifts later siblings and removes
 * a child while its neighbours or followers take up the space. A removal first settles the
 * geometry while the child is still in the list, then erases it, then collapses a node left with
 * one child, and finally asks for a redraw. Nodes are unlinked here but not destroyed, since the
 * page graph owns them.
 */
#include "layout/graph/GraphNode.h"

#include "core/Log.h"
#include "layout/disposition/Vertice.h"
#include "layout/graph/PageGraph.h"
#include "layout/graph/SplitNode.h"

#include <algorithm>
#include <limits>

namespace VEXO::Editor::Graph {

// The new item takes the same slot, so the reading order is kept. The old item still points at
// this parent afterwards, and the caller has to relink it. An unknown old item or a null new one
// changes nothing.
void GraphNode::Replace(GraphNode* oldItem, GraphNode* newItem)
{
    auto it = std::find(children.begin(), children.end(), oldItem);
    if (it == children.end() || !newItem)
        return;
    *it = newItem;
    newItem->parent = this;
    newItem->depth = depth + 1;
    newItem->orientation = oldItem->orientation;
}

float GraphNode::SmallestCase(HandleType type) const
{
    if (GetNodeType() == NodeType::CASE_NODE) {
        const Vertice* tl = GetTopLeft();
        const Vertice* other = type == HandleType::HORIZONTAL ? GetTopRight() : GetBottomLeft();
        // A leaf without its corners counts as 0, which then becomes the minimum of the nodes
        // above it unless another extent is smaller.
        if (!tl || !other)
            return 0;
        // Y grows upwards, so the height is top minus bottom: 200 and 50 give 150.
        return type == HandleType::HORIZONTAL ? other->Position().x() - tl->Position().x()
                                              : tl->Position().y() - other->Position().y();
    }
    // A split node without children answers infinity and so does not affect its parent's minimum.
    float smallest = std::numeric_limits<float>::infinity();
    for (const GraphNode* c : children)
        smallest = std::min(smallest, c->SmallestCase(type));
    return smallest;
}

void GraphNode::SetParent(GraphNode* p)
{
    // Sets the upward link alone; the parent's children are not touched. A null parent leaves the
    // old depth in place.
    parent = p;
    if (p)
        depth = p->depth + 1;
}

void GraphNode::NotifyOffset(const QVector3D& offset, HandleType orientation)
{
    if (!parent)
        return;
    auto& siblings = parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end())
        return;
    // Begins after this node and runs front to back, because Offset lines up a near edge with
    // corners that the sibling before it may just have moved.
    for (++it; it != siblings.end(); ++it)
        (*it)->Offset(offset, orientation);
}

void GraphNode::Remove(GraphNode* node, bool merge)
{
    auto it = std::find(children.begin(), children.end(), node);
    if (it == children.end()) {
        Log::Warning(QStringLiteral("Page graph: the node to remove is not a child of this node."));
        return;
    }
    const std::size_t index = std::size_t(it - children.begin());
    GraphNode* prev = index > 0 ? children[index - 1] : nullptr;
    GraphNode* next = index + 1 < children.size() ? children[index + 1] : nullptr;
    const HandleType o = node->orientation;
    const bool h = o == HandleType::HORIZONTAL;

    if (merge) {
        if (next && !prev) {
            // next takes node's near edge
            Vertice* start = node->GetTopLeft();
            Vertice* end = h ? node->GetBottomLeft() : node->GetTopRight();
            // With node from 0 to 100 and next from 100 to 250, next now spans 0 to 250. The edge
            // is moved first and then given node's own corners, so it stays joined to whatever
            // else uses them.
            next->UpdateLeft(start, end, o, false);
            next->ReplaceTopLeft(start);
            if (h)
                next->ReplaceBottomLeft(end);
            else
                next->ReplaceTopRight(end);
        } else if (prev && !next) {
            // prev takes node's far edge
            Vertice* start = h ? node->GetTopRight() : node->GetBottomLeft();
            Vertice* end = node->GetBottomRight();
            // The mirror case: prev's far edge goes out to node's far edge and takes over its
            // corners.
            prev->UpdateRight(start, end, o, false);
            if (h)
                prev->ReplaceTopRight(start);
            else
                prev->ReplaceBottomLeft(start);
            prev->ReplaceBottomRight(end);
        } else if (prev && next) {
            // both meet on the middle line of the removed case
            Vertice* m1 = Vertice::Avg(h ? prev->GetTopRight() : prev->GetBottomLeft(), next->GetTopLeft());
            Vertice* m2 = Vertice::Avg(prev->GetBottomRight(), h ? next->GetBottomLeft() : next->GetTopRight());
            prev->UpdateRight(m1, m2, o, false);
            next->UpdateLeft(m1, m2, o, false);
            if (h) {
                // Both neighbours get the same two vertices, so a later move of this border moves
                // both and leaves no gap.
                prev->ReplaceTopRight(m1);
                prev->ReplaceBottomRight(m2);
                next->ReplaceTopLeft(m1);
                next->ReplaceBottomLeft(m2);
            } else {
                prev->ReplaceBottomLeft(m1);
                prev->ReplaceBottomRight(m2);
                next->ReplaceTopLeft(m1);
                next->ReplaceTopRight(m2);
            }
        }
    } else if (next) {
        // The endless page: the later places move back by the length of the removed one. They
        // take the near corners of the removed place, or the far corners of the one before it.
        Vertice* first = prev ? (h ? prev->GetTopRight() : prev->GetBottomLeft()) : node->GetTopLeft();
        Vertice* second = prev ? prev->GetBottomRight() : (h ? node->GetBottomLeft() : node->GetTopRight());
        // Read before the corners are replaced; afterwards next's top-left would be first itself
        // and the offset would come out as zero.
        const QVector3D t0 = next->GetTopLeft()->Position();
        next->ReplaceTopLeft(first);
        if (h)
            next->ReplaceBottomLeft(second);
        else
            next->ReplaceTopRight(second);
        // If first is at y = 300 and next began at 180, the later places move up by 120. Node must
        // still be in the children here, as NotifyOffset starts from its position.
        node->NotifyOffset(first->Position() - t0, o);
    }

    children.erase(std::find(children.begin(), children.end(), node));

    if (children.size() == 1) {
        GraphNode* remaining = children.front();
        if (parent) {
            GraphNode* grand = parent;
            // A node with one child divides nothing, so the child takes its slot, depth and
            // orientation in the grandparent.
            grand->Replace(this, remaining);
            // Emptied before Delete so that the dissolving node no longer reaches the child that
            // has just moved up.
            children.clear();
            Delete();
            // In its new place the child may run in the same direction as its parent, and then it
            // dissolves in turn.
            remaining->Rebalance();
        } else {
            if (GetNodeType() == NodeType::SPLIT_NODE && remaining->GetNodeType() == NodeType::SPLIT_NODE &&
                !(owner_ && owner_->IsEndless())) {
                auto* rootSplit = static_cast<SplitNode*>(this);
                auto* child = static_cast<SplitNode*>(remaining);
                // The root has no parent to hand its child to, so it adopts the child's direction
                // instead, which lets Rebalance merge the child into it. An endless page is left
                // out because its direction is fixed.
                rootSplit->splitType = child->splitType;
                rootSplit->orientation = child->splitType;
                child->orientation = child->splitType;
            }
            remaining->Rebalance();
        }
    }
    Handle::DispatchRedraw();
}

} // namespace VEXO::Editor::Graph
