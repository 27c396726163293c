#pragma once

#include "core/serialization/BinaryPolymorphism.h"
#include "layout/graph/GraphNode.h"

namespace VEXO::Editor::Graph {

class SplitNode;

// A leaf: one case (panel) of the page with its own face.
class CaseNode : public GraphNode {
public:
    static constexpr const char* ClassName = "VEXO.Editor.Graph.CaseNode";

    QUuid caseId; // identity of the case; FrameData.nodeId repeats it

    // Splits into n cases side by side (SplitH) or stacked (SplitV). This leaf stays the first
    // of them and keeps its caseId; answers the n - 1 new leaves in order. n <= 1, or a leaf
    // outside a tree, logs why and changes nothing.
    std::vector<CaseNode*> SplitH(int n);
    std::vector<CaseNode*> SplitV(int n);
    // Whether an n-way split in that direction leaves every piece at least
    // PageGraph::MinCaseSize across; the graph itself splits without asking.
    bool CanSplit(int n, HandleType direction) const;
    SplitNode* InitSplitNode(int n, HandleType orientation);
    std::vector<CaseNode*> HandleSplit(SplitNode* splitNode, const std::vector<Face*>& faces);

    NodeType GetNodeType() const override { return NodeType::CASE_NODE; }
    void UpdateLeft(Vertice* V1, Vertice* V2, HandleType type, bool keepRatio) override;
    void UpdateRight(Vertice* V1, Vertice* V2, HandleType type, bool keepRatio) override;
    void Offset(const QVector3D& offset, HandleType type) override;
    void UpdateLeft(Handle* h) override;
    void UpdateRight(Handle* h) override;
    // Takes this case out of the tree; its neighbours take its area, except for a row of the
    // endless page. The last case of a page is never deleted.
    void Delete() override;
    int DrawLabel(int i, int k) override;
    bool InitLeftRatios(float leftRatio, float rightRatio, HandleType type) override;
    bool InitRightRatios(float leftRatio, float rightRatio, HandleType type) override;
    Vertice* GetTopRight() const override;
    Vertice* GetBottomRight() const override;
    Vertice* GetTopLeft() const override;
    Vertice* GetBottomLeft() const override;
    CaseNode* FindCaseById(const QUuid& id) override;
    std::vector<QUuid> GetOrderedCase() const override { return {caseId}; }
    std::vector<QUuid> GetRightOrderedCase() const override { return {caseId}; }
    void ReplaceTopLeft(Vertice* v) override;
    void ReplaceTopRight(Vertice* v) override;
    void ReplaceBottomLeft(Vertice* v) override;
    void ReplaceBottomRight(Vertice* v) override;

    CaseNode() : caseId(QUuid::createUuid()) {} // for the file reader; code uses PageGraph::New
    explicit CaseNode(Serialization::BinaryReading) {} // the reader sets caseId from the stream

    template <class A>
    void Describe(A& a)
    {
        a.Field("caseId", caseId);
        GraphNode::Describe(a);
    }

private:
    friend class PageGraph;
    explicit CaseNode(Face* f, GraphNode* parent_ = nullptr);

    std::vector<CaseNode*> Split(int n, HandleType direction);
    void SetX(bool rightEdge, float x);
    void SetY(bool bottomEdge, float y);
    void UpdateSide(Vertice* V1, Vertice* V2, HandleType type, bool keepRatio, bool farSide);
};

} // namespace VEXO::Editor::Graph
