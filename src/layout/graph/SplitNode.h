#pragma once

#include "layout/graph/GraphNode.h"

#include <QPointer>

namespace VEXO::Editor::Graph {

// An inner node: its children lie side by side (HORIZONTAL) or stacked (VERTICAL). Its
// geometry is that of its children; `face` is a frozen copy of the case it replaced.
class SplitNode : public GraphNode {
public:
    static constexpr const char* ClassName = "VEXO.Editor.Graph.SplitNode";

    int n = 0;                              // pieces asked for at construction; never updated
    std::vector<QPointer<Handle>> handles; // bars laid out for the children; not stored
    HandleType splitType = HandleType::VERTICAL;

    NodeType GetNodeType() const override { return NodeType::SPLIT_NODE; }
    void UpdateLeft(Vertice* V1, Vertice* V2, HandleType type, bool keepRatio) override;
    void UpdateRight(Vertice* V1, Vertice* V2, HandleType type, bool keepRatio) override;
    void Offset(const QVector3D& offset, HandleType type) override;
    void UpdateLeft(Handle* h) override;
    void UpdateRight(Handle* h) override;
    // Gives its bars back to the pool and empties its lists; the children are not touched.
    void Delete() override;
    int DrawLabel(int i, int k) override;
    void DrawHandles(const HandleSupplier& getHandle) override;
    void ClearHandles() override;
    bool InitLeftRatios(float leftRatio, float rightRatio, HandleType type) override;
    bool InitRightRatios(float leftRatio, float rightRatio, HandleType type) override;
    Vertice* GetTopRight() const override;
    Vertice* GetBottomRight() const override;
    Vertice* GetTopLeft() const override;
    Vertice* GetBottomLeft() const override;
    CaseNode* FindCaseById(const QUuid& id) override;
    std::vector<QUuid> GetOrderedCase() const override;
    std::vector<QUuid> GetRightOrderedCase() const override;
    void ReplaceTopLeft(Vertice* v) override;
    void ReplaceTopRight(Vertice* v) override;
    void ReplaceBottomLeft(Vertice* v) override;
    void ReplaceBottomRight(Vertice* v) override;
    void Rebalance() override;

    SplitNode() = default; // for the file reader; code makes nodes with PageGraph::New

    template <class A>
    void Describe(A& a)
    {
        a.Field("n", n);
        a.Field("splitType", splitType);
        GraphNode::Describe(a);
    }

private:
    friend class PageGraph;
    SplitNode(int n_, HandleType splitType_) : n(n_), splitType(splitType_) {}

    GraphNode* Corner(bool first) const;
    bool InitRatios(float leftRatio, float rightRatio, HandleType type, bool fromFar);
    void ReturnHandles();
    // True when every level of the subtree that would share ratios out along `type` has an extent.
    bool CanShareRatios(HandleType type) const;
};

} // namespace VEXO::Editor::Graph
