// The numeric examples of the page graph, one row each: a layout is built, one operation runs,
// and the cases that matter are compared with their expected bounds.
#include "GraphTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace VEXO::Testing;

namespace {

// One row of the table. run and expected must list their nodes in the same order, and rows that
// give no size get an ordinary page 300 wide and 100 high.
struct Golden {
    const char* name;
    // Builds the layout, runs the operation and answers the nodes to compare, in order.
    std::function<std::vector<const GraphNode*>(Page&)> run;
    std::vector<Box> expected;
    float width = 300;
    float height = 100;
    bool endless = false;
};

// Three rows `rowHeight` high on an endless page, answered top to bottom.
std::vector<CaseNode*> EndlessRows(Page& p, float rowHeight, int rows)
{
    // The first row is the page's own case and is not resized, so the rows are equal only if the
    // page was created rowHeight high.
    std::vector<CaseNode*> all{p.first};
    // The width is passed as 0, yet the expected boxes below show rows spanning the full page
    // width.
    for (int i = 1; i < rows; ++i)
        all.push_back(p.graph->InsertNew({0, rowHeight}));
    return all;
}

// Boxes read left, right, top, bottom. x is centred on the page and y runs down from 0, so a page
// 300 by 100 is {-150, 150, 0, -100}.
const Golden kGolden[] = {
    {"three-way side-by-side split",
     [](Page& p) {
         // 300 / 3 gives 100 each. The split case stays as the leftmost part, and only the other
         // two are returned.
         auto added = p.first->SplitH(3);
         return std::vector<const GraphNode*>{p.first, added[0], added[1]};
     },
     {{-150, -50, 0, -100}, {-50, 50, 0, -100}, {50, 150, 0, -100}}},
    {"four-way stacked split",
     [](Page& p) {
         auto added = p.first->SplitV(4);
         return std::vector<const GraphNode*>{p.first, added[0], added[1], added[2]};
     },
     {{-50, 50, 0, -25}, {-50, 50, -25, -50}, {-50, 50, -50, -75}, {-50, 50, -75, -100}},
     100,
     100},
    {"deleting the middle of three side by side",
     [](Page& p) {
         // The freed 100 is shared by both neighbours, 50 each, so they meet at 0.
         auto added = p.first->SplitH(3);
         added[0]->Delete();
         return std::vector<const GraphNode*>{p.first, added[1]};
     },
     {{-150, 0, 0, -100}, {0, 150, 0, -100}}},
    {"deleting the first of two stacked cases inside a row",
     [](Page& p) {
         // The right half is split into upper and lower; once the upper is deleted, the lower
         // fills the full height again, and the left case is unaffected.
         auto right = p.first->SplitH(2);
         auto lower = right[0]->SplitV(2);
         right[0]->Delete();
         return std::vector<const GraphNode*>{p.first, lower[0]};
     },
     {{-150, 0, 0, -100}, {0, 150, 0, -100}}},
    {"proportional drag of a side-by-side pair's far side",
     [](Page& p) {
         // The pair spans -100 to 100 and meets in the middle. Moving the far side to 200 makes it
         // 300 wide, and the kept half share puts the bar at -100 + 150 = 50.
         auto added = p.first->SplitH(2);
         GraphNode* n = p.first->parent;
         n->InitLeftRatios(0, 1, HandleType::HORIZONTAL);
         Vertice* v1 = p.graph->New<Vertice>(QVector3D(200, 0, 0));
         n->UpdateRight(v1, n->GetTopLeft(), HandleType::HORIZONTAL, true);
         return std::vector<const GraphNode*>{p.first, added[0]};
     },
     {{-100, 50, 0, -100}, {50, 200, 0, -100}},
     200,
     100},
    {"endless page: deleting the middle row moves the third up",
     [](Page& p) {
         // The third row moves from -600..-900 to -300..-600. Rows of an endless page close up
         // instead of growing into the gap.
         auto rows = EndlessRows(p, 300, 3);
         rows[1]->Delete();
         return std::vector<const GraphNode*>{rows[0], rows[2]};
     },
     {{-150, 150, 0, -300}, {-150, 150, -300, -600}},
     300,
     300,
     true},
    {"endless page: deleting the last row moves nothing",
     [](Page& p) {
         // The root is compared as well, to show that the page shrinks from 900 to 600.
         auto rows = EndlessRows(p, 300, 3);
         rows[2]->Delete();
         return std::vector<const GraphNode*>{rows[0], rows[1], p.graph->root};
     },
     {{-150, 150, 0, -300}, {-150, 150, -300, -600}, {-150, 150, 0, -600}},
     300,
     300,
     true},
    {"endless page: deleting the first row moves the others up",
     [](Page& p) {
         auto rows = EndlessRows(p, 300, 3);
         rows[0]->Delete();
         return std::vector<const GraphNode*>{rows[1], rows[2]};
     },
     {{-150, 150, 0, -300}, {-150, 150, -300, -600}},
     300,
     300,
     true},
    {"endless page: a case inside a row merges",
     [](Page& p) {
         // Inside a row the ordinary rule holds: the middle 100 is shared out, giving 150 each,
         // and the page keeps its length of 600.
         auto rows = EndlessRows(p, 300, 2);
         auto added = rows[1]->SplitH(3);
         added[0]->Delete();
         return std::vector<const GraphNode*>{rows[1], added[1], p.graph->root};
     },
     {{-150, 0, -300, -600}, {0, 150, -300, -600}, {-150, 150, 0, -600}},
     300,
     300,
     true},
    {"endless page: a new row below a page 800 high",
     [](Page& p) {
         // The new row starts at the old end, -800, and adds 400, so the root reaches -1200.
         CaseNode* row = p.graph->InsertNew({650, 400});
         return std::vector<const GraphNode*>{row, p.graph->root};
     },
     {{-325, 325, -800, -1200}, {-325, 325, 0, -1200}},
     650,
     800,
     true},
};

class PageGraphGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(PageGraphGolden, Bounds)
{
    const Golden& g = GetParam();
    // Must live until the end of the test, since the nodes that run returns belong to its graph.
    Page page(g.width, g.height, g.endless);
    const auto nodes = g.run(page);
    // Fatal because the loop reads expected by the index of nodes.
    ASSERT_EQ(nodes.size(), g.expected.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Box b = BoxOf(nodes[i]);
        EXPECT_NEAR(b.left, g.expected[i].left, 1e-3) << "node " << i;
        EXPECT_NEAR(b.right, g.expected[i].right, 1e-3) << "node " << i;
        EXPECT_NEAR(b.top, g.expected[i].top, 1e-3) << "node " << i;
        EXPECT_NEAR(b.bottom, g.expected[i].bottom, 1e-3) << "node " << i;
    }
    // Matching bounds do not prove sound links and shared corners, so the shape is checked
    // separately.
    EXPECT_TRUE(page.graph->CheckShape(0).ok) << page.graph->CheckShape(0).detail.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Examples, PageGraphGolden, ::testing::ValuesIn(kGolden),
                         [](const auto& info) {
                             std::string n;
                             // Each character that is not a letter or digit becomes its own
                             // underscore, so a colon followed by a space gives two.
                             for (const char* c = info.param.name; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

} // namespace
