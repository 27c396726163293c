// The page graph inside the page file: save and load keep geometry, shared corners, parent
// links and labels; graphs of a bad shape are neither written nor read.
#include "GraphTestSupport.h"

#include "core/records/PageData.h"
#include "core/serialization/BinaryFormatter.h"
#include "core/serialization/SerialisationManager.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>

using namespace VEXO::Testing;
using VEXO::Serialization::BinaryFormatter;
using VEXO::Serialization::PageData;

namespace {

// Walks depth first, so cases arrive in child order. It appends to out without clearing it, so
// callers pass an empty vector, and node must not be null.
void Leaves(GraphNode* node, std::vector<CaseNode*>& out)
{
    if (node->GetNodeType() == GraphNode::NodeType::CASE_NODE)
        out.push_back(static_cast<CaseNode*>(node));
    for (GraphNode* c : node->children)
        Leaves(c, out);
}

// A random layout: splits, deletions and ratio-keeping drags of the bar after the first case.
std::shared_ptr<PageGraph> RandomGraph(unsigned seed)
{
    // The same seed repeats the same layout, but only with the same standard library, because the
    // standard leaves the algorithm of uniform_int_distribution open.
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto graph = std::make_shared<PageGraph>();
    CaseNode* first = graph->CreateFullSizeCase({700, 1000});
    graph->Init(first);
    for (int step = 0; step < 25; ++step) {
        // Collected afresh in each step, because the split or deletion of the step before changed
        // the tree and old case pointers may no longer belong to it.
        std::vector<CaseNode*> leaves;
        Leaves(graph->root, leaves);
        CaseNode* leaf = leaves[std::size_t(pick(0, int(leaves.size()) - 1))];
        // Three steps in four split. With one or two cases left the step splits whatever was
        // drawn, so a deletion starts from at least three cases and the graph never runs empty
        // here.
        if (pick(0, 3) > 0 || leaves.size() < 3) {
            const Box b = BoxOf(leaf);
            // A case 40 or less wide falls through to the height test even when a side-by-side
            // split was drawn; if it is also too low, the step does nothing. A case 41 wide may
            // still be cut into four, each about 10 wide.
            if (pick(0, 1) && b.Width() > 40)
                leaf->SplitH(pick(2, 4));
            else if (b.Height() > 40)
                leaf->SplitV(pick(2, 4));
        } else {
            leaf->Delete();
        }
    }
    graph->root->DrawLabel(0, 0);
    std::vector<CaseNode*> leaves;
    Leaves(graph->root, leaves);
    // Gives each case a ratio in eighths from 0 to 1; a draw of 3 gives 0.375. These values are
    // exact in a float, so SameGraph can compare them without a tolerance.
    for (CaseNode* l : leaves)
        l->InitLeftRatios(0.125f * float(pick(0, 8)), 1, HandleType::HORIZONTAL);
    return graph;
}

// Wraps a graph in a page of the same 700 by 1000 size that RandomGraph starts from, with one
// frame per case tied to it by the case's id.
PageData PageWith(std::shared_ptr<PageGraph> graph)
{
    PageData page;
    page.id = QUuid::createUuid();
    page.width = 700;
    page.height = 1000;
    // The parameter is null after this move, so everything below has to reach the graph through
    // page.graph.
    page.graph = std::move(graph);
    // The frame list is optional and has to exist before the loop dereferences it.
    page.frames.emplace();
    for (const QUuid& id : page.graph->GetOrderedCase()) {
        auto frame = std::make_shared<VEXO::Serialization::FrameData>();
        frame->nodeId = id;
        page.frames->push_back(frame);
    }
    return page;
}

// Walks both graphs side by side; corners must map one to one, so sharing is the same.
class SameGraph {
public:
    // Compares two nodes, then recurses into their children in step. parentB is the node of the
    // second graph through which b was reached, null for the root. A fatal assertion ends only the
    // current call, not the walk above it, so the caller has to look at the failure state
    // afterwards.
    void Nodes(const GraphNode* a, const GraphNode* b, const GraphNode* parentB)
    {
        ASSERT_NE(b, nullptr);
        // Fatal because the casts below pick the type of b from the type of a.
        ASSERT_EQ(a->GetNodeType(), b->GetNodeType());
        EXPECT_EQ(a->orientation, b->orientation);
        EXPECT_EQ(a->label, b->label);
        EXPECT_EQ(a->depth, b->depth);
        EXPECT_EQ(a->lRatio, b->lRatio);
        EXPECT_EQ(a->rRatio, b->rRatio);
        EXPECT_EQ(b->parent, parentB) << "parent links survive";
        EXPECT_EQ(b->Owner(), owner) << "every object read belongs to the graph read";
        if (a->GetNodeType() == GraphNode::NodeType::CASE_NODE) {
            EXPECT_EQ(static_cast<const CaseNode*>(a)->caseId, static_cast<const CaseNode*>(b)->caseId);
        } else {
            EXPECT_EQ(static_cast<const SplitNode*>(a)->splitType, static_cast<const SplitNode*>(b)->splitType);
            EXPECT_EQ(static_cast<const SplitNode*>(a)->n, static_cast<const SplitNode*>(b)->n);
        }
        Faces(a->face, b->face);
        // Fatal because the loop indexes both lists by the length of the first.
        ASSERT_EQ(a->children.size(), b->children.size());
        for (std::size_t i = 0; i < a->children.size(); ++i)
            Nodes(a->children[i], b->children[i], b);
    }

    // A node may have no face, but then its counterpart must have none either. Otherwise the four
    // edges are compared side by side, and both ends of each go to Corner, so a corner where two
    // edges meet is visited through both of them.
    void Faces(const Face* a, const Face* b)
    {
        ASSERT_EQ(a == nullptr, b == nullptr);
        if (!a)
            return;
        EXPECT_EQ(a->id, b->id);
        // Both arrays list the sides in the same order, so index i means the same side in each.
        const Segment* sa[] = {a->up, a->left, a->bottom, a->right};
        const Segment* sb[] = {b->up, b->left, b->bottom, b->right};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(sa[i]->v1Id, sb[i]->v1Id);
            EXPECT_EQ(sa[i]->v2Id, sb[i]->v2Id);
            Corner(sa[i]->v1, sb[i]->v1);
            Corner(sa[i]->v2, sb[i]->v2);
        }
    }

    // Pairs a corner with its counterpart and holds that pairing for the whole walk. emplace keeps
    // the first entry: if V was first met as X and later comes back as Y, forward still says X and
    // the check fails. If V and W both come back as X, forward accepts both, and only backward
    // notices.
    void Corner(const Vertice* a, const Vertice* b)
    {
        ASSERT_NE(b, nullptr);
        // Compared exactly, since saving and loading must not round a coordinate.
        EXPECT_EQ(a->Position(), b->Position());
        EXPECT_EQ(a->id, b->id);
        auto [it, added] = forward.emplace(a, b);
        EXPECT_EQ(it->second, b) << "a shared corner came back as two corners";
        auto [rit, radded] = backward.emplace(b, a);
        EXPECT_EQ(rit->second, a) << "two corners came back as one";
    }

    // Must be set to the loaded graph before Nodes runs, since each node read is compared with it.
    // It is only borrowed.
    const PageGraph* owner = nullptr;
    // Filled across all faces of one walk, so corners shared between neighbouring cases are
    // covered too. Each comparison needs a fresh SameGraph.
    std::map<const Vertice*, const Vertice*> forward, backward;
};

} // namespace

TEST(PageGraphFileTest, RandomGraphsComeBackTheSame)
{
    ASSERT_TRUE(PageGraph::RegisterBinaryMapping());
    for (unsigned seed = 1; seed <= 60; ++seed) {
        const PageData page = PageWith(RandomGraph(seed));
        QByteArray bytes;
        const VEXO::Result saved = BinaryFormatter::Serialize(page, bytes);
        ASSERT_TRUE(saved.ok) << saved.detail.toStdString();
        PageData read;
        const VEXO::Result loaded = BinaryFormatter::Deserialize(bytes, read);
        ASSERT_TRUE(loaded.ok) << "seed " << seed << ": " << loaded.detail.toStdString();
        ASSERT_NE(read.graph, nullptr);
        // The loaded graph carries no separate table of corners; they are reached through the
        // edges of the faces.
        EXPECT_FALSE(read.graph->vertices.has_value());
        SameGraph same;
        same.owner = read.graph.get();
        same.Nodes(page.graph->root, read.graph->root, nullptr);
        // Needed because assertions inside Nodes return only from the helper. This stops at the
        // first bad seed and names it.
        ASSERT_FALSE(HasFailure()) << "seed " << seed;
        // Frames know their case only by id, so each id must still be found in the loaded graph.
        for (const auto& frame : *read.frames)
            ASSERT_NE(read.graph->FindCaseById(frame->nodeId), nullptr);

        // The graph read back is a working graph: its operations allocate in it.
        std::vector<CaseNode*> leaves;
        Leaves(read.graph->root, leaves);
        // A split into two keeps the case itself as the first part and returns just the one that
        // was added.
        EXPECT_EQ(leaves.back()->SplitV(2).size(), 1u);
        EXPECT_TRUE(read.graph->CheckShape(0).ok);
    }
}

// Makes the same comparison through a real file. Seed 99 lies outside the 1 to 60 of the in-memory
// test, so it adds another layout.
TEST(PageGraphFileTest, APageFileKeepsItsGraphOnDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.vexo"));
    const PageData page = PageWith(RandomGraph(99));
    ASSERT_TRUE(VEXO::Serialization::SerialisationManager::SaveBinary(path, page).ok);
    PageData read;
    ASSERT_TRUE(VEXO::Serialization::SerialisationManager::LoadBinary(path, read).ok);
    SameGraph same;
    same.owner = read.graph.get();
    same.Nodes(page.graph->root, read.graph->root, nullptr);
}

TEST(PageGraphFileTest, AGraphWithANonFiniteCornerIsNotWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.vexo"));
    PageData page = PageWith(RandomGraph(7));
    // A valid save comes first, so that there is an old file which the refused save could damage.
    ASSERT_TRUE(VEXO::Serialization::SerialisationManager::SaveBinary(path, page).ok);
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    // Closed before the next save, because some platforms do not let an open file be replaced.
    before.close();

    LogCapture log;
    // Any ordered comparison with NaN is false, so a test of bounds alone can miss it.
    page.graph->root->GetTopRight()->SetPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    const VEXO::Result saved = VEXO::Serialization::SerialisationManager::SaveBinary(path, page);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.detail.contains("malformed page graph")) << saved.detail.toStdString();
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old) << "the previous page file stays";
}

namespace {

// Writes a page whose graph is taken as it is, with no shape check, under the real class
// names: the kind of file a broken or hostile writer produces.
struct RawGraph {
    static constexpr const char* ClassName = "VEXO.Editor.Graph.PageGraph";
    // Borrowed from the graph that was spoiled, which has to outlive the writing.
    GraphNode* root = nullptr;
    std::optional<VEXO::Serialization::Dictionary<QUuid, Vertice*>> vertices;
    template <class A>
    void Describe(A& a)
    {
        a.Field("root", root);
        a.Field("vertices", vertices);
    }
};

struct RawPage {
    static constexpr const char* ClassName = "VEXO.Serialization.PageData";
    // Supplies the ordinary fields. Its own graph member is not described; the raw graph below is
    // written under that field name instead.
    PageData page;
    std::shared_ptr<RawGraph> graph = std::make_shared<RawGraph>();
    template <class A>
    void Describe(A& a)
    {
        a.Field("id", page.id);
        a.Field("pageColor", page.pageColor);
        a.Field("pageNumber", page.pageNumber);
        a.Field("height", page.height);
        a.Field("width", page.width);
        a.Field("gutterWidth", page.gutterWidth);
        a.Field("frames", page.frames);
        a.Field("graph", graph);
        a.Field("marginLeft", page.marginLeft);
        a.Field("marginRight", page.marginRight);
        a.Field("marginTop", page.marginTop);
        a.Field("marginBottom", page.marginBottom);
    }
};

// One way to break a sound graph. The name also becomes part of the test's name, so it must stay
// unique once its punctuation and spaces are replaced.
struct Malformed {
    const char* name;
    // Spoils a three-level layout: root -> H split {a, V split {b, c}}.
    std::function<void(Page&, CaseNode* a, CaseNode* b, CaseNode* c)> spoil;
};

const Malformed kMalformed[] = {
    {"a cycle through the children", [](Page& p, CaseNode*, CaseNode* b, CaseNode*) {
         // The root's only child, the H split, is hung under the V split that it already contains,
         // so a walk without a guard would never end.
         b->parent->children.push_back(p.Root()->children[0]);
     }},
    {"a node held twice", [](Page& p, CaseNode* a, CaseNode*, CaseNode*) { a->parent->children.push_back(a); }},
    {"a wrong parent link", [](Page& p, CaseNode*, CaseNode* b, CaseNode*) { b->parent = p.Root(); }},
    {"a missing parent link", [](Page&, CaseNode* a, CaseNode*, CaseNode*) { a->parent = nullptr; }},
    {"a depth above the tree", [](Page&, CaseNode*, CaseNode* b, CaseNode*) { b->depth = 1; }},
    {"a root with a depth", [](Page& p, CaseNode*, CaseNode*, CaseNode*) { p.Root()->depth = 2; }},
    {"a case as root", [](Page& p, CaseNode* a, CaseNode*, CaseNode*) { p.graph->root = a; }},
    {"a split node without children", [](Page&, CaseNode*, CaseNode* b, CaseNode*) { b->parent->children.clear(); }},
    {"a case with children", [](Page&, CaseNode* a, CaseNode* b, CaseNode*) { a->children.push_back(b); }},
    {"a case without a face", [](Page&, CaseNode* a, CaseNode*, CaseNode*) { a->face = nullptr; }},
    {"an edge without a corner", [](Page&, CaseNode* a, CaseNode*, CaseNode*) { a->face->up->v1 = nullptr; }},
    {"a corner without a position", [](Page&, CaseNode* a, CaseNode*, CaseNode*) { a->GetTopLeft()->position.reset(); }},
    {"a corner at infinity", [](Page&, CaseNode*, CaseNode*, CaseNode* c) {
         c->GetBottomRight()->SetPosition({std::numeric_limits<float>::infinity(), -100, 0});
     }},
    {"a face whose corners are not shared", [](Page& p, CaseNode* a, CaseNode*, CaseNode*) {
         // The copy has the same position, so the geometry still looks right; only the identity of
         // the corner, which the top edge still holds in its old form, gives it away.
         a->face->left->v1 = p.graph->New<Vertice>(a->GetTopLeft()->Position());
     }},
    {"neighbours that do not share a corner", [](Page& p, CaseNode*, CaseNode* b, CaseNode* c) {
         // Here the face of c stays consistent in itself, while b keeps the old corner at the same
         // place.
         Vertice* copy = p.graph->New<Vertice>(c->GetTopLeft()->Position());
         c->ReplaceTopLeft(copy);
     }},
    {"an edge held by two cases", [](Page&, CaseNode*, CaseNode* b, CaseNode* c) { c->face->up = b->face->bottom; }},
    {"a slanted face", [](Page&, CaseNode* a, CaseNode*, CaseNode*) {
         // The top edge of a now runs from height 30 on the left to 0 on the right.
         a->GetTopLeft()->SetPosition(a->GetTopLeft()->Position() + QVector3D(0, 30, 0));
     }},
    {"an unknown orientation", [](Page&, CaseNode* a, CaseNode*, CaseNode*) { a->orientation = HandleType(7); }},
    {"nesting deeper than any page", [](Page& p, CaseNode* a, CaseNode*, CaseNode*) {
         GraphNode* holder = a->parent;
         GraphNode* inner = a;
         // Each pass slips a one-child split between holder and a, so a sinks by one level. The
         // wrappers alone exceed MaxNesting by two, and their direction alternates.
         for (int i = 0; i < PageGraph::MaxNesting + 2; ++i) {
             SplitNode* s = p.graph->New<SplitNode>(1, i % 2 ? HandleType::HORIZONTAL : HandleType::VERTICAL);
             holder->Replace(inner, s);
             s->children = {inner};
             inner->parent = s;
             inner->depth = s->depth + 1;
             holder = s;
         }
     }},
};

class PageGraphMalformed : public ::testing::TestWithParam<Malformed> {};

// Spoils a sound graph, writes it without checks and expects the reader to refuse it and leave the
// target page untouched. The normal writer must then refuse the same graph.
TEST_P(PageGraphMalformed, IsRefusedAsAnUnreadableFile)
{
    ASSERT_TRUE(PageGraph::RegisterBinaryMapping());
    Page p(300, 200);
    CaseNode* a = p.first;
    // On the 300 by 200 page, a keeps the left 150 and b gets the right 150. The next split leaves
    // b the upper 100 and gives c the lower 100.
    CaseNode* b = a->SplitH(2)[0];
    CaseNode* c = b->SplitV(2)[0];
    // Shows that the layout is sound before it is spoiled, so a later refusal comes from the
    // spoiling.
    ASSERT_TRUE(p.graph->CheckShape().ok);
    GetParam().spoil(p, a, b, c);

    RawPage raw;
    raw.graph->root = p.graph->root;
    QByteArray bytes;
    const VEXO::Result written = BinaryFormatter::Serialize(raw, bytes);
    // The raw types must get the bad graph written, or the test would never reach the reader.
    ASSERT_TRUE(written.ok) << written.detail.toStdString();

    PageData read;
    // A mark that would be overwritten if the reader filled the page before finding the graph bad.
    read.pageNumber = 42;
    const VEXO::Result loaded = BinaryFormatter::Deserialize(bytes, read);
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.key, "ER_file_unreadable");
    EXPECT_EQ(read.pageNumber, 42) << "the page is left as it was";
    EXPECT_EQ(read.graph, nullptr);

    // Our own writer refuses the same graph.
    PageData page;
    // The empty deleter leaves ownership with p; a normal shared pointer would free the graph a
    // second time. page is declared after p and so is destroyed first.
    page.graph = std::shared_ptr<PageGraph>(p.graph.get(), [](PageGraph*) {});
    QByteArray ours;
    EXPECT_FALSE(BinaryFormatter::Serialize(page, ours).ok);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PageGraphMalformed, ::testing::ValuesIn(kMalformed), [](const auto& info) {
    std::string n;
    // Test names may hold only letters, digits and underscores, so "a node held twice" becomes
    // "a_node_held_twice". The cast matters because isalnum is undefined for negative char values.
    for (const char* ch = info.param.name; *ch; ++ch)
        n += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
    return n;
});

} // namespace
