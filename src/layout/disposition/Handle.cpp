/*
 * Keeps the list of corners attached to a divider bar and passes drags on to them.
 * Vertice::Subscribe calls into this list, while two static events carry redraw requests and
 * returned bars to whoever subscribed.
 */
#include "layout/disposition/Handle.h"

#include "layout/disposition/Vertice.h"

#include <algorithm>

namespace VEXO::Editor::Disposition {

Handle::~Handle()
{
    // Corners keep QPointers to the bar, which clear themselves; only the list goes.
    vertices.clear();
}

// Empties the corner list, so corners must be attached after this call; Segment::Subscribe also
// reads the type set here.
void Handle::InitHandle(Vertice* v1_, Vertice* v2_, HandleType type_, Graph::GraphNode* left_,
                        Graph::GraphNode* right_, bool isInfinite_)
{
    v1 = v1_;
    v2 = v2_;
    type = type_;
    left = left_;
    right = right_;
    isInfinite = isInfinite_;
    vertices.clear();
}

void Handle::DeInit()
{
    vertices.clear();
}

void Handle::Subscribe(Vertice* v)
{
    // A corner listed twice would move by twice the offset in NotifyAll.
    if (v && std::find(vertices.begin(), vertices.end(), v) == vertices.end())
        vertices.push_back(v);
}

void Handle::UnSubscribe(Vertice* v)
{
    vertices.erase(std::remove(vertices.begin(), vertices.end(), v), vertices.end());
}

void Handle::NotifyAll(const QVector3D& offset)
{
    // HandleDrag only replaces the corner's position, so the list does not change during the loop.
    for (Vertice* v : vertices)
        v->HandleDrag(offset);
}

Event<>& Handle::OnRedrawAsked()
{
    static Event<> event;
    return event;
}

void Handle::DispatchRedraw()
{
    if (OnRedrawAsked().SubscriberCount() > 0)
        OnRedrawAsked().Raise();
}

Event<Handle*>& Handle::OnReturnAsked()
{
    static Event<Handle*> event;
    return event;
}

void Handle::ReturnToPool(Handle* handle)
{
    if (handle)
        OnReturnAsked().Raise(handle);
}

} // namespace VEXO::Editor::Disposition
