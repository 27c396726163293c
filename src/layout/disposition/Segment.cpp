/*
 * Measures, copies and cuts case edges, and attaches both ends of an edge to a divider bar. New
 * corners and edges are made in the graph that owns the source edge.
 */
#include "layout/disposition/Segment.h"

#include "core/Log.h"
#include "layout/disposition/Vertice.h"
#include "layout/graph/PageGraph.h"

namespace VEXO::Editor::Disposition {

Segment::Segment(Vertice* v1_, Vertice* v2_) : v1Id(v1_ ? v1_->id : QUuid()), v2Id(v2_ ? v2_->id : QUuid()), v1(v1_), v2(v2_) {}

float Segment::Length() const
{
    if (!v1 || !v2)
        return 0;
    return (v2->Position() - v1->Position()).length();
}

void Segment::Subscribe(Handle* handle)
{
    if (!handle)
        return;
    // The bar's type picks the slot in each corner, so it must be set before this call.
    if (v1)
        v1->Subscribe(handle, handle->type);
    if (v2)
        v2->Subscribe(handle, handle->type);
}

Segment* Segment::Copy(const Segment* s)
{
    Graph::PageGraph* graph = s->Owner();
    // Built without corners, so the constructor records no end ids; a missing end stays null in
    // the copy.
    Segment* copy = graph->New<Segment>();
    if (s->v1)
        copy->v1 = graph->New<Vertice>(s->v1->Position());
    if (s->v2)
        copy->v2 = graph->New<Vertice>(s->v2->Position());
    return copy;
}

std::vector<Segment*> Segment::NSplit(Segment* s, int n)
{
    if (n <= 1) {
        Log::Warning(QStringLiteral("You cant split a segment in less than two."));
        return {s};
    }
    Graph::PageGraph* graph = s->Owner();
    std::vector<Vertice*> points;
    points.reserve(n + 1);
    points.push_back(s->v1);
    // With n = 4 the new corners lie at 0.25, 0.5 and 0.75, giving five points for four pieces.
    // Both ends of s must exist, since Lerp reads them.
    for (int k = 1; k < n; ++k)
        points.push_back(Vertice::Lerp(s->v1, s->v2, float(k) / float(n)));
    // The old end has to be stored before s->v2 is moved to the first cut.
    points.push_back(s->v2);

    std::vector<Segment*> pieces;
    pieces.reserve(n);
    s->v2 = points[1]; // s stays the first piece; its recorded ids are left as they were
    pieces.push_back(s);
    for (int k = 1; k < n; ++k)
        pieces.push_back(graph->New<Segment>(points[k], points[k + 1]));
    return pieces;
}

} // namespace VEXO::Editor::Disposition
