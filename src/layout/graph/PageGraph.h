#pragma once

#include "core/Result.h"
#include "core/records/Dictionary.h"
#include "layout/disposition/Face.h"
#include "layout/disposition/Segment.h"
#include "layout/disposition/Vertice.h"
#include "layout/graph/CaseNode.h"
#include "layout/graph/GraphNode.h"
#include "layout/graph/SplitNode.h"

#include <QVector2D>

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace VEXO::Serialization {
class BinaryReadArchive;
class BinaryWriteArchive;
} // namespace VEXO::Serialization

namespace VEXO::Editor::Graph {

// The split tree of one page. It owns every node, face, edge and corner made for it (through
// New); they live as long as the graph, so operations that take a node out of the tree
// (Rebalance, Delete, Remove) never leave a dangling link. Undo and page reloads replace the
// whole graph, which is when detached objects go.
class PageGraph {
public:
    static constexpr const char* ClassName = "VEXO.Editor.Graph.PageGraph";

    GraphNode* root = nullptr;                                          // always a SplitNode
    std::optional<Serialization::Dictionary<QUuid, Vertice*>> vertices; // never filled; stored as null

    PageGraph() = default;
    ~PageGraph();
    PageGraph(const PageGraph&) = delete;
    PageGraph& operator=(const PageGraph&) = delete;

    // Makes an object owned by this graph.
    template <class T, class... Args>
    T* New(Args&&... args)
    {
        std::unique_ptr<T> object(new T(std::forward<Args>(args)...));
        T* raw = object.get();
        Adopt(std::move(object));
        return raw;
    }

    // Takes an object read from a file.
    template <class T>
    void Adopt(std::unique_ptr<T> object)
    {
        object->owner_ = this;
        if constexpr (std::is_base_of_v<GraphNode, T>)
            nodes_.push_back(std::move(object));
        else if constexpr (std::is_same_v<T, Face>)
            faces_.push_back(std::move(object));
        else if constexpr (std::is_same_v<T, Disposition::Segment>)
            segments_.push_back(std::move(object));
        else
            corners_.push_back(std::move(object));
    }

    // A new root holding only `graph` (the first case of a page).
    void Init(GraphNode* graph);
    // The first leaf of a new page of size (w, h), its top edge centred on offset:
    // TL = offset + (-w/2, 0), BR = offset + (w/2, -h). Not yet placed; pass it to Init.
    CaseNode* CreateFullSizeCase(QVector2D size, QVector3D offset = {});
    // Appends a node to the root's children (the endless page). Refused on an empty root.
    bool Insert(CaseNode* node);
    // Appends one case to the endless page: below the root's bottom edge, caseSize.y high,
    // for a VERTICAL root; right of its right edge, caseSize.x wide, for a HORIZONTAL root.
    // The new case takes the root's outer corners as its own. Null on an empty root.
    CaseNode* InsertNew(QVector2D caseSize);
    CaseNode* FindCaseById(const QUuid& caseId) const;
    std::vector<QUuid> GetOrderedCase() const;
    std::vector<QUuid> GetRightOrderedCase() const;
    void Delete();

    // The endless page of the infinite-scroll format: rows are deleted without merging and the
    // root gets endless bars. Set by whoever opens the page; not stored.
    void SetEndless(bool endless) { endless_ = endless; }
    bool IsEndless() const { return endless_; }

    // Checks the shape every operation relies on: a tree under a split-node root, parent links
    // and depths that agree with it, bounded nesting, complete axis-aligned faces with their
    // corners shared inside each face and between consecutive siblings, no edge shared by two
    // cases, finite coordinates. Used on every graph read from a file and before writing one.
    // Corners compare within `tolerance` plus a millionth of their coordinates.
    Result CheckShape(float tolerance = 0.01f) const;

    // A graph that fails CheckShape is neither written nor accepted from a file.
    template <class A>
    void Describe(A& a)
    {
        if (!BeforeWrite(a))
            return;
        a.Field("root", root);
        a.Field("vertices", vertices);
        AfterRead(a);
    }

    // Lets PageData.graph reach the page file. Runs once when the library loads; call it before
    // the first page is read or written where that cannot be relied on. Idempotent.
    static bool RegisterBinaryMapping();

    // The smallest extent, in graph units, that a split or a divider drag leaves a case with.
    static constexpr float MinCaseSize = 40;

    static constexpr int MaxNesting = 64;
    static constexpr std::size_t MaxNodes = 100000;

    std::size_t OwnedObjectCount() const
    {
        return nodes_.size() + faces_.size() + segments_.size() + corners_.size();
    }

private:
    bool BeforeWrite(Serialization::BinaryWriteArchive& a) const;
    void AfterRead(Serialization::BinaryReadArchive& a) const;
    template <class A>
    bool BeforeWrite(A&) const
    {
        return true;
    }
    template <class A>
    void AfterRead(A&) const
    {
    }

    bool endless_ = false;
    // Destroyed nodes first, corners last, so nothing refers to a freed corner while it goes.
    std::vector<std::unique_ptr<Vertice>> corners_;
    std::vector<std::unique_ptr<Disposition::Segment>> segments_;
    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<std::unique_ptr<GraphNode>> nodes_;
};

} // namespace VEXO::Editor::Graph
