/*
 * Divides a leaf of the split tree into several, moves its edges and takes it out of the tree. A
 * split puts a new split node in the leaf's slot, then hangs the leaf and its new siblings under
 * it, and the order of these steps matters because later ones read the links and depths set
 * earlier. Resizing writes positions into the corner objects that the edges point at, so another
 * face holding the same corner moves along. The corner getters and replacers let a parent join
 * neighbours on common corners when a case goes.
 */
#include "layout/graph/CaseNode.h"

#include "core/Log.h"
#include "layout/disposition/Face.h"
#include "layout/disposition/Segment.h"
#include "layout/disposition/Vertice.h"
#include "layout/graph/PageGraph.h"
#include "layout/graph/SplitNode.h"

namespace VEXO::Editor::Graph {

// Delegates to the default constructor, so the leaf gets a fresh caseId. It is not added to the
// parent's children, and its depth and orientation are left for the caller to set, as HandleSplit
// does.
CaseNode::CaseNode(Face* f, GraphNode* parent_) : CaseNode()
{
    face = f;
    parent = parent_;
}

std::vector<CaseNode*> CaseNode::SplitH(int n)
{
    return Split(n, HandleType::HORIZONTAL);
}

std::vector<CaseNode*> CaseNode::SplitV(int n)
{
    return Split(n, HandleType::VERTICAL);
}

std::vector<CaseNode*> CaseNode::Split(int n, HandleType direction)
{
    if (n <= 1) {
        // A one-piece split would leave a split node holding only this case.
        Log::Warning(QStringLiteral("You cant split a segment in less than two."));
        return {};
    }
    // The node type check also guards the casts of parent to SplitNode below and in Delete.
    if (!parent || parent->GetNodeType() != NodeType::SPLIT_NODE || !face) {
        Log::Warning(QStringLiteral("Page graph: only a case of a page graph can be split."));
        return {};
    }
    // An endless page keeps the direction it grows in.
    if (depth == 1 && parent->children.size() == 1 && !(Owner() && Owner()->IsEndless())) {
        // A lone case says nothing yet about the page's direction, so the root is made vertical. A
        // vertical split can then dissolve into the root, while a horizontal one stays below it as
        // a row.
        auto* root = static_cast<SplitNode*>(parent);
        root->orientation = HandleType::VERTICAL;
        root->splitType = HandleType::VERTICAL;
    }
    // Made before the face is divided, because the split node keeps a copy of the whole, undivided
    // face.
    SplitNode* s = InitSplitNode(n, direction);
    const std::vector<Face*> pieces =
        direction == HandleType::HORIZONTAL ? Face::NSplitH(face, n) : Face::NSplitV(face, n);
    return HandleSplit(s, pieces);
}

bool CaseNode::CanSplit(int n, HandleType direction) const
{
    if (n < 1 || !face || !face->left || !face->right || !face->up || !face->bottom || !face->left->v1 ||
        !face->right->v1 || !face->up->v1 || !face->bottom->v1)
        return false;
    // Measured between the first ends of the opposite edges, as the case view measures.
    const bool across = direction == HandleType::HORIZONTAL;
    // Example: edges 300 apart and n = 3 give 100 for each piece, which is compared with
    // MinCaseSize.
    const QVector3D from = across ? face->left->v1->Position() : face->up->v1->Position();
    const QVector3D to = across ? face->right->v1->Position() : face->bottom->v1->Position();
    return (to - from).length() / float(n) >= PageGraph::MinCaseSize;
}

SplitNode* CaseNode::InitSplitNode(int n, HandleType orientation_)
{
    SplitNode* s = Owner()->New<SplitNode>(n, orientation_);
    // The new node takes over how this leaf lies beside its siblings. The direction of the split
    // itself is the constructor argument, which HandleSplit reads back as splitType.
    s->orientation = orientation;
    s->face = Face::Copy(face);
    s->label = label;
    return s;
}

std::vector<CaseNode*> CaseNode::HandleSplit(SplitNode* s, const std::vector<Face*>& faces)
{
    // Must come first: Replace looks for this leaf in the parent's children, copies its old
    // orientation to s and sets s->depth, which the lines below build on. A leaf at depth 2 leaves
    // s at depth 2 and moves to depth 3 itself.
    parent->Replace(this, s);
    s->children = {this};
    parent = s;
    depth = s->depth + 1;
    orientation = s->splitType;

    std::vector<CaseNode*> added;
    // Starts at 1 because this leaf stays the first piece and keeps its own face; three pieces
    // make two new leaves.
    for (std::size_t i = 1; i < faces.size(); ++i) {
        CaseNode* leaf = Owner()->New<CaseNode>(faces[i], s);
        leaf->depth = s->depth + 1;
        leaf->orientation = s->splitType;
        s->children.push_back(leaf);
        added.push_back(leaf);
    }
    // May dissolve s into a parent of the same direction, so the leaves' parent need not be s
    // afterwards.
    s->Rebalance();
    return added;
}

// The up and bottom edges run left to right, v1 to v2, and answer for all four corners. A missing
// face or edge gives null.
Vertice* CaseNode::GetTopLeft() const
{
    return face && face->up ? face->up->v1 : nullptr;
}

Vertice* CaseNode::GetTopRight() const
{
    return face && face->up ? face->up->v2 : nullptr;
}

Vertice* CaseNode::GetBottomLeft() const
{
    return face && face->bottom ? face->bottom->v1 : nullptr;
}

Vertice* CaseNode::GetBottomRight() const
{
    return face && face->bottom ? face->bottom->v2 : nullptr;
}

// A corner is the end of two edges, and left and right run top to bottom. Both edges must get the
// new vertex, or the outline would come apart at the next move. The face and its edges must exist,
// here and in the three methods below.
void CaseNode::ReplaceTopLeft(Vertice* v)
{
    face->up->v1 = v;
    face->left->v1 = v;
}

void CaseNode::ReplaceTopRight(Vertice* v)
{
    face->up->v2 = v;
    face->right->v1 = v;
}

void CaseNode::ReplaceBottomLeft(Vertice* v)
{
    face->bottom->v1 = v;
    face->left->v2 = v;
}

void CaseNode::ReplaceBottomRight(Vertice* v)
{
    face->bottom->v2 = v;
    face->right->v2 = v;
}

// Changes the position inside the two end vertices and keeps their y. The vertices themselves are
// not exchanged, so whatever shares them follows.
void CaseNode::SetX(bool rightEdge, float x)
{
    Disposition::Segment* edge = rightEdge ? face->right : face->left;
    for (Vertice* v : {edge->v1, edge->v2}) {
        QVector3D p = v->Position();
        p.setX(x);
        v->SetPosition(p);
    }
}

void CaseNode::SetY(bool bottomEdge, float y)
{
    Disposition::Segment* edge = bottomEdge ? face->bottom : face->up;
    for (Vertice* v : {edge->v1, edge->v2}) {
        QVector3D p = v->Position();
        p.setY(y);
        v->SetPosition(p);
    }
}

void CaseNode::UpdateLeft(Vertice* V1, Vertice* V2, HandleType type, bool keepRatio)
{
    UpdateSide(V1, V2, type, keepRatio, false);
}

void CaseNode::UpdateRight(Vertice* V1, Vertice* V2, HandleType type, bool keepRatio)
{
    UpdateSide(V1, V2, type, keepRatio, true);
}

// Moves the far edge when farSide, else the near one, to V1; with keepRatio both edges take
// their ratios between V2 and V1 instead.
void CaseNode::UpdateSide(Vertice* V1, Vertice* V2, HandleType type, bool keepRatio, bool farSide)
{
    // V2 is the fixed anchor and may be null as long as no ratios are used.
    if (!V1 || (keepRatio && !V2))
        return;
    // Copied before anything moves, since V1 or V2 may be a corner that the calls below
    // reposition.
    const QVector3D a = V1->Position();
    const QVector3D b = V2 ? V2->Position() : a;
    if (type == HandleType::HORIZONTAL) {
        // rRatio belongs to the edge on the moving side, lRatio to the one nearer the anchor. With
        // the anchor at 0, V1 at 200 and ratios 0.25 and 0.75, the far edge goes to 150 and the
        // near edge to 50.
        SetX(farSide, keepRatio ? b.x() + rRatio * (a.x() - b.x()) : a.x());
        if (keepRatio)
            SetX(!farSide, b.x() + lRatio * (a.x() - b.x()));
    } else {
        SetY(farSide, keepRatio ? b.y() + rRatio * (a.y() - b.y()) : a.y());
        if (keepRatio)
            SetY(!farSide, b.y() + lRatio * (a.y() - b.y()));
    }
}

void CaseNode::Offset(const QVector3D& offset, HandleType type)
{
    const QVector3D target = GetBottomRight()->Position() + offset;
    // The near edge may still hold a corner that the shift has not reached yet (a corner
    // inside the edge of the place before); it takes the moved corner's place first.
    if (type == HandleType::HORIZONTAL) {
        Vertice* tl = GetTopLeft();
        Vertice* bl = GetBottomLeft();
        // The top-left corner is the reference. With it at x = 100 and the bottom-left at 140, the
        // latter goes to 100 and keeps its y, so the near edge is straight again.
        if (tl->Position().x() != bl->Position().x()) {
            QVector3D p = bl->Position();
            p.setX(tl->Position().x());
            bl->SetPosition(p);
        }
        // Just the coordinate along type is used; the rest of offset has no effect.
        SetX(true, target.x());
    } else {
        Vertice* tl = GetTopLeft();
        Vertice* tr = GetTopRight();
        if (tl->Position().y() != tr->Position().y()) {
            QVector3D p = tr->Position();
            p.setY(tl->Position().y());
            tr->SetPosition(p);
        }
        SetY(true, target.y());
    }
}

void CaseNode::UpdateLeft(Handle* h)
{
    // The handle's type names the axis along which the edge moves: HORIZONTAL picks the left edge,
    // otherwise the top one. A null handle attaches nothing.
    if (!h)
        return;
    (h->type == HandleType::HORIZONTAL ? face->left : face->up)->Subscribe(h);
}

void CaseNode::UpdateRight(Handle* h)
{
    if (!h)
        return;
    (h->type == HandleType::HORIZONTAL ? face->right : face->bottom)->Subscribe(h);
}

void CaseNode::Delete()
{
    if (parent) {
        // Returning here leaves the parent link intact, so the case stays a full member of the
        // tree.
        if (!parent->parent && parent->children.size() == 1) {
            Log::Warning(QStringLiteral("Page graph: the last case of a page cannot be deleted."));
            return;
        }
        // A row (or column) of the endless page: the later ones close up instead of merging.
        const bool endlessRow = Owner() && Owner()->IsEndless() && depth == 1 && !parent->parent &&
                                orientation == static_cast<SplitNode*>(parent)->splitType;
        // The parent link is cleared after this call, because the endless page's shift goes
        // through NotifyOffset, which finds the later siblings by way of node->parent.
        parent->Remove(this, !endlessRow);
        parent = nullptr;
    }
    children.clear();
}

int CaseNode::DrawLabel(int i, int k)
{
    // With k = 2, i = 0 and a horizontal leaf the text starts "H :2-1" and the answer is 1, the
    // running number for the next leaf. The parent's label is copied in, so it has to be up to
    // date first.
    label = (orientation == HandleType::HORIZONTAL ? QStringLiteral("H :") : QStringLiteral("V :")) +
            QString::number(k) + QStringLiteral("-") + QString::number(i + 1) + QStringLiteral(" Parent : ") +
            (parent ? parent->label : QString());
    return i + 1;
}

bool CaseNode::InitLeftRatios(float leftRatio, float rightRatio, HandleType type)
{
    // A leaf has no children to share an extent among, so it stores the ratios as given, whatever
    // the type, and cannot fail. UpdateSide reads them later.
    lRatio = leftRatio;
    rRatio = rightRatio;
    return true;
}

bool CaseNode::InitRightRatios(float leftRatio, float rightRatio, HandleType type)
{
    lRatio = leftRatio;
    rRatio = rightRatio;
    return true;
}

CaseNode* CaseNode::FindCaseById(const QUuid& id)
{
    return caseId == id ? this : nullptr;
}

} // namespace VEXO::Editor::Graph
