#pragma once

#include "core/Log.h"
#include "layout/graph/PageGraph.h"

#include <QStringList>

#include <memory>

namespace VEXO::Testing {

using namespace VEXO::Editor::Graph;
using VEXO::Editor::Disposition::Segment;

// Axis-aligned bounds of a node from its corner table, page units, y up.
struct Box {
    float left, right, top, bottom;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    float Area() const { return Width() * Height(); }
};

inline Box BoxOf(const GraphNode* node)
{
    return {node->GetTopLeft()->Position().x(), node->GetTopRight()->Position().x(),
            node->GetTopLeft()->Position().y(), node->GetBottomLeft()->Position().y()};
}

// A page graph holding one full-page case of w x h whose top edge is centred on x = 0, y = 0.
struct Page {
    std::unique_ptr<PageGraph> graph = std::make_unique<PageGraph>();
    CaseNode* first = nullptr;

    Page(float w, float h, bool endless = false)
    {
        graph->SetEndless(endless);
        first = graph->CreateFullSizeCase({w, h});
        graph->Init(first);
        if (endless) {
            auto* root = static_cast<SplitNode*>(graph->root);
            root->orientation = HandleType::VERTICAL;
            root->splitType = HandleType::VERTICAL;
            first->orientation = HandleType::VERTICAL;
        }
    }
    SplitNode* Root() const { return static_cast<SplitNode*>(graph->root); }
    CaseNode* Case(const QUuid& id) const { return graph->FindCaseById(id); }
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture()
    {
        previous_ = Log::SetSink([this](Log::Level, const QString& line) { lines << line; });
    }
    ~LogCapture() { Log::SetSink(previous_); }
    bool Has(const QString& text) const
    {
        for (const QString& l : lines)
            if (l.contains(text))
                return true;
        return false;
    }
    QStringList lines;

private:
    Log::Sink previous_;
};

} // namespace VEXO::Testing
