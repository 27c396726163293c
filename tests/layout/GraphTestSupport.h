#pragma once

#include "layout/graph/PageGraph.h"
#include "support/Box.h"
#include "support/LogCapture.h"

#include <memory>

namespace VEXO::Testing {

using namespace VEXO::Editor::Graph;
using VEXO::Editor::Disposition::Segment;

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

} // namespace VEXO::Testing
