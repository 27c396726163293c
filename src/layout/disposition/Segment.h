#pragma once

#include "layout/disposition/Handle.h"
#include "layout/disposition/Vertice.h"

#include <QUuid>

#include <vector>

namespace VEXO::Editor::Graph {
class PageGraph;
}

namespace VEXO::Editor::Disposition {

class Vertice;

// An edge of a case from v1 to v2. Two cases never share a Segment, only its corners.
class Segment {
public:
    static constexpr const char* ClassName = "VEXO.Editor.Disposition.Segment";

    using BinaryOwner = Graph::PageGraph;

    QUuid v1Id; // ids of the ends when built from two corners; never kept up to date
    QUuid v2Id;
    Vertice* v1 = nullptr;
    Vertice* v2 = nullptr;

    Segment() = default; // for the file reader; code makes edges with New
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;

    Vertice* V1() const { return v1; }
    void SetV1(Vertice* v) { v1 = v; }
    Vertice* V2() const { return v2; }
    void SetV2(Vertice* v) { v2 = v; }
    // Distance between the ends; 0 when either is missing.
    float Length() const;
    void Subscribe(Handle* handle);
    void Init() {}

    // A copy of s in s's graph with two new corners at the positions of its ends.
    static Segment* Copy(const Segment* s);
    // Cuts s into n equal pieces, s itself being the first; consecutive pieces share their
    // common corner. n <= 1 logs a warning and answers s alone.
    static std::vector<Segment*> NSplit(Segment* s, int n);

    Graph::PageGraph* Owner() const { return owner_; }

    template <class A>
    void Describe(A& a)
    {
        a.Field("v1Id", v1Id);
        a.Field("v2Id", v2Id);
        a.Field("v1", v1);
        a.Field("v2", v2);
    }

private:
    friend class Graph::PageGraph;
    Segment(Vertice* v1, Vertice* v2);

    Graph::PageGraph* owner_ = nullptr;
};

} // namespace VEXO::Editor::Disposition
