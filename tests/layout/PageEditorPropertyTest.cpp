// Random sessions of the page editor in handle mode (fixed seeds): splits and deletions from
// the case views, drags of the divider bars through their own limits, new rows, undo and
// redo, on ordinary pages and on endless pages of both orientations, short and very long.
// After every step the page must tile, stay on its rectangle, pass its shape check (so it
// stays savable and undo keeps recording), keep every case at least the smallest case size
// and show exactly one bar per split line.
#include "EditorFixture.h"
#include "support/LogCapture.h"

#include "core/ActionStack.h"
#include "layout/editor/HandleFactory.h"
#include "layout/editor/HandleItem.h"

#include <QGraphicsRectItem>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::Disposition::HandleItem;
using Editor::Graph::GraphNode;
using Editor::Graph::SplitNode;
using Utilities::ActionStack;

namespace {

enum class Kind { PAGE, ENDLESS };

struct Variant {
    const char* name;
    Kind kind;
    bool vertical;
    float firstSize; // the first row's (or column's) length on an endless page
    unsigned seed;
    int walks;
};

const Variant kVariants[] = {
    {"ordinary page", Kind::PAGE, true, 0, 100, 30},
    {"endless vertical", Kind::ENDLESS, true, 500, 200, 25},
    {"endless horizontal", Kind::ENDLESS, false, 500, 300, 25},
    {"endless vertical, 150000 long", Kind::ENDLESS, true, 150000, 400, 15},
    {"endless horizontal, 150000 long", Kind::ENDLESS, false, 150000, 500, 15},
};

constexpr int kSteps = 30;

void Leaves(GraphNode* node, std::vector<CaseNode*>& out)
{
    if (node->GetNodeType() == GraphNode::NodeType::CASE_NODE)
        out.push_back(static_cast<CaseNode*>(node));
    for (GraphNode* c : node->children)
        Leaves(c, out);
}

// The bars a page in handle mode must show: one per pair of neighbours of every split node,
// and on an endless page one more after the root's last child.
void ExpectedBars(GraphNode* node, bool endless, std::set<std::pair<const GraphNode*, const GraphNode*>>& out)
{
    for (std::size_t i = 0; i < node->children.size(); ++i) {
        if (i + 1 < node->children.size())
            out.insert({node->children[i], node->children[i + 1]});
        ExpectedBars(node->children[i], endless, out);
    }
    if (endless && !node->parent && !node->children.empty())
        out.insert({node->children.back(), nullptr});
}

class PageEditorPropertyTest : public EditorTest {
protected:
    void Run(const Variant& v)
    {
        for (int w = 0; w < v.walks && !HasFatalFailure(); ++w) {
            const unsigned seed = v.seed + unsigned(w);
            rng_.seed(seed);
            Open(v);
            for (int s = 0; s < kSteps && !HasFatalFailure(); ++s) {
                const std::string what = std::string(v.name) + " seed " + std::to_string(seed) + " step " +
                                         std::to_string(s) + ": " + Step(v);
                Check(v, what);
            }
            if (v.kind == Kind::ENDLESS)
                projects->CloseActiveProject();
        }
    }

private:
    void Open(const Variant& v)
    {
        if (v.kind == Kind::PAGE) {
            auto page = MakePage(Format::WAFFLE);
            page->gutterWidth = Uniform(0, 12);
            page->marginLeft = Uniform(0, 40);
            page->marginRight = Uniform(0, 40);
            page->marginTop = Uniform(0, 40);
            page->marginBottom = Uniform(0, 40);
            editor->SelectPage(page);
        } else {
            auto page = EndlessPage({v.firstSize, 400}, v.vertical);
            page->gutterWidth = Uniform(0, 12);
            OpenEndless(page, v.vertical);
        }
        editor->EnableHandle(true);
    }

    std::string Step(const Variant& v)
    {
        PageRenderer* r = editor->Renderer();
        const int pick = Uniform(0, 19);
        if (pick < 5) {
            WCase* view = r->Cases()[std::size_t(Uniform(0, int(r->Cases().size()) - 1))];
            const bool across = Uniform(0, 1) == 0;
            const bool done = across ? view->SplitH() : view->SplitV();
            return std::string("split ") + (across ? "H" : "V") + (done ? "" : " (refused)");
        }
        if (pick < 7) {
            if (r->Cases().size() > 12 || Uniform(0, 1) == 0) {
                WCase* view = r->Cases()[std::size_t(Uniform(0, int(r->Cases().size()) - 1))];
                view->Delete();
                return "delete";
            }
            return "skip";
        }
        if (pick < 16)
            return Drag();
        if (pick < 18 && v.kind == Kind::ENDLESS) {
            editor->NewCase();
            return "new case";
        }
        if (pick == 18) {
            const bool undone = ActionStack::Undo().ok;
            return undone ? "undo" : "undo (failed)";
        }
        ActionStack::Redo();
        return "redo";
    }

    // One bar, dragged like a pointer would: a press, a run of steps towards a target that
    // may lie past its limits (refused steps are dropped), a release or an Escape.
    std::string Drag()
    {
        const auto bars = editor->Renderer()->Handles()->ActiveItems();
        if (bars.empty())
            return "no bar";
        HandleItem* bar = bars[std::size_t(Uniform(0, int(bars.size()) - 1))];
        const bool h = bar->Model()->type == HandleType::HORIZONTAL;
        bar->BeginDrag();
        if (!bar->IsDragging())
            return "drag (not started)";
        const float lo = h ? bar->LowerLimit().x() : bar->UpperLimit().y();
        const float hi = h ? bar->UpperLimit().x() : bar->LowerLimit().y();
        const float span = std::max(hi - lo, 1.f);
        const float now = h ? bar->Position().x() : bar->Position().y();
        // Aim anywhere around the limits, endless bars also far out on their growing side.
        float target = lo - 0.2f * span + Real() * 1.4f * span;
        if (bar->Model()->isInfinite && Uniform(0, 3) == 0)
            target = h ? now + Real() * 600 : now - Real() * 600;
        const int moves = Uniform(1, 12);
        int applied = 0;
        for (int i = 0; i < moves; ++i) {
            const float pos = h ? bar->Position().x() : bar->Position().y();
            const float stepLength = (target - pos) * (i + 1 == moves ? 1.f : Real());
            applied += bar->Drag(h ? QVector3D(stepLength, 0, 0) : QVector3D(0, stepLength, 0)) ? 1 : 0;
        }
        std::ostringstream out;
        out << "drag " << (h ? "H" : "V") << (bar->Model()->isInfinite ? " endless" : "") << " from " << now
            << " to " << target << " within " << lo << ".." << hi << ", " << applied << " steps";
        if (Uniform(0, 9) == 0) {
            bar->CancelDrag();
            return out.str() + " (escaped)";
        }
        bar->EndDrag();
        return out.str();
    }

    void Check(const Variant& v, const std::string& what)
    {
        PageRenderer* r = editor->Renderer();
        auto graph = r->GetGraph();
        ASSERT_TRUE(graph) << what;
        const Result shape = graph->CheckShape();
        ASSERT_TRUE(shape) << what << ": " << shape.detail.toStdString();
        ASSERT_FALSE(log_.Contains(QStringLiteral("Undo snapshot"))) << what << ": " << log_.lines.join('\n').toStdString();
        ASSERT_FALSE(log_.Contains(QStringLiteral("Serialisation error"))) << what;

        std::vector<CaseNode*> leaves;
        Leaves(graph->root, leaves);
        const Box root = RootBox(*graph);
        double area = 0;
        for (CaseNode* leaf : leaves) {
            const Box b = BoxOf(leaf);
            ASSERT_GE(b.right - b.left, PageGraph::MinCaseSize - 1e-2) << what;
            ASSERT_GE(b.top - b.bottom, PageGraph::MinCaseSize - 1e-2) << what;
            area += double(b.right - b.left) * (b.top - b.bottom);
        }
        const double rootArea = double(root.right - root.left) * (root.top - root.bottom);
        ASSERT_NEAR(area, rootArea, rootArea * 1e-5) << what << ": a gap or an overlap";

        // Every case lies on the page rectangle (page units, y up: -height .. 0).
        const QRectF page = r->PageItem()->rect();
        const float slack = r->GutterWidth() / 4.f + 0.05f;
        ASSERT_GE(root.left, page.left() - slack) << what;
        ASSERT_LE(root.right, page.right() + slack) << what;
        ASSERT_LE(root.top, page.bottom() + slack) << what;
        ASSERT_GE(root.bottom, page.top() - slack) << what;

        // One view per leaf, one bar per split line.
        ASSERT_EQ(r->Cases().size(), leaves.size()) << what;
        for (CaseNode* leaf : leaves)
            ASSERT_NE(r->FindCase(leaf->caseId), nullptr) << what;
        std::set<std::pair<const GraphNode*, const GraphNode*>> expected;
        ExpectedBars(graph->root, v.kind == Kind::ENDLESS, expected);
        std::set<std::pair<const GraphNode*, const GraphNode*>> shown;
        for (HandleItem* bar : r->Handles()->ActiveItems()) {
            ASSERT_TRUE(bar->isVisible()) << what;
            shown.insert({bar->Model()->left, bar->Model()->right});
        }
        ASSERT_EQ(shown, expected) << what << ": the bars do not match the split lines";
        ASSERT_EQ(r->Handles()->ActiveItems().size(), expected.size()) << what;
    }

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float Real() { return std::uniform_real_distribution<float>(0, 1)(rng_); }

    std::mt19937 rng_;
    LogCapture log_;
};

} // namespace

TEST_F(PageEditorPropertyTest, OrdinaryPages)
{
    Run(kVariants[0]);
}

TEST_F(PageEditorPropertyTest, EndlessPagesOfBothOrientations)
{
    Run(kVariants[1]);
    Run(kVariants[2]);
}

TEST_F(PageEditorPropertyTest, VeryLongEndlessPages)
{
    Run(kVariants[3]);
    Run(kVariants[4]);
}
