#pragma once

#include "core/Event.h"
#include "core/records/FieldOptions.h"

#include <QObject>
#include <QVector3D>

#include <functional>
#include <vector>

namespace VEXO::Editor::Graph {
class GraphNode;
}

namespace VEXO::Editor::Disposition {

class Vertice;

// The model side of one divider bar: the split line it sits on (two graph corners), the two
// nodes it separates and the corners attached to it. A bar is never stored; it is laid out by
// the split nodes and lent to them by a pool, so graph links to it are QPointer and a bar
// that dies detaches itself from its corners.
class Handle : public QObject {
public:
    // Stored as "VEXO.Editor.Disposition.Handle+HandleType" in page files.
    enum class HandleType {
        VERTICAL = 0,   // children stacked top to bottom; the bar is horizontal, moves up and down
        HORIZONTAL = 1, // children side by side; the bar is vertical, moves sideways
    };

    float height = 10;               // thickness in graph units
    std::vector<Vertice*> vertices;  // corners attached by Subscribe (bookkeeping only)
    Vertice* v1 = nullptr;           // the bar's ends: graph corners of the split line
    Vertice* v2 = nullptr;
    HandleType type = HandleType::HORIZONTAL;
    Graph::GraphNode* left = nullptr;  // node before the line (left of it or above it)
    Graph::GraphNode* right = nullptr; // node after the line; null for the endless bar under the last row
    bool isInfinite = false;

    Handle() = default;
    ~Handle() override;

    HandleType Type() const { return type; }
    void SetType(HandleType t) { type = t; }
    Vertice* V1() const { return v1; }
    void SetV1(Vertice* v) { v1 = v; }
    Vertice* V2() const { return v2; }
    void SetV2(Vertice* v) { v2 = v; }

    void InitHandle(Vertice* v1, Vertice* v2, HandleType type, Graph::GraphNode* left,
                    Graph::GraphNode* right, bool isInfinite);
    void DeInit();
    void Subscribe(Vertice* v);
    void UnSubscribe(Vertice* v);
    void NotifyAll(const QVector3D& offset);

    // Asks every bar and the page editor to redraw after a structural change of the page.
    static void DispatchRedraw();
    static Event<>& OnRedrawAsked();

    // A split node gives its bars back through this; the bar pool subscribes and takes them.
    static void ReturnToPool(Handle* handle);
    static Event<Handle*>& OnReturnAsked();
};

// Lends bars to DrawHandles; the bar pool supplies it.
using HandleSupplier = std::function<Handle*()>;

} // namespace VEXO::Editor::Disposition

namespace VEXO::Serialization {

template <>
struct EnumTraits<Editor::Disposition::Handle::HandleType> {
    static constexpr const char* ClassName = "VEXO.Editor.Disposition.Handle+HandleType";
    static constexpr const char* Names[] = {"VERTICAL", "HORIZONTAL"};
};

} // namespace VEXO::Serialization
