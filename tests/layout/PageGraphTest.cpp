/*
 * Exercises the page graph, a tree whose leaves are cases and whose inner nodes are split nodes,
 * with neighbouring nodes sharing corner objects. Tests start from a page with one case, reshape
 * it by splitting, deleting, inserting or dragging, then read back parents, depths, corner
 * identity and boxes. A split returns just the added cases, while the original stays in the tree
 * as the first piece. A drag has a fixed order: take the ratios, move the two bar corners, then
 * update the sides. The x axis is centred on the page and y runs from 0 at the top down to
 * negative values.
 */
#include "GraphTestSupport.h"

#include <gtest/gtest.h>

using namespace VEXO::Testing;
using VEXO::Editor::Disposition::Handle;

TEST(PageGraphTest, InitAndFullSizeCase)
{
    Page p(650, 800);
    EXPECT_EQ(p.Root()->label, "root");
    EXPECT_EQ(p.Root()->depth, 0);
    EXPECT_EQ(p.Root()->splitType, HandleType::VERTICAL);
    EXPECT_EQ(p.first->parent, p.Root());
    EXPECT_EQ(p.first->depth, 1);
    EXPECT_EQ(p.first->label, "1-1");
    EXPECT_EQ(p.first->orientation, HandleType::HORIZONTAL);
    const Box b = BoxOf(p.first);
    // A width of 650 is centred on x = 0, giving -325 to 325, and the height of 800 hangs down
    // from y = 0.
    EXPECT_EQ(b.left, -325);
    EXPECT_EQ(b.right, 325);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.bottom, -800);
    EXPECT_TRUE(p.graph->CheckShape(0).ok);
    EXPECT_FALSE(p.graph->vertices.has_value());
}

TEST(PageGraphTest, SideBySideSplitOfTheOnlyCaseMakesTheRootVertical)
{
    Page p(300, 100);
    // The root starts out vertical, so it is turned the other way first; otherwise the direction
    // check after the split would pass without the split doing anything.
    p.Root()->splitType = HandleType::HORIZONTAL;
    const QUuid id = p.first->caseId;
    const auto added = p.first->SplitH(2);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(p.Root()->splitType, HandleType::VERTICAL);
    EXPECT_EQ(p.Root()->orientation, HandleType::VERTICAL);
    ASSERT_EQ(p.Root()->children.size(), 1u);
    auto* s = static_cast<SplitNode*>(p.Root()->children[0]);
    ASSERT_EQ(s->GetNodeType(), GraphNode::NodeType::SPLIT_NODE);
    EXPECT_EQ(s->splitType, HandleType::HORIZONTAL);
    EXPECT_EQ(s->n, 2);
    EXPECT_EQ(s->label, "1-1");
    EXPECT_EQ(s->depth, 1);
    EXPECT_EQ(s->children, (std::vector<GraphNode*>{p.first, added[0]}));
    // The split case keeps its identity and moves one level down, because the new split node takes
    // over its place at depth 1.
    EXPECT_EQ(p.first->caseId, id);
    EXPECT_EQ(p.first->depth, 2);
    EXPECT_EQ(added[0]->orientation, HandleType::HORIZONTAL);
    EXPECT_NE(s->face, p.first->face) << "the split node keeps a frozen copy";
    EXPECT_EQ(BoxOf(s).Width(), 300);
}

// The root is already vertical, so a stacked split needs no split node of its own and the three
// cases become direct children of the root.
TEST(PageGraphTest, StackedSplitOfTheOnlyCaseDissolvesIntoTheRoot)
{
    Page p(300, 100);
    const auto added = p.first->SplitV(3);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(p.Root()->children, (std::vector<GraphNode*>{p.first, added[0], added[1]}));
    for (GraphNode* c : p.Root()->children) {
        EXPECT_EQ(c->parent, p.Root());
        EXPECT_EQ(c->depth, 1);
        EXPECT_EQ(c->orientation, HandleType::VERTICAL);
    }
}

TEST(PageGraphTest, SameDirectionSplitJoinsTheParentAfterTheSplitLeaf)
{
    Page p(300, 100);
    const auto a = p.first->SplitH(2);
    auto* s = p.first->parent;
    const auto b = p.first->SplitH(2);
    EXPECT_EQ(p.first->parent, s);
    // The new case goes directly after the one that was split, ahead of the older neighbour, so
    // child order keeps matching the order on the page.
    EXPECT_EQ(s->children, (std::vector<GraphNode*>{p.first, b[0], a[0]}));
    EXPECT_EQ(b[0]->parent, s);
    // The first split leaves the case from -150 to 0. Halving that again puts the new case from
    // -75 to 0.
    EXPECT_EQ(BoxOf(b[0]).left, -75);
    EXPECT_EQ(BoxOf(b[0]).right, 0);
}

// A split node has no corners of its own choosing: it answers with those of its outer children.
// Stacked children give the top right from the first and the bottom left from the last; side by
// side it is the reverse. Pointers are compared, so the corner must be the same object and not
// merely lie in the same place.
TEST(PageGraphTest, CornerTableOfSplitNodes)
{
    Page p(300, 100);
    const auto right = p.first->SplitH(2);
    const auto lower = right[0]->SplitV(2);
    GraphNode* v = right[0]->parent;
    ASSERT_EQ(static_cast<SplitNode*>(v)->splitType, HandleType::VERTICAL);
    EXPECT_EQ(v->GetTopRight(), right[0]->GetTopRight());
    EXPECT_EQ(v->GetBottomLeft(), lower[0]->GetBottomLeft());
    GraphNode* h = v->parent;
    EXPECT_EQ(h->GetTopRight(), right[0]->GetTopRight());
    EXPECT_EQ(h->GetBottomLeft(), p.first->GetBottomLeft());
    EXPECT_EQ(h->GetBottomRight(), lower[0]->GetBottomRight());
}

// Replace acts on a direct child. When the first argument is not one, the child list stays as it
// is and the second argument gets no parent.
TEST(PageGraphTest, ReplaceWithAStrangerChangesNothing)
{
    Page p(300, 100);
    CaseNode* stranger = p.graph->CreateFullSizeCase({10, 10});
    CaseNode* other = p.graph->CreateFullSizeCase({10, 10});
    p.Root()->Replace(stranger, other);
    EXPECT_EQ(p.Root()->children, std::vector<GraphNode*>{p.first});
    EXPECT_EQ(other->parent, nullptr);
}

TEST(PageGraphTest, DeletingTheMiddleCaseSharesTwoNewCorners)
{
    Page p(300, 100);
    const auto added = p.first->SplitH(3);
    // Taken before the deletion, since afterwards the first case no longer refers to this corner.
    Vertice* oldLeftOfMiddle = p.first->GetTopRight();
    added[0]->Delete();
    EXPECT_EQ(added[0]->parent, nullptr);
    // The two remaining neighbours must meet in the same corner objects. With two separate corners
    // at equal positions, a later drag would move one case and leave the other behind.
    EXPECT_EQ(p.first->GetTopRight(), added[1]->GetTopLeft());
    EXPECT_EQ(p.first->GetBottomRight(), added[1]->GetBottomLeft());
    EXPECT_NE(p.first->GetTopRight(), oldLeftOfMiddle);
    EXPECT_EQ(p.first->parent->children.size(), 2u);
}

// A split node with one child left has nothing to divide. The child moves up into its slot and
// takes over its depth and orientation, here rising from depth 3 to depth 2.
TEST(PageGraphTest, TheRemainingCaseTakesTheSplitNodesPlace)
{
    Page p(300, 100);
    const auto right = p.first->SplitH(2);
    GraphNode* h = p.first->parent;
    const auto lower = right[0]->SplitV(2);
    GraphNode* v = right[0]->parent;
    // Depth and orientation are copied before the deletion so that the expected values come from
    // the split node while it is still in the tree.
    const int depth = v->depth;
    const HandleType orientation = v->orientation;
    right[0]->Delete();
    EXPECT_EQ(lower[0]->parent, h);
    EXPECT_EQ(lower[0]->depth, depth);
    EXPECT_EQ(lower[0]->orientation, orientation);
    EXPECT_TRUE(v->children.empty());
    EXPECT_EQ(h->children, (std::vector<GraphNode*>{p.first, lower[0]}));
}

// On a page of fixed height, a root left with a single split node absorbs it: the columns become
// its children and it takes over their direction.
TEST(PageGraphTest, TheRootTakesTheDirectionOfItsLastSplitNode)
{
    Page p(300, 100);
    const auto rows = p.first->SplitV(2);
    const auto cols = p.first->SplitH(3);
    rows[0]->Delete();
    EXPECT_EQ(p.Root()->splitType, HandleType::HORIZONTAL);
    EXPECT_EQ(p.Root()->orientation, HandleType::HORIZONTAL);
    EXPECT_EQ(p.Root()->children, (std::vector<GraphNode*>{p.first, cols[0], cols[1]}));
    // The columns ended at -50 before the deletion, so -100 shows that they grew into the freed
    // lower half.
    EXPECT_EQ(BoxOf(p.first).bottom, -100);
    EXPECT_EQ(cols[1]->depth, 1);

    // When the remaining child is a plain case there is no direction to take over, and the case
    // simply fills the page again.
    Page two(300, 100);
    const auto other = two.first->SplitV(2);
    other[0]->Delete();
    EXPECT_EQ(two.Root()->children, std::vector<GraphNode*>{two.first});
    EXPECT_EQ(BoxOf(two.first).bottom, -100);
}

// An endless root has to stay vertical so that further rows can be appended, so it keeps the split
// node even as its single child.
TEST(PageGraphTest, EndlessRootKeepsItsDirection)
{
    Page p(300, 300, true);
    CaseNode* second = p.graph->InsertNew({0, 300});
    const auto cols = second->SplitH(2);
    p.first->Delete();
    EXPECT_EQ(p.Root()->splitType, HandleType::VERTICAL);
    ASSERT_EQ(p.Root()->children.size(), 1u);
    EXPECT_EQ(p.Root()->children[0], second->parent);
    // The second row started at -300. It moves up to 0 and ends at -300, keeping its height of 300
    // instead of stretching over the freed space as on a fixed page.
    EXPECT_EQ(BoxOf(second->parent).top, 0);
    EXPECT_EQ(BoxOf(cols[0]).bottom, -300);
}

TEST(PageGraphTest, InsertNewHangsFromThePageBottomCorners)
{
    Page p(650, 800, true);
    Vertice* bl = p.first->GetBottomLeft();
    Vertice* br = p.first->GetBottomRight();
    CaseNode* row = p.graph->InsertNew({650, 400});
    ASSERT_NE(row, nullptr);
    // The new row reuses the bottom corners of the page as its own top corners, so moving the bar
    // between them affects both rows at once.
    EXPECT_EQ(row->GetTopLeft(), bl);
    EXPECT_EQ(row->GetTopRight(), br);
    EXPECT_EQ(row->parent, p.Root());
    EXPECT_EQ(row->depth, 1);
    EXPECT_EQ(row->orientation, HandleType::VERTICAL);
}

TEST(PageGraphTest, ReadingOrdersOfANestedLayout)
{
    // Top row A | B | C, where B is two stacked cases B1 / B2 and C is C1 | (C2 over C3);
    // bottom case D.
    Page p(600, 400);
    const auto rows = p.first->SplitV(2);
    CaseNode* d = rows[0];
    const auto bc = p.first->SplitH(3);
    CaseNode* a = p.first;
    CaseNode* b1 = bc[0];
    CaseNode* c1 = bc[1];
    // Splitting returns the added case, so b2 lies below b1. In the same way c2 lies right of c1,
    // and c3 below c2.
    CaseNode* b2 = b1->SplitV(2)[0];
    CaseNode* c2 = c1->SplitH(2)[0];
    CaseNode* c3 = c2->SplitV(2)[0];
    const std::vector<QUuid> ltr{a->caseId, b1->caseId, b2->caseId, c1->caseId, c2->caseId, c3->caseId, d->caseId};
    // Right to left reverses the order of columns at every level, but stacked cases are still read
    // from top to bottom: C2 and C3 come before C1, yet B1 stays before B2, and D remains last.
    const std::vector<QUuid> rtl{c2->caseId, c3->caseId, c1->caseId, b1->caseId, b2->caseId, a->caseId, d->caseId};
    EXPECT_EQ(p.graph->GetOrderedCase(), ltr);
    EXPECT_EQ(p.graph->GetRightOrderedCase(), rtl);

    Page simple(300, 200);
    const auto down = simple.first->SplitV(2);
    const auto across = simple.first->SplitH(3);
    EXPECT_EQ(simple.graph->GetRightOrderedCase(),
              (std::vector<QUuid>{across[1]->caseId, across[0]->caseId, simple.first->caseId, down[0]->caseId}));
    for (const QUuid& id : ltr)
        EXPECT_EQ(p.graph->FindCaseById(id)->caseId, id);
    EXPECT_EQ(p.graph->FindCaseById(QUuid::createUuid()), nullptr);
}

TEST(PageGraphTest, LabelsNumberTheLeavesDepthFirst)
{
    Page p(300, 100);
    const auto right = p.first->SplitH(2);
    right[0]->SplitV(2);
    // The result is the number of the last leaf, three here, as numbering starts from the 0 passed
    // in.
    EXPECT_EQ(p.Root()->DrawLabel(0, 0), 3);
    EXPECT_EQ(p.Root()->label, "V :0 - 1");
    GraphNode* h = p.first->parent;
    EXPECT_EQ(h->label, "H :1 - 2") << "a split node lies as the case it replaced did";
    // In a leaf label the first number is the depth and the second its place in depth-first order.
    // In the split node labels the second number matches the child count. The letter gives the
    // node's orientation, not the direction in which it divides.
    EXPECT_EQ(p.first->label, "H :2-1 Parent : H :1 - 2");
    EXPECT_EQ(right[0]->parent->label, "H :2 - 2");
    EXPECT_EQ(right[0]->label, "V :3-2 Parent : H :2 - 2");
}

TEST(PageGraphTest, ProportionalRatiosOfTheDragExample)
{
    Page p(200, 100);
    const auto added = p.first->SplitH(2);
    GraphNode* n = p.first->parent;
    // The node spans -100 to 100 with the inner edge at 0, so from the left the first case covers
    // (0 + 100) / 200 = 0.5 of it.
    ASSERT_TRUE(n->InitLeftRatios(0, 1, HandleType::HORIZONTAL));
    EXPECT_FLOAT_EQ(p.first->lRatio, 0);
    EXPECT_FLOAT_EQ(p.first->rRatio, 0.5);
    EXPECT_FLOAT_EQ(added[0]->lRatio, 0.5);
    EXPECT_FLOAT_EQ(added[0]->rRatio, 1);
    // This overwrites the ratios of the previous call, so those had to be checked first. A node
    // can hold ratios for one side at a time.
    ASSERT_TRUE(n->InitRightRatios(0, 1, HandleType::HORIZONTAL));
    EXPECT_FLOAT_EQ(p.first->lRatio, 0.5) << "measured from the far side";
    EXPECT_FLOAT_EQ(p.first->rRatio, 1);
    EXPECT_FLOAT_EQ(added[0]->lRatio, 0);
}

TEST(PageGraphTest, ADividerDragRescalesBothSidesProportionally)
{
    // Top row A over a bottom row B | (C over D); the bar under A is dragged 100 down, as the
    // divider bar does it: ratios first, then its two corners move, then both sides follow.
    Page p(400, 800);
    CaseNode* a = p.first;
    CaseNode* b = a->SplitV(2)[0];
    CaseNode* c = b->SplitH(2)[0];
    CaseNode* d = c->SplitV(2)[0];
    // Reached through b, because splitting c afterwards put c under an inner split node of its
    // own.
    GraphNode* bottomRow = b->parent;
    ASSERT_TRUE(a->InitLeftRatios(0, 1, HandleType::VERTICAL));
    ASSERT_TRUE(bottomRow->InitRightRatios(0, 1, HandleType::VERTICAL));
    // Right ratios count from the far edge at -800. The row is 400 high and the edge between c and
    // d lies 200 above it, so it is 0.5 for both.
    EXPECT_FLOAT_EQ(c->lRatio, 0.5);
    EXPECT_FLOAT_EQ(d->rRatio, 0.5);
    Vertice* v1 = a->GetBottomLeft();
    Vertice* v2 = a->GetBottomRight();
    v1->HandleDrag({0, -100, 0});
    v2->HandleDrag({0, -100, 0});
    a->UpdateRight(v1, a->GetTopLeft(), HandleType::VERTICAL, true);
    bottomRow->UpdateLeft(v1, bottomRow->GetBottomRight(), HandleType::VERTICAL, true);
    EXPECT_FLOAT_EQ(BoxOf(a).bottom, -500);
    EXPECT_FLOAT_EQ(BoxOf(b).top, -500);
    EXPECT_FLOAT_EQ(BoxOf(c).top, -500);
    // The bar moves from -400 to -500, which leaves the row 300 high. Half of that above -800 puts
    // the inner edge at -650.
    EXPECT_FLOAT_EQ(BoxOf(c).bottom, -650);
    EXPECT_FLOAT_EQ(BoxOf(d).top, -650);
    EXPECT_FLOAT_EQ(BoxOf(d).bottom, -800);
    EXPECT_TRUE(p.graph->CheckShape(0).ok);
}

TEST(PageGraphTest, OffsetShiftsLaterRowsRigidly)
{
    Page p(300, 300, true);
    CaseNode* r2 = p.graph->InsertNew({0, 300});
    CaseNode* r3 = p.graph->InsertNew({0, 300});
    const auto cols = r2->SplitH(3);
    // Make row 1 100 taller, as the endless bar under it does.
    Vertice* v1 = p.first->GetBottomLeft();
    Vertice* v2 = p.first->GetBottomRight();
    p.first->InitLeftRatios(0, 1, HandleType::VERTICAL);
    v1->HandleDrag({0, -100, 0});
    v2->HandleDrag({0, -100, 0});
    p.first->UpdateRight(v1, p.first->GetTopLeft(), HandleType::VERTICAL, true);
    // Runs after the first row has been updated, and moves the rows below by the same amount
    // instead of squeezing them.
    p.first->NotifyOffset({0, -100, 0}, HandleType::VERTICAL);
    EXPECT_FLOAT_EQ(BoxOf(p.first).bottom, -400);
    for (GraphNode* c : {static_cast<GraphNode*>(r2), static_cast<GraphNode*>(cols[0]), static_cast<GraphNode*>(cols[1])}) {
        // The outer top corners of this row are the bar corners, which have already moved, so they
        // must not be shifted a second time: -400 is right, -500 would be a double shift. The
        // inner corners between the columns belong to this row alone and have to follow.
        EXPECT_FLOAT_EQ(BoxOf(c).top, -400);
        EXPECT_FLOAT_EQ(BoxOf(c).bottom, -700);
    }
    EXPECT_FLOAT_EQ(BoxOf(r3).top, -700);
    EXPECT_FLOAT_EQ(BoxOf(r3).bottom, -1000);
    EXPECT_TRUE(p.graph->CheckShape(0).ok) << p.graph->CheckShape(0).detail.toStdString();
}

// Faults the graph refuses instead of producing a broken or NaN layout.
TEST(PageGraphTest, RefusedOperationsLeaveTheGraphUnchanged)
{
    {
        LogCapture log;
        Page p(300, 100);
        // Counting owned objects shows that a refused split does not leave unused cases or corners
        // behind in the graph.
        const auto before = p.graph->OwnedObjectCount();
        EXPECT_TRUE(p.first->SplitH(1).empty());
        EXPECT_TRUE(p.first->SplitV(0).empty());
        EXPECT_TRUE(log.Contains("You cant split a segment in less than two."));
        EXPECT_EQ(p.graph->OwnedObjectCount(), before);
        EXPECT_EQ(p.Root()->children, std::vector<GraphNode*>{p.first});
    }
    {
        LogCapture log;
        PageGraph g;
        // Without Init the graph has no root, so this case has no parent to attach the pieces to.
        CaseNode* loose = g.CreateFullSizeCase({100, 100});
        EXPECT_TRUE(loose->SplitH(2).empty()) << "a leaf outside a tree";
        EXPECT_FALSE(g.Insert(loose));
        EXPECT_EQ(g.InsertNew({100, 100}), nullptr);
        EXPECT_TRUE(g.GetOrderedCase().empty());
        g.Init(nullptr);
        // Init supplies a root, and clearing its children gives the second situation: a root
        // exists but has no corners to hang a row from.
        g.root->children.clear();
        EXPECT_FALSE(g.Insert(loose)) << "an empty root";
        EXPECT_EQ(g.InsertNew({100, 100}), nullptr);
        EXPECT_EQ(g.root->GetTopLeft(), nullptr);
        EXPECT_FALSE(g.root->InitLeftRatios(0, 1, HandleType::VERTICAL));
        EXPECT_TRUE(log.Contains("empty page"));
    }
    {
        LogCapture log;
        Page p(300, 100);
        p.first->Delete();
        EXPECT_EQ(p.first->parent, p.Root()) << "the last case of a page stays";
        EXPECT_TRUE(log.Contains("last case"));
    }
    {
        // A split node squeezed to zero width: its ratios would be 0 / 0.
        LogCapture log;
        Page p(300, 100);
        const auto added = p.first->SplitH(2);
        GraphNode* s = p.first->parent;
        // The left edge is already at -150. Moving the right edge and the inner edge there too
        // makes the width zero, while the height of 100 remains.
        for (Vertice* v : {s->GetTopRight(), s->GetBottomRight(), added[0]->GetTopLeft(), added[0]->GetBottomLeft()})
            v->SetPosition({-150, v->Position().y(), 0});
        // A value that no ratio computation here would give, so a partial write before the refusal
        // would show.
        p.first->lRatio = 0.25f;
        EXPECT_FALSE(s->InitLeftRatios(0, 1, HandleType::HORIZONTAL));
        EXPECT_FALSE(s->InitRightRatios(0, 1, HandleType::HORIZONTAL));
        EXPECT_FLOAT_EQ(p.first->lRatio, 0.25f) << "ratios untouched";
        EXPECT_FLOAT_EQ(s->rRatio, 1);
        EXPECT_TRUE(log.Contains("proportionally"));
        EXPECT_TRUE(s->InitLeftRatios(0, 1, HandleType::VERTICAL)) << "the other axis still has an extent";
    }
}

TEST(PageGraphTest, StructuralChangesAskForARedraw)
{
    int redraws = 0;
    auto sub = Handle::OnRedrawAsked().Subscribe([&] { ++redraws; });
    Page p(300, 300, true);
    p.graph->InsertNew({0, 300});
    // The subscription is in place before the page is built, so a count of one also shows that
    // building the page asks for no redraw.
    EXPECT_EQ(redraws, 1);
    p.first->Delete();
    EXPECT_EQ(redraws, 2);
}

TEST(PageGraphTest, BarsAreLaidOutOnEverySplitLineAndReturned)
{
    std::vector<std::unique_ptr<Handle>> made;
    std::vector<Handle*> returned;
    auto sub = Handle::OnReturnAsked().Subscribe([&](Handle* h) { returned.push_back(h); });
    auto supplier = [&]() -> Handle* {
        made.push_back(std::make_unique<Handle>());
        return made.back().get();
    };
    Page p(300, 300, true);
    CaseNode* second = p.graph->InsertNew({0, 300});
    const auto cols = second->SplitH(2);
    p.Root()->DrawHandles(supplier);
    // Bars arrive in the order of the walk: the root places both of its own before the second row
    // adds the one between its columns.
    ASSERT_EQ(made.size(), 3u) << "between the rows, under the last row, between the columns";
    Handle* between = made[0].get();
    EXPECT_EQ(between->type, HandleType::VERTICAL);
    EXPECT_TRUE(between->isInfinite);
    EXPECT_EQ(between->left, p.first);
    EXPECT_EQ(between->right, second->parent);
    EXPECT_EQ(between->v1, p.first->GetBottomLeft());
    EXPECT_EQ(p.first->GetBottomRight()->Vertical(), between);
    EXPECT_EQ(cols[0]->GetTopRight()->Vertical(), between) << "inner corners of the row below attach too";
    Handle* column = made[2].get();
    EXPECT_EQ(column->type, HandleType::HORIZONTAL);
    EXPECT_FALSE(column->isInfinite);
    EXPECT_EQ(column->left, second);
    Handle* last = made[1].get();
    // Nothing lies below the last row, so its bar has just one side, yet it remains draggable as
    // an endless bar.
    EXPECT_EQ(last->right, nullptr);
    EXPECT_TRUE(last->isInfinite);

    p.Root()->ClearHandles();
    EXPECT_EQ(returned.size(), 3u);
    // The supplier makes a new bar on each request, so this round adds three to the three that
    // were already returned.
    p.Root()->DrawHandles(supplier);
    made.clear(); // bars going away never leave dangling references in the graph
    returned.clear();
    p.Root()->ClearHandles();
    EXPECT_TRUE(returned.empty());
    EXPECT_EQ(p.first->GetBottomLeft()->Vertical(), nullptr);
}
