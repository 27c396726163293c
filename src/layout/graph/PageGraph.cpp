/*
 * Builds, extends and checks the split tree of a page, whose leaves are rectangles that share
 * corner objects with their neighbours. A new page goes through CreateFullSizeCase and then Init.
 * After that, InsertNew builds a case on the root's outer corners and hands it to Insert, which
 * links it in. CheckShape walks the whole tree, and BeforeWrite and AfterRead call it so that a
 * malformed graph is reported to the archive in both directions.
 */
#include "layout/graph/PageGraph.h"

#include "core/Log.h"
#include "core/serialization/BinaryCodec.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VEXO::Editor::Graph {

PageGraph::~PageGraph() = default;

bool PageGraph::RegisterBinaryMapping()
{
    // The function-local static registers on the first call and keeps the result, so a call from
    // another static initialiser may come before the one for kRegisteredAtLoad.
    static const bool registered = Serialization::BinaryClassRegistry::Register<PageGraph>();
    return registered;
}

namespace {
const bool kRegisteredAtLoad = PageGraph::RegisterBinaryMapping();
}

// Describe picks this overload for a write archive and the empty template for others. It runs
// ahead of the first field, so the check comes before anything of the graph is written.
bool PageGraph::BeforeWrite(Serialization::BinaryWriteArchive& a) const
{
    const Result shape = CheckShape();
    if (!shape)
        return a.Fail(QStringLiteral("malformed page graph: %1").arg(shape.detail));
    return true;
}

void PageGraph::AfterRead(Serialization::BinaryReadArchive& a) const
{
    // A failed read may have left the tree half built, so it is not walked and the earlier failure
    // stands.
    if (a.Failed())
        return;
    if (const Result shape = CheckShape(); !shape)
        a.Fail(QStringLiteral("malformed page graph: %1").arg(shape.detail));
}

// The new root keeps the default VERTICAL split type, so InsertNew stacks cases downwards unless
// that is changed. An earlier root stays owned by the graph but is no longer reached from it.
void PageGraph::Init(GraphNode* graph)
{
    auto* r = New<SplitNode>();
    r->label = QStringLiteral("root");
    r->depth = 0;
    r->children = {graph};
    root = r;
    if (graph) {
        graph->parent = r;
        graph->depth = 1;
        graph->label = QStringLiteral("1-1");
    }
}

CaseNode* PageGraph::CreateFullSizeCase(QVector2D size, QVector3D offset)
{
    // Y falls towards the bottom of the page, so the lower corners subtract h. A size of (800,
    // 600) with a zero offset gives TL (-400, 0), TR (400, 0), BL (-400, -600) and BR (400, -600).
    const float w = size.x();
    const float h = size.y();
    Vertice* tl = New<Vertice>(offset + QVector3D(-w / 2, 0, 0));
    Vertice* tr = New<Vertice>(offset + QVector3D(w / 2, 0, 0));
    Vertice* bl = New<Vertice>(offset + QVector3D(-w / 2, -h, 0));
    Vertice* br = New<Vertice>(offset + QVector3D(w / 2, -h, 0));
    // Each edge runs left to right or top to bottom. CheckShape compares the ends by pointer, so
    // swapping the two ends of an edge would make it refuse the face.
    Face* face = New<Face>(New<Disposition::Segment>(tl, tr), New<Disposition::Segment>(tl, bl),
                           New<Disposition::Segment>(bl, br), New<Disposition::Segment>(tr, br));
    return New<CaseNode>(face);
}

// Only links the node and moves nothing. The node must already share two corner objects with the
// root's last child, as InsertNew arranges, or CheckShape refuses the graph.
bool PageGraph::Insert(CaseNode* node)
{
    if (!root || root->children.empty() || !node) {
        Log::Error(QStringLiteral("Page graph: a case cannot be appended to an empty page."));
        return false;
    }
    root->children.push_back(node);
    node->parent = root;
    node->orientation = static_cast<SplitNode*>(root)->splitType;
    node->depth = root->depth + 1;
    return true;
}

CaseNode* PageGraph::InsertNew(QVector2D caseSize)
{
    // Tested here as well as in Insert, because a split node without children has no corners to
    // build on.
    if (!root || root->children.empty()) {
        Log::Error(QStringLiteral("Page graph: a case cannot be appended to an empty page."));
        return nullptr;
    }
    const bool sideways = static_cast<SplitNode*>(root)->splitType == HandleType::HORIZONTAL;
    Face* face = nullptr;
    if (sideways) {
        // The outer corners have to be read before Insert, since afterwards the root's right side
        // is that of the new case.
        Vertice* tr = root->GetTopRight();
        Vertice* br = root->GetBottomRight();
        const QVector3D step(caseSize.x(), 0, 0);
        Vertice* ntr = New<Vertice>(tr->Position() + step);
        Vertice* nbr = New<Vertice>(br->Position() + step);
        // The edge on the shared side is a new Segment over the existing corners: neighbours must
        // share corners, but CheckShape refuses an edge held by two cases.
        face = New<Face>(New<Disposition::Segment>(tr, ntr), New<Disposition::Segment>(tr, br),
                         New<Disposition::Segment>(br, nbr), New<Disposition::Segment>(ntr, nbr));
    } else {
        Vertice* bl = root->GetBottomLeft();
        Vertice* br = root->GetBottomRight();
        // Only the height counts here, as the width follows from the root's corners. With the
        // bottom edge at y = -600 and a height of 200, the new corners lie at y = -800.
        const QVector3D step(0, -caseSize.y(), 0);
        Vertice* nbl = New<Vertice>(bl->Position() + step);
        Vertice* nbr = New<Vertice>(br->Position() + step);
        face = New<Face>(New<Disposition::Segment>(bl, br), New<Disposition::Segment>(bl, nbl),
                         New<Disposition::Segment>(nbl, nbr), New<Disposition::Segment>(br, nbr));
    }
    CaseNode* leaf = New<CaseNode>(face);
    Insert(leaf);
    Handle::DispatchRedraw();
    return leaf;
}

CaseNode* PageGraph::FindCaseById(const QUuid& caseId) const
{
    return root ? root->FindCaseById(caseId) : nullptr;
}

std::vector<QUuid> PageGraph::GetOrderedCase() const
{
    return root ? root->GetOrderedCase() : std::vector<QUuid>{};
}

std::vector<QUuid> PageGraph::GetRightOrderedCase() const
{
    return root ? root->GetRightOrderedCase() : std::vector<QUuid>{};
}

// The root itself stays set but loses its children, so Insert and InsertNew refuse until Init
// makes a new root.
void PageGraph::Delete()
{
    if (root)
        root->Delete();
    vertices.reset();
}

namespace {

bool Finite(const Vertice* v)
{
    if (!v->position)
        return false;
    const QVector3D p = v->Position();
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z());
}

// Corners far from the origin carry float rounding proportional to their coordinates (a page
// 100,000 units long), so the tolerance grows with them: a few units in the last place.
constexpr float kRelativeTolerance = 1e-6f;

// With the default of 0.01, coordinates near 800 may differ by about 0.0108 and coordinates near
// 100,000 by about 0.11.
float Tolerance(float a, float b, float tolerance)
{
    return tolerance + kRelativeTolerance * std::max(std::fabs(a), std::fabs(b));
}

bool Near(float a, float b, float tolerance)
{
    return std::fabs(a - b) <= Tolerance(a, b, tolerance);
}

// The addresses a walk has met: a flat table with linear probing, as every page load checks its
// graph and a tree node for each address cost more than the check.
class AddressSet {
public:
    std::size_t size() const { return used_; }
    // False when `p` was already in the set.
    bool insert(const void* p)
    {
        // Keeps the table at most half full, so Probe can count on a free cell to stop at. The
        // first insert makes 64 cells and the 33rd address doubles them. Growing must come before
        // probing, because it replaces the cells the reference points into.
        if (2 * (used_ + 1) > cells_.size())
            Grow();
        const void*& cell = Probe(cells_, p);
        if (cell)
            return false;
        cell = p;
        ++used_;
        return true;
    }

private:
    // Returns the cell holding `p`, or the free cell where it belongs. The mask stands in for a
    // modulo because table sizes are powers of two; an empty table must not be probed.
    static const void*& Probe(std::vector<const void*>& cells, const void* p)
    {
        const std::size_t mask = cells.size() - 1;
        for (std::size_t i = std::size_t((quintptr(p) >> 3) * 0x9e3779b97f4a7c15ull >> 16) & mask;; i = (i + 1) & mask)
            if (!cells[i] || cells[i] == p)
                return cells[i];
    }
    void Grow()
    {
        std::vector<const void*> bigger(std::max<std::size_t>(64, 2 * cells_.size()), nullptr);
        // Addresses are placed afresh, because the cell of each depends on the table size.
        for (const void* p : cells_)
            if (p)
                Probe(bigger, p) = p;
        cells_.swap(bigger);
    }

    std::vector<const void*> cells_;
    std::size_t used_ = 0;
};

} // namespace

Result PageGraph::CheckShape(float tolerance) const
{
    auto fail = [](const QString& why) { return Result::Fail(QStringLiteral("ER_file_unreadable"), why); };
    if (!root || root->GetNodeType() != GraphNode::NodeType::SPLIT_NODE)
        return fail(QStringLiteral("page graph without a split-node root"));
    if (root->parent || root->depth != 0)
        return fail(QStringLiteral("page graph root with a parent or a depth"));

    // Nodes and edges have separate sets, so that seen.size() counts nodes alone for the MaxNodes
    // limit.
    AddressSet seen, edges;
    QString error;

    // The lambda takes itself as an argument in order to recurse. The first problem ends the walk:
    // its text goes into `error` and the comma expression yields false.
    const auto visit = [&](const auto& visit, const GraphNode* node, int level) -> bool {
        if (!node)
            return error = QStringLiteral("missing node"), false;
        // Tested before going deeper, which bounds the recursion on a damaged file. Level 64 still
        // passes and level 65 does not; the 100,001st node is refused.
        if (level > MaxNesting || seen.size() >= MaxNodes)
            return error = QStringLiteral("page graph too deep or too large"), false;
        if (!seen.insert(node))
            return error = QStringLiteral("node held twice"), false;
        // Depths of nodes moved up the tree may lag behind (they stay larger), never smaller.
        if (node->depth < level || node->depth > 4096)
            return error = QStringLiteral("node depth does not match the tree"), false;
        if (node->orientation != HandleType::VERTICAL && node->orientation != HandleType::HORIZONTAL)
            return error = QStringLiteral("unknown orientation"), false;

        if (node->GetNodeType() == GraphNode::NodeType::CASE_NODE) {
            if (!node->children.empty())
                return error = QStringLiteral("case with children"), false;
            const Face* f = node->face;
            if (!f || !f->up || !f->left || !f->bottom || !f->right)
                return error = QStringLiteral("case with an incomplete face"), false;
            for (const Disposition::Segment* s : {f->up, f->left, f->bottom, f->right}) {
                if (!s->v1 || !s->v2 || !Finite(s->v1) || !Finite(s->v2))
                    return error = QStringLiteral("edge with a missing or non-finite corner"), false;
                if (!edges.insert(s))
                    return error = QStringLiteral("edge held twice"), false;
            }
            // Compares corner objects, not positions: edges that meet must hold the same Vertice,
            // so that moving it moves both.
            if (f->up->v1 != f->left->v1 || f->up->v2 != f->right->v1 || f->left->v2 != f->bottom->v1 ||
                f->bottom->v2 != f->right->v2)
                return error = QStringLiteral("face corners not shared"), false;
            const QVector3D tl = f->up->v1->Position(), tr = f->up->v2->Position();
            const QVector3D bl = f->bottom->v1->Position(), br = f->bottom->v2->Position();
            if (!Near(tl.y(), tr.y(), tolerance) || !Near(bl.y(), br.y(), tolerance) ||
                !Near(tl.x(), bl.x(), tolerance) || !Near(tr.x(), br.x(), tolerance))
                return error = QStringLiteral("face not axis-aligned"), false;
            // A case of zero width or height passes; the sides may even cross by as much as the
            // tolerance.
            if (tr.x() < tl.x() - Tolerance(tl.x(), tr.x(), tolerance) ||
                bl.y() > tl.y() + Tolerance(tl.y(), bl.y(), tolerance))
                return error = QStringLiteral("face turned inside out"), false;
            return true;
        }

        const auto* split = static_cast<const SplitNode*>(node);
        if (split->splitType != HandleType::VERTICAL && split->splitType != HandleType::HORIZONTAL)
            return error = QStringLiteral("unknown split type"), false;
        if (node->children.empty())
            return error = QStringLiteral("split node without children"), false;
        for (const GraphNode* c : node->children) {
            if (!c || c->parent != node)
                return error = QStringLiteral("parent link does not match the tree"), false;
            if (!visit(visit, c, level + 1))
                return false;
        }
        const bool h = split->splitType == HandleType::HORIZONTAL;
        // Runs after the children have passed, so the corner getters meet only filled splits and
        // complete faces. Two separate corners at the same position still fail, since the pointers
        // are compared.
        for (std::size_t i = 0; i + 1 < node->children.size(); ++i) {
            const GraphNode* a = node->children[i];
            const GraphNode* b = node->children[i + 1];
            const bool shared = h ? a->GetTopRight() == b->GetTopLeft() && a->GetBottomRight() == b->GetBottomLeft()
                                  : a->GetBottomLeft() == b->GetTopLeft() && a->GetBottomRight() == b->GetTopRight();
            if (!shared)
                return error = QStringLiteral("neighbouring cases do not share their corners"), false;
        }
        return true;
    };
    if (!visit(visit, root, 0))
        return fail(error);
    return Result::Ok();
}

} // namespace VEXO::Editor::Graph
