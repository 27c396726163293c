/*
 * Moves and interpolates corners and keeps each corner's link to its bars matched with the bar's
 * own list.
 */
#include "layout/disposition/Vertice.h"

#include "layout/graph/PageGraph.h"

#include <algorithm>

namespace VEXO::Editor::Disposition {

Vertice::~Vertice()
{
    // The bar lists corners by raw pointer, so a dying corner must remove itself. A bar that died
    // first has already cleared its QPointer.
    if (horizontal)
        horizontal->UnSubscribe(this);
    if (vertical)
        vertical->UnSubscribe(this);
}

Vertice* Vertice::Lerp(Vertice* v1, Vertice* v2, float percentage)
{
    const float t = std::clamp(percentage, 0.f, 1.f);
    const QVector3D a = v1->Position();
    return v1->Owner()->New<Vertice>(a + (v2->Position() - a) * t);
}

Vertice* Vertice::Avg(Vertice* v1, Vertice* v2)
{
    return v1->Owner()->New<Vertice>((v1->Position() + v2->Position()) / 2.f);
}

void Vertice::Avg(Vertice* v2)
{
    SetPosition((Position() + v2->Position()) / 2.f);
}

void Vertice::HandleDrag(const QVector3D& offset)
{
    SetPosition(Position() + offset);
}

void Vertice::Subscribe(Handle* handle, HandleType type)
{
    QPointer<Handle>& slot = type == HandleType::HORIZONTAL ? horizontal : vertical;
    // Leaving the old bar first keeps its drags from moving this corner. A null handle just
    // detaches.
    if (slot)
        slot->UnSubscribe(this);
    slot = handle;
    if (handle)
        handle->Subscribe(this);
}

} // namespace VEXO::Editor::Disposition
