/*
 * Passes geometry, bars and ratios from an inner node of the page tree down to the children they
 * concern. Corners are found through the first or last child, and the Replace methods choose the
 * same child as the getters. In the side updates, left and right mean top and bottom when the type
 * is VERTICAL. DrawHandles gives old bars back before it asks for new ones, InitRatios tests the
 * subtree before it stores anything, and Rebalance folds a split into a parent that runs the same
 * way.
 */
#include "layout/graph/SplitNode.h"

#include "core/Log.h"
#include "layout/disposition/Vertice.h"
#include "layout/graph/PageGraph.h"

#include <algorithm>
#include <cmath>

namespace VEXO::Editor::Graph {

namespace {

QString DirectionPrefix(HandleType orientation)
{
    return orientation == HandleType::HORIZONTAL ? QStringLiteral("H :") : QStringLiteral("V :");
}

} // namespace

// The result is null for a node without children, such as one that Delete has emptied, so callers
// test it before going down.
GraphNode* SplitNode::Corner(bool first) const
{
    if (children.empty()) {
        Log::Error(QStringLiteral("Page graph: corner asked of a split node without children."));
        return nullptr;
    }
    return first ? children.front() : children.back();
}

Vertice* SplitNode::GetTopLeft() const
{
    GraphNode* c = Corner(true);
    return c ? c->GetTopLeft() : nullptr;
}

Vertice* SplitNode::GetTopRight() const
{
    // The top right corner belongs to the topmost child of a stack but to the last child of a row.
    // A row of A and B takes it from B, a stack of A over B from A.
    GraphNode* c = Corner(splitType == HandleType::VERTICAL);
    return c ? c->GetTopRight() : nullptr;
}

Vertice* SplitNode::GetBottomLeft() const
{
    // The mirror case of the top right: the first child of a row, the last child of a stack.
    GraphNode* c = Corner(splitType == HandleType::HORIZONTAL);
    return c ? c->GetBottomLeft() : nullptr;
}

Vertice* SplitNode::GetBottomRight() const
{
    GraphNode* c = Corner(false);
    return c ? c->GetBottomRight() : nullptr;
}

void SplitNode::ReplaceTopLeft(Vertice* v)
{
    if (GraphNode* c = Corner(true))
        c->ReplaceTopLeft(v);
}

void SplitNode::ReplaceTopRight(Vertice* v)
{
    if (GraphNode* c = Corner(splitType == HandleType::VERTICAL))
        c->ReplaceTopRight(v);
}

void SplitNode::ReplaceBottomLeft(Vertice* v)
{
    if (GraphNode* c = Corner(splitType == HandleType::HORIZONTAL))
        c->ReplaceBottomLeft(v);
}

void SplitNode::ReplaceBottomRight(Vertice* v)
{
    if (GraphNode* c = Corner(false))
        c->ReplaceBottomRight(v);
}

void SplitNode::UpdateLeft(Vertice* V1, Vertice* V2, HandleType type, bool keepRatio)
{
    if (children.empty())
        return;
    // Across the split direction, each child touches the moved side: in a stack of three, a new
    // left edge concerns all three. Along it, only the first child does, unless ratios are kept,
    // when the children share the change between them.
    if (type != splitType || keepRatio) {
        for (GraphNode* c : children)
            c->UpdateLeft(V1, V2, type, keepRatio);
    } else {
        children.front()->UpdateLeft(V1, V2, type, false);
    }
}

void SplitNode::UpdateRight(Vertice* V1, Vertice* V2, HandleType type, bool keepRatio)
{
    if (children.empty())
        return;
    if (type != splitType || keepRatio) {
        for (GraphNode* c : children)
            c->UpdateRight(V1, V2, type, keepRatio);
    } else {
        // The last child alone borders the right side, or the bottom of a stack.
        children.back()->UpdateRight(V1, V2, type, false);
    }
}

void SplitNode::Offset(const QVector3D& offset, HandleType type)
{
    for (GraphNode* c : children)
        c->Offset(offset, type);
}

void SplitNode::UpdateLeft(Handle* h)
{
    if (!h || children.empty())
        return;
    // The same choice as for a moved side: a bar lying along the whole node borders each child
    // when the types differ, and only the end child when they agree.
    if (splitType != h->type) {
        for (GraphNode* c : children)
            c->UpdateLeft(h);
    } else {
        children.front()->UpdateLeft(h);
    }
}

void SplitNode::UpdateRight(Handle* h)
{
    if (!h || children.empty())
        return;
    if (splitType != h->type) {
        for (GraphNode* c : children)
            c->UpdateRight(h);
    } else {
        children.back()->UpdateRight(h);
    }
}

void SplitNode::ReturnHandles()
{
    // The list is emptied before the bars go back, so it never names a bar that is already in the
    // pool. A QPointer turns null when its bar is destroyed elsewhere, and such entries are
    // skipped.
    const auto bars = std::move(handles);
    handles.clear();
    for (const QPointer<Handle>& bar : bars)
        if (bar)
            Handle::ReturnToPool(bar);
}

void SplitNode::Delete()
{
    ReturnHandles();
    // Drops links only. The nodes belong to the PageGraph, which is why Rebalance can call this
    // after handing the children to the parent.
    children.clear();
}

void SplitNode::ClearHandles()
{
    ReturnHandles();
    for (GraphNode* c : children)
        c->ClearHandles();
}

void SplitNode::DrawHandles(const HandleSupplier& getHandle)
{
    ReturnHandles();
    // Only the root, at depth 0, can have a bar after its last child. Three children get two bars
    // on an ordinary page and three on an endless one.
    const bool endless = depth == 0 && Owner() && Owner()->IsEndless();
    const bool h = splitType == HandleType::HORIZONTAL;
    for (std::size_t i = 0; i < children.size(); ++i) {
        GraphNode* c = children[i];
        GraphNode* next = i + 1 < children.size() ? children[i + 1] : nullptr;
        // Together with the bottom right corner this spans the side where the bar lies: the right
        // edge of a child in a row, the bottom edge in a stack.
        Vertice* a = h ? c->GetTopRight() : c->GetBottomLeft();
        if (next || endless) {
            Handle* bar = getHandle ? getHandle() : nullptr;
            if (bar) {
                // The bar is set up before the children receive it, because UpdateLeft and
                // UpdateRight branch on its type.
                bar->InitHandle(a, c->GetBottomRight(), splitType, c, next, next ? endless : true);
                handles.emplace_back(bar);
                c->UpdateRight(bar);
                if (next)
                    next->UpdateLeft(bar);
            }
        }
        // Comes after the child has its bars on both sides, the one before it having been passed
        // on in the previous round. It also runs when no bar could be had, so deeper levels are
        // still drawn.
        c->DrawHandles(getHandle);
    }
}

int SplitNode::DrawLabel(int i, int k)
{
    // The prefix shows the node's own orientation, not its split type. A VERTICAL node at k = 0
    // with three children reads "V :0 - 3".
    label = DirectionPrefix(orientation) + QString::number(k) + QStringLiteral(" - ") +
            QString::number(children.size());
    // The counter `i` is threaded through the children and returned unchanged by this level, while
    // `k` grows by one with each level.
    for (GraphNode* c : children)
        i = c->DrawLabel(i, k + 1);
    return i;
}

bool SplitNode::CanShareRatios(HandleType type) const
{
    if (children.empty())
        return false;
    // Only levels split along `type` divide by their extent, so the others need no extent of their
    // own but are still searched for such levels.
    if (type == splitType) {
        const bool h = type == HandleType::HORIZONTAL;
        Vertice* nearCorner = h ? GetBottomLeft() : GetTopLeft();
        Vertice* farCorner = h ? GetBottomRight() : GetBottomLeft();
        if (!nearCorner || !farCorner)
            return false;
        const float d = h ? std::fabs(farCorner->Position().x() - nearCorner->Position().x())
                          : std::fabs(farCorner->Position().y() - nearCorner->Position().y());
        // Written as a negated comparison so that NaN is refused along with zero.
        if (!(d > 0) || !std::isfinite(d))
            return false;
    }
    for (GraphNode* c : children)
        if (c->GetNodeType() == NodeType::SPLIT_NODE && !static_cast<const SplitNode*>(c)->CanShareRatios(type))
            return false;
    return true;
}

namespace {

// Position of a node's side along the axis of `type`.
float NearOf(const GraphNode* node, bool h)
{
    return h ? node->GetBottomLeft()->Position().x() : node->GetTopLeft()->Position().y();
}

float FarOf(const GraphNode* node, bool h)
{
    return h ? node->GetBottomRight()->Position().x() : node->GetBottomLeft()->Position().y();
}

} // namespace

bool SplitNode::InitLeftRatios(float leftRatio, float rightRatio, HandleType type)
{
    return InitRatios(leftRatio, rightRatio, type, false);
}

bool SplitNode::InitRightRatios(float leftRatio, float rightRatio, HandleType type)
{
    return InitRatios(leftRatio, rightRatio, type, true);
}

// The ratios of the children are measured from the anchored side: the near one for a left
// resize, the far one for a right resize.
bool SplitNode::InitRatios(float leftRatio, float rightRatio, HandleType type, bool fromFar)
{
    // Covers the whole subtree before the first write, so a refusal leaves all ratios as they
    // were. It also means the results of nested split nodes can be ignored below.
    if (!CanShareRatios(type)) {
        Log::Warning(QStringLiteral("Page graph: a node without extent cannot be resized proportionally."));
        return false;
    }
    lRatio = leftRatio;
    rRatio = rightRatio;
    const auto init = [&](GraphNode* c, float l, float r) {
        return fromFar ? c->InitRightRatios(l, r, type) : c->InitLeftRatios(l, r, type);
    };
    if (type != splitType) {
        for (GraphNode* c : children)
            init(c, leftRatio, rightRatio);
        return true;
    }
    const bool h = type == HandleType::HORIZONTAL;
    const auto anchor = [&](const GraphNode* node) { return fromFar ? FarOf(node, h) : NearOf(node, h); };
    const auto opposite = [&](const GraphNode* node) { return fromFar ? NearOf(node, h) : FarOf(node, h); };
    const float o = anchor(this);
    const float d = std::fabs(opposite(this) - o);
    const float span = rightRatio - leftRatio;
    // Maps each child's distance from the anchored side onto the given range. For a row with
    // children at x 0 to 300 and 300 to 400 and a range of 0 to 1, a left resize gives 0 to 0.75
    // and 0.75 to 1. A right resize measures from x = 400 and gives 0.25 to 1 and 0 to 0.25.
    for (GraphNode* c : children)
        init(c, leftRatio + std::fabs(anchor(c) - o) / d * span,
             leftRatio + std::fabs(opposite(c) - o) / d * span);
    return true;
}

CaseNode* SplitNode::FindCaseById(const QUuid& id)
{
    for (GraphNode* c : children)
        if (CaseNode* found = c->FindCaseById(id))
            return found;
    return nullptr;
}

std::vector<QUuid> SplitNode::GetOrderedCase() const
{
    std::vector<QUuid> ids;
    for (const GraphNode* c : children) {
        const auto part = c->GetOrderedCase();
        ids.insert(ids.end(), part.begin(), part.end());
    }
    return ids;
}

std::vector<QUuid> SplitNode::GetRightOrderedCase() const
{
    std::vector<QUuid> ids;
    auto append = [&ids](const GraphNode* c) {
        const auto part = c->GetRightOrderedCase();
        ids.insert(ids.end(), part.begin(), part.end());
    };
    // Rows are read from right to left while stacks keep their order. A row of A and B above C
    // gives B, A, C here and A, B, C from GetOrderedCase.
    if (splitType == HandleType::HORIZONTAL)
        std::for_each(children.rbegin(), children.rend(), append);
    else
        std::for_each(children.begin(), children.end(), append);
    return ids;
}

// Puts the children in this node's place when the parent splits the same way: a row of A, (B, C),
// D becomes A, B, C, D. The root and nodes whose parent runs the other way are left alone.
void SplitNode::Rebalance()
{
    if (!parent || parent->GetNodeType() != NodeType::SPLIT_NODE)
        return;
    auto* p = static_cast<SplitNode*>(parent);
    if (p->splitType != splitType)
        return;
    auto& siblings = p->children;
    auto it = std::find(siblings.begin(), siblings.end(), static_cast<GraphNode*>(this));
    if (it == siblings.end())
        return;
    for (GraphNode* c : children) {
        c->parent = p;
        // Only direct children get a new depth; deeper nodes keep a larger one, which CheckShape
        // accepts.
        c->depth = p->depth + 1;
    }
    // Erasing invalidates the old iterator, and the returned one marks the gap where the children
    // go, which keeps their order on the page.
    it = siblings.erase(it);
    siblings.insert(it, children.begin(), children.end());
    Delete();
}

} // namespace VEXO::Editor::Graph
