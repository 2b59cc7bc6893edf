/*
 * Checks when a component is shown to the user and when it counts as a top-level entry of the
 * product. Visibility is decided on the edges from the parents, with the component's own manifest
 * as the fallback for an edge that says nothing. The top-level test adds two conditions to that:
 * the node must be a direct child of the root, and the edge must have one of the requested types.
 * Tables of cases cover the rules, and damaged edges are put into a built graph by hand to test
 * the exceptions.
 */
#include "installer/graph/NodeVisibility.h"
#include "core/exception/Exceptions.h"
#include "tests/support/ProductGraphFixture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using DataModel::DependencyType;
using InstallClient::ComponentNode;
using TestSupport::ComponentFolders;
using TestSupport::ProductGraphFixture;

namespace {

// The visibility is passed as text because it has three states: "true", "false" and empty, which
// leaves the decision to the manifest of the child.
QString Dep(const QString& id, const QString& type, const QString& visible)
{
    return ComponentFolders::Dependency(id, "[1.0]", type, visible);
}

TEST(NodeVisibility, AnyShowingParentEdgeMakesTheNodeVisible)
{
    // An explicit edge beats the manifest: "hidden" stays false although the manifest says
    // visible. Among several edges one that shows is enough, so {"false", "true"} gives true with
    // a hidden manifest. In {"false", ""} the second edge falls back to the manifest, which is
    // hidden too, and the result is false.
    const struct
    {
        const char* label;
        QStringList edgeVisibilities; // one parent per entry
        bool ownVisible;
        bool expected;
    } cases[] = {
        {"shown", {"true"}, false, true},
        {"hidden", {"false"}, true, false},
        {"left to a visible manifest", {""}, true, true},
        {"left to a hidden manifest", {""}, false, false},
        {"hidden once, shown once", {"false", "true"}, false, true},
        {"hidden twice", {"false", ""}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The ids are the same in each case, so each needs a graph of its own.
        ProductGraphFixture product;
        QStringList parents;
        for (int i = 0; i < c.edgeVisibilities.size(); ++i) {
            const QString parent = QStringLiteral("parent%1").arg(i);
            product.Add(parent, "1.0",
                        ComponentFolders::Dependencies({Dep("child", "required", c.edgeVisibilities[i])}));
            parents.append(Dep(parent, "required", "true"));
        }
        product.Add("child", "1.0", c.ownVisible ? R"("visible":true)" : R"("visible":false)");
        ComponentNode* root = product.Add("product", "1.0", ComponentFolders::Dependencies(parents));
        product.Build(root);
        EXPECT_EQ(InstallClient::IsNodeVisible(product.Node("child")), c.expected);
        // The root has no parent edge that could show it.
        EXPECT_FALSE(InstallClient::IsNodeVisible(root));
    }
    EXPECT_FALSE(InstallClient::IsNodeVisible(nullptr));
}

TEST(NodeVisibility, TopLevelNodesAreVisibleChildrenOfTheRootThroughOneOfTheTypes)
{
    ProductGraphFixture product;
    ComponentNode* root = product.Add(
        "product", "1.0",
        ComponentFolders::Dependencies({Dep("core", "required", "true"), Dep("docs", "optional", "true"),
                                        Dep("runtime", "required", "false")}));
    product.Add("core", "1.0", ComponentFolders::Dependencies({Dep("deep", "required", "true")}));
    product.Add("docs", "1.0");
    product.Add("runtime", "1.0");
    product.Add("deep", "1.0");
    InstallClient::ComponentGraph* graph = product.Build(root);
    const QList<DependencyType> required{DependencyType::Required};
    const QList<DependencyType> any{DependencyType::Required, DependencyType::Optional,
                                    DependencyType::Recommended};
    // Docs passes or fails by the requested types alone. Runtime is a direct child but hidden,
    // deep is shown but sits below core, and product is the root itself, so these three fail even
    // with all types allowed.
    const struct
    {
        QString id;
        QList<DependencyType> types;
        bool expected;
    } cases[] = {
        {"core", required, true}, {"docs", required, false}, {"docs", any, true},
        {"runtime", any, false},  {"deep", any, false},      {"product", any, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InstallClient::IsTopLevelNode(graph, InstallClient::Index{c.id, Core::Version("1.0"), {}},
                                                c.types),
                  c.expected)
            << c.id.toStdString();
    }
    EXPECT_FALSE(InstallClient::IsTopLevelNode(nullptr, {}, any));

    // An edge without dependency data cannot be judged and must throw. The id "none" matches no
    // node, so the search cannot end early at a good edge and has to reach this last one.
    graph->root->children.emplace_back(product.Node("docs"), nullptr);
    EXPECT_THROW(
        InstallClient::IsTopLevelNode(graph, InstallClient::Index{"none", Core::Version("1.0"), {}}, any),
        Core::InvalidOperationException);
    // Now the other half is missing: the dependency data exists but the node is null, which must
    // throw as well.
    graph->root->children.back() =
        ComponentNode::Edge(nullptr, std::make_shared<InstallClient::DependencyData>());
    EXPECT_THROW(
        InstallClient::IsTopLevelNode(graph, InstallClient::Index{"none", Core::Version("1.0"), {}}, any),
        Core::InvalidOperationException);
    // Takes the damaged edge out again, so the fixture is destroyed with the edges that Build
    // made.
    graph->root->children.pop_back();
}

} // namespace
