/*
 * Builds small product graphs from component manifests and checks how their dependency lists
 * become edges between nodes. A test adds its components to a ProductGraphFixture first and then
 * calls Build on the root, because only then are the manifests followed. Results are read from the
 * nodes' children, parents and flags. Captured log messages show what the graph alone cannot, such
 * as how often a component was processed. Failures are turned into a type and a message by one
 * helper, so that they can be compared like other values.
 */
#include "installer/graph/GraphBuilder.h"
#include "core/exception/Exceptions.h"
#include "core/log/Log.h"
#include "installer/graph/GraphWalks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using DataModel::DependencyType;
using DataModel::Visibility;
using InstallClient::ComponentNode;
using TestSupport::ComponentFolders;
using TestSupport::LogCapture;
using TestSupport::ProductGraphFixture;

namespace {

// An empty visible leaves the visibility unstated, which the edge reports as NotSet and not as
// Invisible.
QString Dep(const QString& id, const QString& range, const QString& type, const QString& visible = {})
{
    return ComponentFolders::Dependency(id, range, type, visible);
}

QString Deps(const QStringList& entries)
{
    return ComponentFolders::Dependencies(entries);
}

// Gives the object ids, such as "core,v=1.5", in the order of the edges, so a comparison checks
// the chosen versions and their order together.
QStringList ChildIds(ComponentNode* node)
{
    QStringList ids;
    for (const ComponentNode::Edge& edge : node->children) {
        ids.append(edge.first->GetObjectId());
    }
    return ids;
}

// Returns the type and message of a thrown CoreException, or -1 and an empty message when nothing
// is thrown. Exceptions of other kinds pass through and fail the test.
std::pair<int, QString> FailureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Core::CoreException& failure) {
        return {failure.GetType(), failure.GetMessage()};
    }
    return {-1, QString()};
}

TEST(GraphBuilder, EdgesFollowTheDependencyListsToTheLatestVersionInRange)
{
    ProductGraphFixture product;
    ComponentNode* root =
        product.Add("product", "1.0",
                    Deps({Dep("core", "[1.0,2.0)", "required"), Dep("docs", "[1.0]", "recommended", "true"),
                          Dep("extras", "[1.0]", "optional", "false")}));
    product.Add("core", "1.0");
    product.Add("core", "1.5", Deps({Dep("runtime", "[1.0]", "required")}));
    // The product asks for core in [1.0,2.0). This version lies just outside, as the upper end is
    // exclusive, so the choice is between 1.0 and 1.5 and the later one wins.
    product.Add("core", "2.0");
    product.Add("docs", "1.0", Deps({Dep("runtime", "[1.0]", "required")}));
    product.Add("extras", "1.0");
    product.Add("runtime", "1.0");
    product.Add("unused", "1.0");

    LogCapture log;
    product.Build(root);
    EXPECT_EQ(ChildIds(root), (QStringList{"core,v=1.5", "docs,v=1.0", "extras,v=1.0"}));
    const auto& edges = root->children;
    const QList<std::pair<DependencyType, Visibility>> expected = {
        {DependencyType::Required, Visibility::NotSet},
        {DependencyType::Recommended, Visibility::Visible},
        {DependencyType::Optional, Visibility::Invisible}};
    // Walks the expected pairs alongside the edges, which come in the order of the product's
    // dependency list.
    int position = 0;
    for (const ComponentNode::Edge& edge : edges) {
        EXPECT_EQ(edge.second->type, expected[position].first);
        EXPECT_EQ(edge.second->visibility, expected[position].second);
        EXPECT_TRUE(edge.second->enabled);
        EXPECT_FALSE(edge.second->ignored);
        // Both ends share the one edge object.
        EXPECT_EQ(edge.first->parents.front().second, edge.second);
        ++position;
    }
    EXPECT_EQ(root->children.front().second->range, Core::VersionRange("[1.0,2.0)"));

    // The shared child has one parent entry per parent and its own dependencies are processed once.
    ComponentNode* runtime = product.Node("runtime");
    // Core 1.5 and docs both require runtime. The front and back entries show that core's branch
    // was followed before docs was reached.
    ASSERT_EQ(runtime->parents.size(), 2u);
    EXPECT_EQ(runtime->parents.front().first, product.Node("core", "1.5"));
    EXPECT_EQ(runtime->parents.back().first, product.Node("docs"));
    // The two arrivals at runtime leave one message each: the first processes it, the second finds
    // it already processed.
    EXPECT_EQ(log.Messages().count("Processing dependencies of 'runtime,v=1.0'."), 1);
    EXPECT_EQ(log.Messages().count("'runtime,v=1.0' already processed."), 1);

    for (const char* id : {"product", "docs", "extras", "runtime"}) {
        EXPECT_FALSE(product.Node(id)->detached) << id;
    }
    // Core is checked apart from the loop because it exists in several versions and has to be
    // looked up by version too.
    EXPECT_FALSE(product.Node("core", "1.5")->detached);
    // Detached marks what the build did not reach from the root: core 2.0 is out of range, and no
    // component names unused.
    EXPECT_TRUE(product.Node("core", "2.0")->detached);
    EXPECT_TRUE(product.Node("unused")->detached);
}

TEST(GraphBuilder, MissingDependenciesFailWhenRequiredAndAreSkippedOtherwise)
{
    // A row with an error text expects the build to fail with it. A row with an empty error
    // expects success and the given warning in the log.
    const struct
    {
        const char* label;
        QString dependency;
        QString error;
        QString warning;
    } cases[] = {
        {"required id absent", Dep("ghost", "[1.0]", "required"),
         "Unsatisfied dependency: 'ghost' version '[1.0]' is required for 'product,v=1.0', but is not found!",
         ""},
        {"required version outside the range", Dep("core", "[3.0,4.0)", "required"),
         "Unsatisfied dependency: 'core' version '[3.0,4.0)' is required for 'product,v=1.0', but is not "
         "found!",
         ""},
        {"recommended", Dep("core", "[3.0,4.0)", "recommended"), "",
         "Warning! Unsatisfied recommended or optional dependency: 'core' version '[3.0,4.0)' for "
         "'product,v=1.0'"},
        {"optional", Dep("ghost", "[1.0]", "optional"), "",
         "Warning! Unsatisfied recommended or optional dependency: 'ghost' version '[1.0]' for "
         "'product,v=1.0'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ProductGraphFixture product;
        // The dependency under test stands first and one that can be met follows it, so the
        // skipping cases also show that the build goes on to the next entry.
        ComponentNode* root =
            product.Add("product", "1.0", Deps({c.dependency, Dep("core", "[1.0]", "required")}));
        product.Add("core", "1.0");
        LogCapture log;
        const auto [type, message] = FailureOf([&] { product.Build(root); });
        if (!c.error.isEmpty()) {
            // The expected type is read from an instance of the exception, so its number is not
            // repeated here.
            EXPECT_EQ(type, Core::UnsatisfiedDependencyException(QString()).GetType());
            EXPECT_EQ(message, c.error);
            // After a failed build neither the warning nor the children are checked.
            continue;
        }
        EXPECT_EQ(type, -1) << message.toStdString();
        EXPECT_TRUE(log.LeveledMessages().contains("WARNING : " + c.warning))
            << log.Messages().join('\n').toStdString();
        EXPECT_EQ(ChildIds(root), QStringList{"core,v=1.0"});
    }
}

TEST(GraphBuilder, AComponentWhoseManifestFailsItsCheckStopsTheBuildAndReachesTheUser)
{
    ProductGraphFixture product;
    ComponentNode* root = product.Add("product", "1.0", Deps({Dep("core", "[1.0]", "required")}));
    ComponentNode* core = product.Add("core", "1.0");
    // The manifest is replaced after Add, with version 6.6 in place of 1.0, so its content no
    // longer fits the checksum expected for it.
    TestSupport::WriteFile(core->GetManifestPath(), ComponentFolders::ManifestJson("core", "6.6"));
    // These errors are held by Log itself and not by this test, so one left by an earlier test
    // could otherwise satisfy the check below.
    Core::Log::ClearUserInterfaceErrors();

    const auto [type, message] = FailureOf([&] { product.Build(root); });
    const QString expected =
        QStringLiteral("Failed to load manifest file.\nCannot validate integrity of JSON "
                       "document %1, checksum is incorrect or file is missing.")
            .arg(core->GetManifestPath());
    EXPECT_EQ(type, Core::CoreException(QString()).GetType());
    EXPECT_EQ(message, expected);
    EXPECT_TRUE(Core::Log::GetUserInterfaceErrors().contains(expected));
    // The manifest that failed its check must not stay attached to the node.
    EXPECT_EQ(core->GetLoadedManifest(), nullptr);
    // A null root is refused with an ArgumentException.
    EXPECT_THROW(InstallClient::BuildDependencies(nullptr, &product.pool), Core::ArgumentException);
}

TEST(GraphBuilder, ACycleIsReportedOnceAndTheBuildEnds)
{
    ProductGraphFixture product;
    ComponentNode* root = product.Add("product", "1.0", Deps({Dep("a", "[1.0]", "required")}));
    product.Add("a", "1.0", Deps({Dep("b", "[1.0]", "required")}));
    // From b two ways lead back to a: through c, and directly. C is listed first, so the longer
    // cycle is found and logged before the shorter one.
    product.Add("b", "1.0", Deps({Dep("c", "[1.0]", "required"), Dep("a", "[1.0]", "recommended")}));
    product.Add("c", "1.0", Deps({Dep("a", "[1.0]", "required")}));

    LogCapture log;
    product.Build(root);
    const QStringList cycles = log.Messages().filter("Dependency cycle");
    ASSERT_EQ(cycles.size(), 2) << log.Messages().join('\n').toStdString();
    EXPECT_EQ(cycles[0],
              "Dependency cycle: 'a,v=1.0' -> 'b,v=1.0' -> 'c,v=1.0' -> 'a,v=1.0'. The dependencies of "
              "'a,v=1.0' are not followed again.");
    EXPECT_EQ(cycles[1],
              "Dependency cycle: 'a,v=1.0' -> 'b,v=1.0' -> 'a,v=1.0'. The dependencies of 'a,v=1.0' are "
              "not followed again.");
    // The closing edges stay, as the manifests state them.
    EXPECT_EQ(ChildIds(product.Node("c")), QStringList{"a,v=1.0"});
    // The three parents are product, b and c: the ordinary edge and the two that close the cycles.
    EXPECT_EQ(product.Node("a")->parents.size(), 3u);
    // Three edges lead to a, yet its dependencies are processed once; following them again would
    // never end.
    EXPECT_EQ(log.Messages().count("Processing dependencies of 'a,v=1.0'."), 1);
}

TEST(GraphBuilder, MutuallyExclusiveGroupsHoldOnlyTheMembersTheProductReaches)
{
    ProductGraphFixture product;
    ComponentNode* root =
        product.Add("product", "1.0",
                    Deps({Dep("gcc", "[1.0]", "optional"), Dep("clang", "[1.0]", "optional"),
                          Dep("icx", "[1.0]", "optional")}));
    // Msvc belongs to the same group but the product does not depend on it, so it must neither
    // appear among the others' members nor have any of its own.
    for (const char* id : {"gcc", "clang", "icx", "msvc"}) {
        product.Add(id, "1.0", R"("mutuallyExclusiveGroup":"compiler")");
    }
    product.Build(root);
    const auto members = [&](const char* id) {
        QStringList ids;
        for (ComponentNode* node : product.Node(id)->mutuallyExclusiveNodes) {
            ids.append(node->GetObjectId());
        }
        return ids;
    };
    // A node's own id is left out, and the rest keep the order of the product's dependency list:
    // clang sees gcc and then icx.
    EXPECT_EQ(members("gcc"), (QStringList{"clang,v=1.0", "icx,v=1.0"}));
    EXPECT_EQ(members("clang"), (QStringList{"gcc,v=1.0", "icx,v=1.0"}));
    EXPECT_EQ(members("icx"), (QStringList{"gcc,v=1.0", "clang,v=1.0"}));
    EXPECT_TRUE(members("msvc").isEmpty());
    EXPECT_TRUE(product.Node("product")->mutuallyExclusiveNodes.isEmpty());
}

} // namespace
