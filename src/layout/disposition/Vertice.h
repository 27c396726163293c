#pragma once

#include "core/records/Vector3Data.h"
#include "core/serialization/BinaryPolymorphism.h"
#include "layout/disposition/Handle.h"

#include <QPointer>
#include <QUuid>
#include <QVector3D>

#include <memory>

namespace VEXO::Editor::Graph {
class PageGraph;
}

namespace VEXO::Editor::Disposition {

// A corner point of the case geometry, in graph units (page pixels at zoom 1, x right, y up,
// page top at y = 0). Neighbouring cases hold the very same corner objects, so moving one
// moves every edge that ends there. Owned by its PageGraph; made through PageGraph::New.
class Vertice {
public:
    static constexpr const char* ClassName = "VEXO.Editor.Disposition.Vertice";
    using HandleType = Handle::HandleType;

    using BinaryOwner = Graph::PageGraph;

    std::shared_ptr<Serialization::Vector3Data> position; // replaced, never changed in place
    QUuid id;
    QPointer<Handle> vertical;           // transient: the horizontal bar (type VERTICAL) last attached
    QPointer<Handle> horizontal;         // transient: the vertical bar (type HORIZONTAL) last attached

    // For the file reader, which hands the corner to its graph; code makes corners with New.
    Vertice() : id(QUuid::createUuid()) {}
    // For the reader, which sets the id from the stream: making one up first costs more than
    // the rest of the corner's read.
    explicit Vertice(Serialization::BinaryReading) {}
    ~Vertice();
    Vertice(const Vertice&) = delete;
    Vertice& operator=(const Vertice&) = delete;

    QVector3D Position() const { return position ? position->AsVector3() : QVector3D(); }
    void SetPosition(const QVector3D& p)
    {
        position = std::make_shared<Serialization::Vector3Data>(p.x(), p.y(), p.z());
    }
    Handle* Horizontal() const { return horizontal; }
    void SetHorizontal(Handle* h) { horizontal = h; }
    Handle* Vertical() const { return vertical; }
    void SetVertical(Handle* h) { vertical = h; }

    // A new corner of v1's graph at v1 + (v2 - v1) * percentage, percentage clamped to [0, 1].
    static Vertice* Lerp(Vertice* v1, Vertice* v2, float percentage);
    // A new corner of v1's graph at the midpoint of both.
    static Vertice* Avg(Vertice* v1, Vertice* v2);
    // Moves this corner to the midpoint of itself and v2.
    void Avg(Vertice* v2);
    void HandleDrag(const QVector3D& offset);
    void Subscribe(Handle* handle, HandleType type);

    Graph::PageGraph* Owner() const { return owner_; }

    template <class A>
    void Describe(A& a)
    {
        a.Field("position", position);
        a.Field("id", id);
    }

private:
    friend class Graph::PageGraph;
    explicit Vertice(const QVector3D& pos) : Vertice() { SetPosition(pos); }
    Vertice(const QVector3D& pos, const QUuid& id_) : id(id_) { SetPosition(pos); }

    Graph::PageGraph* owner_ = nullptr;
};

} // namespace VEXO::Editor::Disposition
