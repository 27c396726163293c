// The extension point for object graphs that core cannot see (the page graph): polymorphic
// classes created by name, objects owned by one container and linked by raw pointers, parent
// back-links and shared corners, registered at run time.
#include "core/records/Vector3Data.h"
#include "core/serialization/BinaryFormatter.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace VEXO::Testing::Dummy {

// Needed ahead of the classes: Corner and Node name Graph as their owner, and Node lists Split and
// Leaf, before any of them is defined.
class Graph;
class Split;
class Leaf;

// Belongs to a Graph, while leaves point at it with raw pointers. Two leaves may name the same
// corner, and that identity has to survive a save and load.
class Corner {
public:
    static constexpr const char* ClassName = "VEXO.Testing.Dummy.Corner";
    using BinaryOwner = Graph;
    Serialization::Vector3Data position; // a record held by value
    template <class A>
    void Describe(A& a)
    {
        a.Field("position", position);
    }
};

// Base of the polymorphic part. BinaryDerived lists the subclasses that may stand behind a Node
// pointer; a new subclass has to be added there, or saving a graph that holds one fails.
class Node {
public:
    static constexpr const char* ClassName = "VEXO.Testing.Dummy.Node";
    using BinaryOwner = Graph;
    using BinaryDerived = std::tuple<Split, Leaf>;
    // The graph deletes nodes through unique_ptr<Node>, which needs a virtual destructor. It also
    // makes the dynamic_casts in the tests possible.
    virtual ~Node() = default;

    // Links without ownership: the nodes live in Graph::nodes and must not be deleted from here.
    std::vector<Node*> children;
    int depth = 0;
    // Points back up, so the links form a cycle: root to child to root. The object graph cannot be
    // treated as a plain tree.
    Node* parent = nullptr;

    template <class A>
    void Describe(A& a)
    {
        a.Field("children", children);
        a.Field("depth", depth);
        a.Field("parent", parent);
    }
};

class Split : public Node {
public:
    static constexpr const char* ClassName = "VEXO.Testing.Dummy.Split";
    int n = 0;
    template <class A>
    void Describe(A& a)
    {
        a.Field("n", n); // own fields first, then the inherited ones
        Node::Describe(a);
    }
};

class Leaf : public Node {
public:
    static constexpr const char* ClassName = "VEXO.Testing.Dummy.Leaf";
    QUuid caseId;
    Corner* topLeft = nullptr;
    Corner* bottomRight = nullptr;
    template <class A>
    void Describe(A& a)
    {
        a.Field("caseId", caseId);
        a.Field("topLeft", topLeft);
        a.Field("bottomRight", bottomRight);
        Node::Describe(a);
    }
};

// Owns every node and corner; the links between them are raw pointers. Nodes are made by the
// graph (New), corners are handed to it (Adopt): the reader uses whichever the owner offers.
class Graph {
public:
    static constexpr const char* ClassName = "VEXO.Testing.Dummy.Graph";
    Node* root = nullptr;
    std::vector<std::unique_ptr<Node>> nodes;
    std::vector<std::unique_ptr<Corner>> corners;
    // Counts nodes made through New. Corners go through Adopt and leave it unchanged, so a graph
    // of three nodes and three corners gives 3.
    int newCalls = 0;

    template <class T>
        requires std::is_base_of_v<Node, T>
    T* New()
    {
        ++newCalls;
        auto p = std::make_unique<T>();
        // Taken before the move, which empties p. The address stays valid when the vector grows,
        // because only the unique_ptrs are moved and not the nodes.
        T* raw = p.get();
        nodes.push_back(std::move(p));
        return raw;
    }
    void Adopt(std::unique_ptr<Corner> corner) { corners.push_back(std::move(corner)); }

    // Static, so it affects every Graph in the process until it is reset; a test that sets it has
    // to put it back.
    inline static bool refuseShape = false;
    // Runs once the graph has been read. A failure here makes the whole Deserialize call fail and
    // passes its text on in the detail.
    Result OnBinaryRead() const { return refuseShape ? Result::Fail({}, "bad shape") : Result::Ok(); }

    template <class T>
    T* Make()
    {
        // The choice has to be made at compile time: New is constrained to Node types, so a call
        // to New<Corner> would not compile even in a branch never taken.
        if constexpr (std::is_base_of_v<Node, T>) {
            return New<T>();
        } else {
            auto p = std::make_unique<T>();
            T* raw = p.get();
            Adopt(std::move(p));
            return raw;
        }
    }

    template <class A>
    void Describe(A& a)
    {
        // Only the root is listed, not the two owning vectors. Nodes and corners are reached by
        // following links from it, and a load fills the vectors again through New and Adopt. An
        // object that nothing links to from the root would not be saved.
        a.Field("root", root);
    }
};

// Derives from Node but is left out of BinaryDerived on purpose, to provoke the save error. It has
// no Describe of its own and inherits that of Node.
class Unlisted : public Node {
public:
    static constexpr const char* ClassName = "VEXO.Testing.Dummy.Unlisted";
};

// A record holding the graph the way PageData holds its PageGraph.
class Holder {
public:
    static constexpr const char* ClassName = "VEXO.Testing.Dummy.Holder";
    int number = 0;
    std::shared_ptr<Graph> graph;
    template <class A>
    void Describe(A& a)
    {
        a.Field("number", number);
        a.Field("graph", graph);
    }
};

} // namespace VEXO::Testing::Dummy

// Has to stand before the first use of BinaryExternal<Graph>, as any explicit specialisation must.
// The name is the same text as Graph::ClassName, under which the tests unregister the mapping.
template <>
struct VEXO::Serialization::BinaryExternal<VEXO::Testing::Dummy::Graph> {
    static constexpr const char* ClassName = "VEXO.Testing.Dummy.Graph";
};

using namespace VEXO;
using namespace VEXO::Serialization;
using namespace VEXO::Testing::Dummy;

namespace {

// root split -> [leaf A, leaf B]; A and B share the corner on their common edge.
std::shared_ptr<Graph> MakeGraph()
{
    // Gives three nodes and three corners for four corner links. Leaf A runs from (-100, 0) to (0,
    // -50) and leaf B from (0, -50) to (100, -100), so the middle corner is the end of one and the
    // start of the other.
    auto g = std::make_shared<Graph>();
    auto* root = g->Make<Split>();
    root->n = 2;
    auto* a = g->Make<Leaf>();
    auto* b = g->Make<Leaf>();
    a->caseId = QUuid::createUuid();
    b->caseId = QUuid::createUuid();
    auto* c0 = g->Make<Corner>();
    auto* shared = g->Make<Corner>();
    auto* c2 = g->Make<Corner>();
    c0->position = Vector3Data(-100.f, 0.f, 0.f);
    shared->position = Vector3Data(0.f, -50.f, 0.f);
    c2->position = Vector3Data(100.f, -100.f, 0.f);
    a->topLeft = c0;
    a->bottomRight = shared;
    b->topLeft = shared;
    b->bottomRight = c2;
    for (Leaf* leaf : {a, b}) {
        leaf->parent = root;
        leaf->depth = 1;
        root->children.push_back(leaf);
    }
    g->root = root;
    return g;
}

// The registry is reached through static calls and outlives a test, so the mapping is added before
// each one and taken out after it. No test then depends on what another left registered.
class BinaryExtensionTest : public ::testing::Test {
protected:
    void SetUp() override { BinaryClassRegistry::Register<Graph>(); }
    void TearDown() override { BinaryClassRegistry::Unregister(Graph::ClassName); }
};

} // namespace

TEST_F(BinaryExtensionTest, OwnedGraphWithBackLinksSurvivesSaveAndLoad)
{
    Holder holder;
    holder.number = 5;
    holder.graph = MakeGraph();
    QByteArray first;
    ASSERT_TRUE(BinaryFormatter::Serialize(holder, first));

    Holder read;
    const Result r = BinaryFormatter::Deserialize(first, read);
    ASSERT_TRUE(r) << r.detail.toStdString();
    ASSERT_TRUE(read.graph);
    const Graph& g = *read.graph;
    EXPECT_EQ(g.nodes.size(), 3u); // every node was made by the graph
    EXPECT_EQ(g.newCalls, 3);
    EXPECT_EQ(g.corners.size(), 3u); // the shared corner only once
    // Succeeds only if the reader created the subclass named in the stream rather than a bare
    // Node.
    auto* root = dynamic_cast<Split*>(g.root);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->n, 2);
    ASSERT_EQ(root->children.size(), 2u);
    auto* a = dynamic_cast<Leaf*>(root->children[0]);
    auto* b = dynamic_cast<Leaf*>(root->children[1]);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->parent, root);
    EXPECT_EQ(b->parent, root);
    // Compares addresses: two corners with equal positions would not do.
    EXPECT_EQ(a->bottomRight, b->topLeft);
    EXPECT_FLOAT_EQ(a->bottomRight->position.y, -50.f);
    EXPECT_FLOAT_EQ(b->bottomRight->position.x, 100.f);
    // The cast holds because MakeGraph puts nothing but leaves under the root.
    EXPECT_EQ(a->caseId, holder.graph->root->children[0] ? static_cast<Leaf*>(holder.graph->root->children[0])->caseId : QUuid());

    QByteArray second;
    ASSERT_TRUE(BinaryFormatter::Serialize(read, second));
    // Equal bytes also cover what is not compared one by one above, such as the order of the
    // objects.
    EXPECT_EQ(second, first);

    // Derived members come first, then the inherited ones.
    Nrbf::Document doc;
    ASSERT_TRUE(Nrbf::NrbfReader::Read(first, doc));
    for (const auto& o : doc.Objects())
        if (o.kind == Nrbf::Object::Kind::Class && o.cls->name == Split::ClassName)
            EXPECT_EQ(o.cls->memberNames, (std::vector<QString>{"n", "children", "depth", "parent"}));
}

TEST_F(BinaryExtensionTest, UnregisteredGraphFailsInsteadOfBeingDropped)
{
    Holder holder;
    holder.graph = MakeGraph();
    QByteArray withGraph;
    ASSERT_TRUE(BinaryFormatter::Serialize(holder, withGraph));

    // The bytes were written while the mapping was still there, so the failure below comes from
    // the read alone.
    BinaryClassRegistry::Unregister(Graph::ClassName);
    Holder read;
    const Result r = BinaryFormatter::Deserialize(withGraph, read);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.detail.contains("no binary mapping registered for VEXO.Testing.Dummy.Graph")) << r.detail.toStdString();
    QByteArray bytes;
    EXPECT_FALSE(BinaryFormatter::Serialize(holder, bytes));

    // A missing graph needs no mapping.
    holder.graph.reset();
    ASSERT_TRUE(BinaryFormatter::Serialize(holder, bytes));
    ASSERT_TRUE(BinaryFormatter::Deserialize(bytes, read));
    EXPECT_EQ(read.graph, nullptr);
}

TEST_F(BinaryExtensionTest, ShapeCheckAfterReadingCanRefuseTheFile)
{
    Holder holder;
    holder.graph = MakeGraph();
    QByteArray bytes;
    ASSERT_TRUE(BinaryFormatter::Serialize(holder, bytes));
    Graph::refuseShape = true;
    Holder read;
    const Result r = BinaryFormatter::Deserialize(bytes, read);
    // Reset straight after the call and before the checks, so that the flag cannot reach a later
    // test.
    Graph::refuseShape = false;
    EXPECT_FALSE(r);
    EXPECT_EQ(r.key, "ER_file_unreadable");
    EXPECT_TRUE(r.detail.contains("bad shape")) << r.detail.toStdString();
}

TEST_F(BinaryExtensionTest, UnlistedSubclassFailsToSave)
{
    Holder holder;
    holder.graph = MakeGraph();
    auto* odd = holder.graph->Make<Unlisted>();
    // The save walks links from the root, so the odd node has to hang there to be met at all;
    // being owned by the graph is not enough.
    holder.graph->root->children.push_back(odd);
    QByteArray bytes;
    const Result r = BinaryFormatter::Serialize(holder, bytes);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.detail.contains("not a listed subclass")) << r.detail.toStdString();
}
