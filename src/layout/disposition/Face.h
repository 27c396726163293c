#pragma once

#include "layout/disposition/Segment.h"

#include <QVector3D>

#include <vector>

namespace VEXO::Editor::Graph {
class PageGraph;
}

namespace VEXO::Editor::Disposition {

class Segment;
class Vertice;

// The quadrilateral of one case. In a case's face the ends of the four edges are shared:
// up.v1 = left.v1 (top-left), up.v2 = right.v1 (top-right), left.v2 = bottom.v1 (bottom-left),
// bottom.v2 = right.v2 (bottom-right).
class Face {
public:
    static constexpr const char* ClassName = "VEXO.Editor.Disposition.Face";

    using BinaryOwner = Graph::PageGraph;

    Segment* up = nullptr;     // top-left to top-right
    Segment* left = nullptr;   // top-left to bottom-left
    Segment* bottom = nullptr; // bottom-left to bottom-right
    Segment* right = nullptr;  // top-right to bottom-right
    int id = -1;

    Face() = default; // for the file reader; code makes faces with New
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    Segment* Up() const { return up; }
    void SetUp(Segment* s) { up = s; }
    Segment* Left() const { return left; }
    void SetLeft(Segment* s) { left = s; }
    Segment* Bottom() const { return bottom; }
    void SetBottom(Segment* s) { bottom = s; }
    Segment* Right() const { return right; }
    void SetRight(Segment* s) { right = s; }
    int Id() const { return id; }
    void SetId(int i) { id = i; }

    float Width() const;
    float Height() const;
    // Mean of the four corners.
    QVector3D Center() const;
    void Init() {}

    // A deep copy in f's graph sharing no corner with f or between its own edges (the frozen
    // face of a split node).
    static Face* Copy(const Face* f);
    // Cuts f into n equal faces side by side, left to right; the first is f itself.
    static std::vector<Face*> NSplitH(Face* f, int n);
    // Cuts f into n equal stacked faces, top to bottom; the first is f itself.
    static std::vector<Face*> NSplitV(Face* f, int n);

    Graph::PageGraph* Owner() const { return owner_; }

    template <class A>
    void Describe(A& a)
    {
        a.Field("up", up);
        a.Field("left", left);
        a.Field("bottom", bottom);
        a.Field("right", right);
        a.Field("id", id);
    }

private:
    friend class Graph::PageGraph;
    Face(Segment* up, Segment* left, Segment* bottom, Segment* right);

    Graph::PageGraph* owner_ = nullptr;
};

} // namespace VEXO::Editor::Disposition
