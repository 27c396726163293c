#pragma once

#include "core/records/ColorData.h"
#include "core/records/FieldOptions.h"
#include "core/records/FrameData.h"

#include <QUuid>

#include <memory>

namespace VEXO::Editor::Graph {
class PageGraph;
}

namespace VEXO::Serialization {

// One page: stored as a binary object graph, one ".vexo" file per page, and in the undo ring.
class PageData {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.PageData";

    QUuid id;
    std::shared_ptr<ColorData> pageColor;
    int pageNumber = 0;
    float height = 0;
    float width = 0;
    int gutterWidth = 0;
    List<std::shared_ptr<FrameData>> frames;
    std::shared_ptr<Editor::Graph::PageGraph> graph; // the split tree with the panel geometry
    int marginLeft = 0;
    int marginRight = 0;
    int marginTop = 0;
    int marginBottom = 0;

    template <class A>
    void Describe(A& a)
    {
        a.Field("id", id);
        a.Field("pageColor", pageColor);
        a.Field("pageNumber", pageNumber);
        a.Field("height", height);
        a.Field("width", width);
        a.Field("gutterWidth", gutterWidth);
        a.Field("frames", frames);
        a.Field("graph", graph);
        a.Field("marginLeft", marginLeft);
        a.Field("marginRight", marginRight);
        a.Field("marginTop", marginTop);
        a.Field("marginBottom", marginBottom);
    }
};

} // namespace VEXO::Serialization
