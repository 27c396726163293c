// Random sequences of splits, deletions, divider drags and endless-row appends (fixed seeds):
// after every step the cases must still tile the page exactly and keep their shared corners.
#include "GraphTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace VEXO::Testing;

namespace {

constexpr float kWidth = 1000;
constexpr float kHeight = 1400;
constexpr float kRowHeight = 500;

// Appends the cases below node in depth-first order, children in stored order. The vector is not
// cleared first, so callers pass an empty one.
void Leaves(GraphNode* node, std::vector<CaseNode*>& out)
{
    if (node->GetNodeType() == GraphNode::NodeType::CASE_NODE)
        out.push_back(static_cast<CaseNode*>(node));
    for (GraphNode* c : node->children)
        Leaves(c, out);
}

// A split node counts when it has at least two children, because a drag needs a neighbouring pair
// to work on.
void SplitNodes(GraphNode* node, std::vector<SplitNode*>& out)
{
    if (node->GetNodeType() == GraphNode::NodeType::SPLIT_NODE && node->children.size() >= 2)
        out.push_back(static_cast<SplitNode*>(node));
    for (GraphNode* c : node->children)
        SplitNodes(c, out);
}

// Holds one page and a prediction of its outer box. The caller alternates Step, which edits the
// page and adjusts the prediction, with Check, which compares the two and inspects the tiling.
class Walk {
public:
    Walk(unsigned seed, bool endless) : rng_(seed), page_(kWidth, kHeight, endless), endless_(endless)
    {
        expected_ = BoxOf(page_.graph->root);
    }

    // Runs one random step; answers a description for failure messages.
    std::string Step()
    {
        std::vector<CaseNode*> leaves;
        Leaves(page_.graph->root, leaves);
        // Rolls 0 to 3 split, 4 and 5 delete, 6 to 8 drag, and 9, possible on endless pages alone,
        // appends. A roll whose extra condition fails drops to the next branch: with 40 cases or
        // more a split roll deletes instead, and with a single case a delete roll becomes a drag.
        const int pick = Uniform(0, endless_ ? 9 : 8);
        if (pick <= 3 && leaves.size() < 40) {
            CaseNode* leaf = leaves[Uniform(0, int(leaves.size()) - 1)];
            const int n = Uniform(2, 4);
            const bool across = Uniform(0, 1) == 0;
            const Box b = BoxOf(leaf);
            // Keeps pieces at least 8 units thick: a case 30 wide cut in four would give 7.5, so
            // the step is skipped.
            if ((across ? b.Width() : b.Height()) / float(n) < 8)
                return "skip";
            const auto added = across ? leaf->SplitH(n) : leaf->SplitV(n);
            EXPECT_EQ(added.size(), std::size_t(n - 1));
            return std::string("split ") + (across ? "H" : "V") + std::to_string(n);
        }
        if (pick <= 5 && leaves.size() > 1) {
            CaseNode* leaf = leaves[Uniform(0, int(leaves.size()) - 1)];
            // Row and height are read before Delete, which detaches the leaf. Losing a whole row
            // shortens an endless page, and y falls downwards, so a row 500 high lifts a bottom of
            // -1900 to -1400. Other deletions leave the outer box as it was.
            const bool row = endless_ && leaf->depth == 1 && leaf->orientation == HandleType::VERTICAL;
            const float height = BoxOf(leaf).Height();
            leaf->Delete();
            if (row)
                expected_.bottom += height;
            return row ? "delete row" : "delete";
        }
        if (pick <= 8) {
            std::vector<SplitNode*> splits;
            SplitNodes(page_.graph->root, splits);
            if (splits.empty())
                return "skip";
            SplitNode* s = splits[Uniform(0, int(splits.size()) - 1)];
            // The last child is excluded as a left neighbour so that i + 1 stays in range.
            const std::size_t i = std::size_t(Uniform(0, int(s->children.size()) - 2));
            Drag(s, s->children[i], s->children[i + 1]);
            return "drag";
        }
        page_.graph->InsertNew({0, kRowHeight});
        expected_.bottom -= kRowHeight;
        return "append";
    }

    void Check(const std::string& what)
    {
        PageGraph& g = *page_.graph;
        const VEXO::Result shape = g.CheckShape(1e-3f);
        ASSERT_TRUE(shape.ok) << what << ": " << shape.detail.toStdString();
        const Box page = BoxOf(g.root);
        ASSERT_NEAR(page.left, expected_.left, 1e-2) << what;
        ASSERT_NEAR(page.right, expected_.right, 1e-2) << what;
        ASSERT_NEAR(page.top, expected_.top, 1e-2) << what;
        ASSERT_NEAR(page.bottom, expected_.bottom, 1e-2) << what;

        std::vector<CaseNode*> leaves;
        Leaves(g.root, leaves);
        double area = 0;
        std::vector<Box> boxes;
        for (CaseNode* leaf : leaves) {
            const Box b = BoxOf(leaf);
            ASSERT_GE(b.Width(), 0) << what;
            ASSERT_GE(b.Height(), 0) << what;
            ASSERT_GE(b.left, page.left - 1e-2) << what;
            ASSERT_LE(b.right, page.right + 1e-2) << what;
            ASSERT_LE(b.top, page.top + 1e-2) << what;
            ASSERT_GE(b.bottom, page.bottom - 1e-2) << what;
            area += double(b.Width()) * b.Height();
            boxes.push_back(b);
        }
        const double pageArea = double(page.Width()) * page.Height();
        // The tolerance is relative: 1000 by 1400 allows 14 square units. A gap and an overlap of
        // equal size would cancel out in this sum, hence the pairwise test below.
        ASSERT_NEAR(area, pageArea, pageArea * 1e-5) << what << ": a gap or an overlap";
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                // Cases that share an edge give zero in one direction, so an overlap needs both
                // extents to be clearly positive.
                const double w = std::min(boxes[i].right, boxes[j].right) - std::max(boxes[i].left, boxes[j].left);
                const double h = std::min(boxes[i].top, boxes[j].top) - std::max(boxes[i].bottom, boxes[j].bottom);
                ASSERT_FALSE(w > 1e-2 && h > 1e-2) << what << ": cases " << i << " and " << j << " overlap";
            }
        // The reading orders list every case once.
        ASSERT_EQ(g.GetOrderedCase().size(), leaves.size());
        ASSERT_EQ(g.GetRightOrderedCase().size(), leaves.size());
    }

private:
    // Both bounds are inclusive. Every call advances the generator, so adding or reordering calls
    // changes what a seed replays.
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // The divider bar between two neighbours, dragged to a random place inside its limits.
    void Drag(SplitNode* s, GraphNode* left, GraphNode* right)
    {
        const HandleType type = s->splitType;
        const bool h = type == HandleType::HORIZONTAL;
        Vertice* v1 = h ? left->GetTopRight() : left->GetBottomLeft();
        Vertice* v2 = left->GetBottomRight();
        // On the vertical axis end lies below start, and the same formulas still hold: 0 and -400
        // give limits of -100 and -300.
        const float start = h ? left->GetTopLeft()->Position().x() : left->GetTopLeft()->Position().y();
        const float end = h ? right->GetBottomRight()->Position().x() : right->GetBottomRight()->Position().y();
        const float lo = start + 0.25f * (end - start);
        const float hi = end - 0.25f * (end - start);
        const float now = h ? v1->Position().x() : v1->Position().y();
        const float target = lo + std::uniform_real_distribution<float>(0, 1)(rng_) * (hi - lo);
        // Ratios must be taken while the corners are still in their old places; when either side
        // has no extent to measure, nothing is moved.
        if (!left->InitLeftRatios(0, 1, type) || !right->InitRightRatios(0, 1, type))
            return;
        const QVector3D d = h ? QVector3D(target - now, 0, 0) : QVector3D(0, target - now, 0);
        // Both ends of the bar get the same shift, which keeps it straight, and then each side is
        // refitted between the bar and its own fixed far corner.
        v1->HandleDrag(d);
        v2->HandleDrag(d);
        left->UpdateRight(v1, left->GetTopLeft(), type, true);
        right->UpdateLeft(v1, right->GetBottomRight(), type, true);
    }

    std::mt19937 rng_;
    Page page_;
    bool endless_;
    Box expected_;
};

void RunWalks(unsigned firstSeed, int walks, int steps, bool endless)
{
    LogCapture quiet;
    for (int w = 0; w < walks; ++w) {
        Walk walk(firstSeed + unsigned(w), endless);
        for (int s = 0; s < steps; ++s) {
            const std::string what = "seed " + std::to_string(firstSeed + w) + " step " + std::to_string(s) + " " + walk.Step();
            walk.Check(what);
            // A fatal assertion leaves Check but not this loop, so without this test the walk
            // would go on editing a broken graph.
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

} // namespace

TEST(PageGraphPropertyTest, RandomEditsKeepThePageTiled)
{
    RunWalks(1000, 1000, 30, false);
}

TEST(PageGraphPropertyTest, RandomEditsOfAnEndlessPageKeepItTiled)
{
    RunWalks(5000, 500, 30, true);
}
