/*
 * Measures the quadrilateral of a case and cuts it into columns or rows. A split keeps the given
 * face and its cut edges as the first piece and makes the others in the face's own graph. The
 * crossing edges are built on the corners Segment::NSplit creates, so neighbouring pieces meet in
 * the same corner objects and move together.
 */
#include "layout/disposition/Face.h"

#include "layout/disposition/Segment.h"
#include "layout/disposition/Vertice.h"
#include "layout/graph/PageGraph.h"

namespace VEXO::Editor::Disposition {

Face::Face(Segment* up_, Segment* left_, Segment* bottom_, Segment* right_)
    : up(up_), left(left_), bottom(bottom_), right(right_)
{
}

float Face::Width() const
{
    return up ? up->Length() : 0.f;
}

float Face::Height() const
{
    return left ? left->Length() : 0.f;
}

QVector3D Face::Center() const
{
    // The up and bottom edges hold all four corners between them, so left and right are not read.
    if (!up || !bottom || !up->v1 || !up->v2 || !bottom->v1 || !bottom->v2)
        return {};
    return (up->v1->Position() + up->v2->Position() + bottom->v1->Position() + bottom->v2->Position()) / 4.f;
}

Face* Face::Copy(const Face* f)
{
    Graph::PageGraph* graph = f->Owner();
    // Each edge is copied on its own, so four complete edges give eight separate corners.
    auto copyOf = [](const Segment* s) { return s ? Segment::Copy(s) : nullptr; };
    return graph->New<Face>(copyOf(f->up), copyOf(f->left), copyOf(f->bottom), copyOf(f->right));
}

std::vector<Face*> Face::NSplitH(Face* f, int n)
{
    const std::vector<Segment*> u = Segment::NSplit(f->up, n);
    const std::vector<Segment*> b = Segment::NSplit(f->bottom, n);
    if (n <= 1)
        return {f};
    Graph::PageGraph* graph = f->Owner();
    // Saved before f->right is replaced, because the last piece ends at the old edge. With n = 3,
    // f and the second face get new right edges and the third takes this one.
    Segment* oldRight = f->right;

    std::vector<Face*> result;
    result.reserve(n);
    f->right = graph->New<Segment>(u[0]->v2, b[0]->v2);
    result.push_back(f);
    for (int i = 1; i < n; ++i) {
        // Neighbours never share an edge, only its corners: u[i]->v1 is the same object as u[i -
        // 1]->v2.
        Segment* leftEdge = graph->New<Segment>(u[i]->v1, b[i]->v1);
        Segment* rightEdge = i == n - 1 ? oldRight : graph->New<Segment>(u[i]->v2, b[i]->v2);
        result.push_back(graph->New<Face>(u[i], leftEdge, b[i], rightEdge));
    }
    return result;
}

std::vector<Face*> Face::NSplitV(Face* f, int n)
{
    const std::vector<Segment*> l = Segment::NSplit(f->left, n);
    const std::vector<Segment*> r = Segment::NSplit(f->right, n);
    if (n <= 1)
        return {f};
    Graph::PageGraph* graph = f->Owner();
    // The lowest piece inherits this edge, as f itself now ends at the first cut.
    Segment* oldBottom = f->bottom;

    std::vector<Face*> result;
    result.reserve(n);
    f->bottom = graph->New<Segment>(l[0]->v2, r[0]->v2);
    result.push_back(f);
    for (int i = 1; i < n; ++i) {
        Segment* top = graph->New<Segment>(l[i]->v1, r[i]->v1);
        Segment* bottomEdge = i == n - 1 ? oldBottom : graph->New<Segment>(l[i]->v2, r[i]->v2);
        result.push_back(graph->New<Face>(top, l[i], bottomEdge, r[i]));
    }
    return result;
}

} // namespace VEXO::Editor::Disposition
