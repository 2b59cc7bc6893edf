/*
 * Walks component graphs depth first and checks the order, the single visit per node, early stops
 * and the handling of flags. A five-node graph with a shared library serves the order and stop
 * tests and is also walked from two threads at once. Two generated graphs, a ladder of diamonds
 * and a long chain, then put Build, the walks, SelectNode and DeselectNode under load. There the
 * number of visits or log lines shows that the work grows with nodes and edges and not with paths.
 */
#include "installer/graph/GraphWalks.h"
#include "installer/graph/Selection.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"

#include <gtest/gtest.h>

#include <QThread>

#include <thread>

using namespace BramoInstaller;
using InstallClient::ComponentNode;
using TestSupport::ComponentFolders;
using TestSupport::ProductGraphFixture;

namespace {

// Keeps the order of the ids, which becomes the order of the children and so decides the expected
// walks.
QString Requires(const QStringList& ids)
{
    QStringList entries;
    for (const QString& id : ids) {
        entries.append(ComponentFolders::Dependency(id, "[1.0]", "required", "false"));
    }
    return ComponentFolders::Dependencies(entries);
}

// product -> app -> (lib, tools); tools -> lib; product -> docs
class GraphWalksTest : public ::testing::Test
{
protected:
    // Lib can be reached through app directly and through tools, so a walk that forgot its marks
    // would visit it twice.
    void SetUp() override
    {
        root = product.Add("product", "1.0", Requires({"app", "docs"}));
        product.Add("app", "1.0", Requires({"lib", "tools"}));
        product.Add("tools", "1.0", Requires({"lib"}));
        product.Add("lib", "1.0");
        product.Add("docs", "1.0");
        product.Build(root);
    }

    // With before set to true a node is recorded ahead of its children, with false after them.
    QStringList Walk(bool before)
    {
        QStringList visited;
        InstallClient::VisitDepthFirst(
            root, [&visited](ComponentNode* node) { visited.append(node->GetManifest()->GetId()); }, before);
        return visited;
    }

    ProductGraphFixture product;
    ComponentNode* root = nullptr;
};

TEST_F(GraphWalksTest, ChildrenAreWalkedInManifestOrderAndEveryNodeOnce)
{
    // Lib is met first as a child of app, so it stands before tools and is skipped when tools
    // leads to it again. In the second walk tools has no unvisited child left and follows lib at
    // once.
    EXPECT_EQ(Walk(true), (QStringList{"product", "app", "lib", "tools", "docs"}));
    EXPECT_EQ(Walk(false), (QStringList{"lib", "tools", "app", "docs", "product"}));
}

TEST_F(GraphWalksTest, AStoppedNodeIsLeftOutWithWhatOnlyItReaches)
{
    QStringList visited;
    int asked = 0;
    // The stop function is asked once for each node reached: product gives 1, app gives 2 and
    // stops, docs gives 3 and goes on. A stop therefore cuts off one branch and does not end the
    // walk.
    InstallClient::VisitDepthFirstUntil(
        root, [&visited](ComponentNode* node) { visited.append(node->GetManifest()->GetId()); },
        [&asked]() { return ++asked == 2; }, true);
    // The second node marked is app: it and lib and tools below it are not visited.
    EXPECT_EQ(visited, (QStringList{"product", "docs"}));
    // An empty visitor or stop function is not skipped silently: calling an empty std::function
    // throws this exception.
    EXPECT_THROW(InstallClient::VisitDepthFirst(root, InstallClient::NodeVisitor(), true),
                 std::bad_function_call);
    EXPECT_THROW(InstallClient::VisitDepthFirstUntil(
                     root, [](ComponentNode*) {}, {}, true),
                 std::bad_function_call);
}

TEST_F(GraphWalksTest, ResettingTheFlagsClearsWhatTheSequenceCreatorWrote)
{
    // Any value other than 0 would do here; it only has to differ from the cleared state.
    product.pool.ForEach([](ComponentNode* node) { node->sequenceFlags = 4; });
    int visited = 0;
    InstallClient::VisitGraph(
        &product.graph, root, [&visited](ComponentNode*) { ++visited; }, false);
    EXPECT_EQ(visited, 5);
    product.pool.ForEach([](ComponentNode* node) { EXPECT_EQ(node->sequenceFlags, 0u); });
}

TEST_F(GraphWalksTest, WalksOnTwoThreadsNeverSeeEachOthersMarks)
{
    // Each walk owns its marks, so two walks over one graph at the same time both see every node.
    const auto count = [this]() {
        // Each thread makes 200 walks over 5 nodes, so 1,000 visits are expected. A mark seen
        // across threads would make one of the counts fall short.
        int visits = 0;
        for (int round = 0; round < 200; ++round) {
            InstallClient::VisitDepthFirst(
                root, [&visits](ComponentNode*) { ++visits; }, true);
        }
        return visits;
    };
    // Each thread writes its own counter, and both are read after the joins, so the counters
    // themselves need no lock.
    int first = 0;
    int second = 0;
    std::thread one([&] { first = count(); });
    std::thread two([&] { second = count(); });
    one.join();
    two.join();
    EXPECT_EQ(first, 1000);
    EXPECT_EQ(second, 1000);
}

TEST(GraphWalks, DiamondsAreWalkedInLinearTime)
{
    // 40 levels of two nodes, each depending on both nodes of the next level: 2^40 paths, 81 nodes.
    ProductGraphFixture product;
    const int levels = 40;
    const auto name = [](int level, char side) {
        return QStringLiteral("n%1%2").arg(level).arg(side);
    };
    // Both nodes of a level get the same dependencies, and the last level gets none. Children are
    // named before they are added, which works because Build resolves the ids later.
    for (int level = 0; level < levels; ++level) {
        const QString members =
            level + 1 < levels ? Requires({name(level + 1, 'a'), name(level + 1, 'b')}) : QString();
        product.Add(name(level, 'a'), "1.0", members);
        product.Add(name(level, 'b'), "1.0", members);
    }
    ComponentNode* root = product.Add("product", "1.0", Requires({name(0, 'a'), name(0, 'b')}));
    // Capturing starts before Build, because the messages of Build are counted as well.
    TestSupport::LogCapture log;
    product.Build(root);
    // That is 162 lines, two for each of the 81 nodes. Following every path instead would never
    // finish.
    EXPECT_EQ(log.Messages().filter("Processing dependencies of").size(), 2 * (2 * levels + 1));

    int visits = 0;
    InstallClient::VisitDepthFirst(
        root, [&visits](ComponentNode*) { ++visits; }, false);
    EXPECT_EQ(visits, 2 * levels + 1);

    InstallClient::SelectNode(&product.graph, root, false);
    // One line for the root and one for each edge: 1 + 2 + 4 * 39 = 159. A node may be reached
    // over several edges, but its own children are gone through once.
    EXPECT_EQ(log.Messages().filter("Selection of node '").size(), 1 + 2 + 4 * (levels - 1));
    product.pool.ForEach([](ComponentNode* node) { EXPECT_EQ(node->selectionState, 1); });
    // Deselecting one node at the bottom takes away everything that requires it, level by level up
    // to the root, and then its sibling too, which no selected node needs any more.
    InstallClient::DeselectNode(&product.graph, product.Node(name(levels - 1, 'a')), nullptr);
    product.pool.ForEach([](ComponentNode* node) { EXPECT_EQ(node->selectionState, 0); });
}

} // namespace

namespace {

TEST(GraphWalks, ALongChainNeverRunsOutOfStack)
{
    // 1,000 components, each requiring the next, handled on a thread with a small stack: every graph
    // operation keeps its path on a stack of its own, not on the call stack.
    ProductGraphFixture product;
    const int length = 1000;
    for (int i = 0; i < length; ++i) {
        product.Add(QStringLiteral("c%1").arg(i), "1.0",
                    i + 1 < length ? Requires({QStringLiteral("c%1").arg(i + 1)}) : QString());
    }
    ComponentNode* root = product.Add("product", "1.0", Requires({"c0"}));
    int visits = 0;
    // The lambda captures by reference, so product, root and visits have to outlive the worker.
    QThread* worker = QThread::create([&] {
        product.Build(root);
        InstallClient::VisitDepthFirst(
            root, [&visits](ComponentNode*) { ++visits; }, false);
        InstallClient::SelectNode(&product.graph, root, false);
        InstallClient::DeselectNode(&product.graph, product.Node(QStringLiteral("c%1").arg(length - 1)),
                                    nullptr);
    });
    // Has to be set before start, since the stack size of a running thread cannot be changed. 128
    // KiB for 1,000 levels leaves about 131 bytes a level, too little for one call frame per
    // component.
    worker->setStackSize(128 * 1024);
    worker->start();
    // No time limit here: the worker uses the product, so the test must not end before it does.
    worker->wait();
    // Allowed only after the wait: deleting a QThread that still runs ends the program.
    delete worker;
    EXPECT_EQ(visits, length + 1);
    // The deselection started at c999, the far end of the chain, and had to climb through all
    // 1,000 requirements to get here.
    EXPECT_EQ(root->selectionState, 0);
    EXPECT_EQ(product.Node("c0")->selectionState, 0);
}

} // namespace
