#pragma once

#include "layout/disposition/Face.h"
#include "layout/disposition/Handle.h"

#include <QString>
#include <QUuid>
#include <QVector3D>

#include <tuple>
#include <vector>

namespace VEXO::Editor::Disposition {
class Face;
class Vertice;
} // namespace VEXO::Editor::Disposition

namespace VEXO::Editor::Graph {

// The geometry classes live with the bars; the graph code names them here too.
using Disposition::Face;
using Disposition::Handle;
using Disposition::HandleSupplier;
using Disposition::Vertice;
using HandleType = Disposition::Handle::HandleType;

class CaseNode;
class PageGraph;
class SplitNode;

// A node of a page's split tree. Every node, face, edge and corner belongs to one PageGraph,
// which keeps them alive until the graph itself goes; links between them (children, parent,
// edges, corners) are non-owning. A node taken out of the tree (a dissolved split node, a
// deleted case) therefore stays valid for whoever still holds it.
//
// The fields are stored in page files under these names and in this order.
class GraphNode {
public:
    enum class NodeType { SPLIT_NODE = 0, CASE_NODE = 1 };

    static constexpr const char* ClassName = "VEXO.Editor.Graph.GraphNode";
    using BinaryOwner = PageGraph;
    using BinaryDerived = std::tuple<SplitNode, CaseNode>;

    HandleType orientation = HandleType::HORIZONTAL; // direction in which it lies beside its siblings
    Face* face = nullptr;                            // a leaf's geometry; a frozen copy for a split node
    std::vector<GraphNode*> children;                // left to right (HORIZONTAL) or top to bottom (VERTICAL)
    QString label = QStringLiteral("");              // debug text, rewritten by DrawLabel
    int depth = 0;
    GraphNode* parent = nullptr;
    float lRatio = 0; // working ratios of a proportional resize
    float rRatio = 1;

    virtual ~GraphNode() = default;
    GraphNode(const GraphNode&) = delete;
    GraphNode& operator=(const GraphNode&) = delete;

    virtual NodeType GetNodeType() const = 0;
    // Moves the near (left or top) edge to V1; with keepRatio both edges are placed from the
    // ratios between the fixed anchor V2 and the moving side V1.
    virtual void UpdateLeft(Vertice* V1, Vertice* V2, HandleType type, bool keepRatio) = 0;
    // Moves the far (right or bottom) edge likewise.
    virtual void UpdateRight(Vertice* V1, Vertice* V2, HandleType type, bool keepRatio) = 0;
    // Shifts the far edge by offset.
    virtual void Offset(const QVector3D& offset, HandleType type) = 0;
    // Attach the corners of the near / far edge to a bar.
    virtual void UpdateLeft(Handle* h) = 0;
    virtual void UpdateRight(Handle* h) = 0;
    virtual void Delete() = 0;
    virtual int DrawLabel(int i, int k) = 0;
    // Lays out one bar per split line below this node, taking bars from getHandle.
    virtual void DrawHandles(const HandleSupplier& getHandle) {}
    virtual void ClearHandles() {}
    // Store the ratios for a proportional resize. Answer false, logging why and changing
    // nothing, when the subtree has no extent to share out (the ratios would be undefined).
    virtual bool InitLeftRatios(float leftRatio, float rightRatio, HandleType type) = 0;
    virtual bool InitRightRatios(float leftRatio, float rightRatio, HandleType type) = 0;
    // Corner queries answer null (and log) on a split node without children.
    virtual Vertice* GetTopRight() const = 0;
    virtual Vertice* GetBottomRight() const = 0;
    virtual Vertice* GetTopLeft() const = 0;
    virtual Vertice* GetBottomLeft() const = 0;
    virtual CaseNode* FindCaseById(const QUuid& id) = 0;
    // Left-to-right, top-to-bottom reading.
    virtual std::vector<QUuid> GetOrderedCase() const = 0;
    // Right-to-left reading of each row, rows still top to bottom.
    virtual std::vector<QUuid> GetRightOrderedCase() const = 0;
    virtual void ReplaceTopLeft(Vertice* v) = 0;
    virtual void ReplaceTopRight(Vertice* v) = 0;
    virtual void ReplaceBottomLeft(Vertice* v) = 0;
    virtual void ReplaceBottomRight(Vertice* v) = 0;
    // A split node dissolves into a parent of the same direction (it then leaves the tree).
    virtual void Rebalance() {}

    float LRatio() const { return lRatio; }
    void SetLRatio(float r) { lRatio = r; }
    float RRatio() const { return rRatio; }
    void SetRRatio(float r) { rRatio = r; }

    // The smallest extent along `type` (width for HORIZONTAL, height for VERTICAL) of the
    // cases below this node: a proportional resize of the node scales them all alike.
    float SmallestCase(HandleType type) const;

    void Replace(GraphNode* oldItem, GraphNode* newItem);
    void SetParent(GraphNode* p);
    // Offset on every later sibling: shifts them rigidly along a column of stacked nodes.
    void NotifyOffset(const QVector3D& offset, HandleType orientation);
    // Removes a child and lets its neighbours take its area (merge), or, on the endless page,
    // moves the later rows up by its height.
    void Remove(GraphNode* node, bool merge);

    PageGraph* Owner() const { return owner_; }

    // The fields every node stores; a subclass lists its own first, then these.
    template <class A>
    void Describe(A& a)
    {
        a.Field("orientation", orientation);
        a.Field("face", face);
        a.Field("children", children);
        a.Field("label", label);
        a.Field("depth", depth);
        a.Field("parent", parent);
        a.Field("lRatio", lRatio);
        a.Field("rRatio", rRatio);
    }

protected:
    GraphNode() = default;

private:
    friend class PageGraph;
    PageGraph* owner_ = nullptr;
};

} // namespace VEXO::Editor::Graph
