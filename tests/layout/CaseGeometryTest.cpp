/*
 * Tests the geometry of faces: splitting them, measuring them, copying them, and moving their
 * corners through bars. A face is four segments, and neighbouring segments of one face point to
 * the same corner object, so moving one corner moves both edges. Many checks therefore compare
 * pointers and not just positions. The tests build their faces in a PageGraph with MakeFace, and
 * ExpectFaceCornersShared checks after a split that each piece still hangs together.
 */
#include "GraphTestSupport.h"

#include <gtest/gtest.h>

using namespace VEXO::Testing;
using VEXO::Editor::Disposition::Face;
using VEXO::Editor::Disposition::Vertice;

namespace {

// The y axis points up, so the bottom corners lie at top - h. Horizontal segments run left to
// right and vertical ones top to bottom; the tests rely on this when they read v1 and v2.
Face* MakeFace(PageGraph& g, float left, float top, float w, float h)
{
    Vertice* tl = g.New<Vertice>(QVector3D(left, top, 0));
    Vertice* tr = g.New<Vertice>(QVector3D(left + w, top, 0));
    Vertice* bl = g.New<Vertice>(QVector3D(left, top - h, 0));
    Vertice* br = g.New<Vertice>(QVector3D(left + w, top - h, 0));
    return g.New<Face>(g.New<Segment>(tl, tr), g.New<Segment>(tl, bl), g.New<Segment>(bl, br),
                       g.New<Segment>(tr, br));
}

void ExpectFaceCornersShared(const Face* f)
{
    EXPECT_EQ(f->up->v1, f->left->v1);
    EXPECT_EQ(f->up->v2, f->right->v1);
    EXPECT_EQ(f->left->v2, f->bottom->v1);
    EXPECT_EQ(f->bottom->v2, f->right->v2);
}

} // namespace

TEST(CaseGeometryTest, NSplitHCutsIntoEqualFacesSharingTheCutCorners)
{
    PageGraph g;
    Face* f = MakeFace(g, -150, 0, 300, 100);
    // Kept before the split, because f itself becomes the first piece and its right end moves to x
    // = -50.
    Vertice* oldTR = f->up->v2;
    const auto faces = Face::NSplitH(f, 3);
    ASSERT_EQ(faces.size(), 3u);
    EXPECT_EQ(faces[0], f) << "the first face is the very object that was split";
    // A width of 300 in 3 pieces gives 100 each, starting from -150.
    const float lefts[] = {-150, -50, 50};
    for (int i = 0; i < 3; ++i) {
        ExpectFaceCornersShared(faces[i]);
        EXPECT_FLOAT_EQ(faces[i]->up->v1->Position().x(), lefts[i]);
        EXPECT_FLOAT_EQ(faces[i]->up->v2->Position().x(), lefts[i] + 100);
        EXPECT_FLOAT_EQ(faces[i]->up->v1->Position().y(), 0);
        EXPECT_FLOAT_EQ(faces[i]->bottom->v1->Position().y(), -100);
    }
    EXPECT_EQ(faces[0]->up->v2, faces[1]->up->v1) << "faces 0 and 1 share the corner objects at x = -50";
    EXPECT_EQ(faces[0]->bottom->v2, faces[1]->bottom->v1);
    EXPECT_NE(faces[0]->right, faces[1]->left) << "neighbours never share a segment";
    EXPECT_EQ(faces[2]->up->v2, oldTR);
}

TEST(CaseGeometryTest, NSplitVStacksFacesAndTheLastKeepsTheBottomEdge)
{
    PageGraph g;
    Face* f = MakeFace(g, -50, 0, 100, 100);
    // The split gives the original face a new place in the stack, so its bottom edge is remembered
    // here to be found again on the last piece, as the same segment object.
    auto* oldBottom = f->bottom;
    const auto faces = Face::NSplitV(f, 4);
    ASSERT_EQ(faces.size(), 4u);
    // A height of 100 in 4 pieces gives steps of 25, going down from 0.
    const float tops[] = {0, -25, -50, -75};
    for (int i = 0; i < 4; ++i) {
        ExpectFaceCornersShared(faces[i]);
        EXPECT_FLOAT_EQ(faces[i]->up->v1->Position().y(), tops[i]);
        EXPECT_FLOAT_EQ(faces[i]->bottom->v1->Position().y(), tops[i] - 25);
        if (i > 0) {
            EXPECT_EQ(faces[i - 1]->bottom->v1, faces[i]->up->v1);
            EXPECT_EQ(faces[i - 1]->bottom->v2, faces[i]->up->v2);
        }
    }
    EXPECT_EQ(faces[3]->bottom, oldBottom);
}

TEST(CaseGeometryTest, NSplitIntoOneWarnsAndAnswersTheSegment)
{
    LogCapture log;
    PageGraph g;
    Face* f = MakeFace(g, 0, 0, 10, 10);
    // Counted after the face is built, so that the comparison at the end shows the refused splits
    // left no objects behind.
    const auto before = g.OwnedObjectCount();
    for (int n : {1, 0, -3}) {
        const auto pieces = Segment::NSplit(f->up, n);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0], f->up);
        EXPECT_EQ(Face::NSplitH(f, n), std::vector<Face*>{f});
        EXPECT_EQ(Face::NSplitV(f, n), std::vector<Face*>{f});
    }
    EXPECT_TRUE(log.Contains("You cant split a segment in less than two."));
    EXPECT_EQ(g.OwnedObjectCount(), before);
    EXPECT_FLOAT_EQ(f->Width(), 10);
    EXPECT_FLOAT_EQ(f->Height(), 10);
}

// A segment without its second end and a face without any segments must measure 0 instead of
// following a null pointer.
TEST(CaseGeometryTest, MissingEndsMeasureZero)
{
    PageGraph g;
    Segment* s = g.New<Segment>(g.New<Vertice>(QVector3D(0, 0, 0)), nullptr);
    EXPECT_EQ(s->Length(), 0);
    Face* empty = g.New<Face>();
    EXPECT_EQ(empty->Width(), 0);
    EXPECT_EQ(empty->Height(), 0);
    EXPECT_EQ(empty->Id(), -1);
}

TEST(CaseGeometryTest, CornerHelpers)
{
    PageGraph g;
    Vertice* a = g.New<Vertice>(QVector3D(0, 0, 0));
    Vertice* b = g.New<Vertice>(QVector3D(10, -20, 0));
    EXPECT_EQ(Vertice::Lerp(a, b, 2.f)->Position(), b->Position()) << "percentage clamped";
    EXPECT_EQ(Vertice::Lerp(a, b, -1.f)->Position(), a->Position());
    // The static Avg makes a new corner with its own id, whereas the member a->Avg(b) below moves
    // a itself. The mean of (0, 0) and (10, -20) is (5, -10), and the drag by (1, 1) then leads to
    // (6, -9).
    Vertice* m = Vertice::Avg(a, b);
    EXPECT_EQ(m->Position(), QVector3D(5, -10, 0));
    EXPECT_NE(m->id, a->id);
    a->Avg(b);
    EXPECT_EQ(a->Position(), QVector3D(5, -10, 0));
    a->HandleDrag(QVector3D(1, 1, 0));
    EXPECT_EQ(a->Position(), QVector3D(6, -9, 0));

    Segment* s = g.New<Segment>(a, b);
    EXPECT_EQ(s->v1Id, a->id);
    // The copy has corners of its own at the same positions, and its stored corner id stays null
    // where the original's is set.
    Segment* copy = Segment::Copy(s);
    EXPECT_NE(copy->v1, a);
    EXPECT_EQ(copy->v1->Position(), a->Position());
    EXPECT_TRUE(copy->v1Id.isNull());
}

TEST(CaseGeometryTest, FaceCopySharesNothing)
{
    PageGraph g;
    Face* f = MakeFace(g, -10, 0, 20, 10);
    Face* c = Face::Copy(f);
    EXPECT_NE(c->up->v1, c->left->v1) << "the frozen copy's edges share no corner";
    EXPECT_NE(c->up->v1, f->up->v1);
    EXPECT_EQ(c->Center(), f->Center());
    // The face spans x from -10 to 10 and y from 0 to -10, which puts the centre at (0, -5).
    EXPECT_EQ(f->Center(), QVector3D(0, -5, 0));
}

TEST(CaseGeometryTest, BarsAttachToCornersOnceAndLetGoWhenTheyDie)
{
    PageGraph g;
    Face* f = MakeFace(g, 0, 0, 10, 10);
    // Declared after the graph, so both bars are destroyed while the corners they are attached to
    // still exist.
    auto bar = std::make_unique<VEXO::Editor::Disposition::Handle>();
    bar->type = HandleType::HORIZONTAL;
    f->right->Subscribe(bar.get());
    // The repeated call must not enter the corners again: the bar keeps 2, not 4.
    f->right->Subscribe(bar.get());
    EXPECT_EQ(bar->vertices.size(), 2u);
    EXPECT_EQ(f->right->v1->Horizontal(), bar.get());
    auto other = std::make_unique<VEXO::Editor::Disposition::Handle>();
    // This corner is the same object as f->right->v1, so attaching it to another bar in the
    // horizontal slot takes it away from the first.
    f->up->v2->Subscribe(other.get(), HandleType::HORIZONTAL);
    EXPECT_EQ(bar->vertices.size(), 1u) << "the corner left its previous bar";
    // Only the corner still attached moves: (10, -10) plus (5, 0) is (15, -10).
    bar->NotifyAll(QVector3D(5, 0, 0));
    EXPECT_EQ(f->right->v2->Position(), QVector3D(15, -10, 0));
    // A bar that dies must clear the corner's pointer to it, which would otherwise dangle.
    other.reset();
    EXPECT_EQ(f->up->v2->Horizontal(), nullptr);
}
