/*
 * Changes a built graph in many places, resets it once and checks which changes are gone and which
 * remain. The changes cover selection, disabling, install directories, dependency edges, meta
 * variables and the totals of the graph. The reset has to come after Build, because it works on
 * the existing nodes and edges and keeps them.
 */
#include "installer/graph/GraphReset.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/graph/Selection.h"
#include "tests/support/ProductGraphFixture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;
using TestSupport::ComponentFolders;

namespace {

TEST(GraphReset, EveryNodeReturnsToItsLoadedStateAndTheStructureStays)
{
    TestSupport::ProductGraphFixture product;
    ComponentNode* root = product.AddProduct(
        "product", ComponentFolders::Dependencies({ComponentFolders::Dependency("a", "[1.0]", "required"),
                                                   ComponentFolders::Dependency("b", "[1.0]", "optional")}));
    // Sharing the group "g" makes a and b exclude each other. Build derives that link, and the
    // reset must not lose it.
    product.Add("a", "1.0", R"("mutuallyExclusiveGroup":"g")");
    product.Add("b", "1.0", R"("mutuallyExclusiveGroup":"g")");
    product.Build(root);
    // Gives the reset a real selection to undo, made by the same function that other graph tests
    // use.
    InstallClient::SelectNode(&product.graph, root, false);
    ComponentNode* a = product.Node("a");
    ComponentNode* b = product.Node("b");
    b->SetDisabled(ComponentData::DisabledByDowngrade, "newer", "details");
    a->installDirLocked = true;
    a->otherInstallDirs = {"/opt/a"};
    a->metaVariables->SetValue("InstallDir", "/opt/a");
    a->metaVariables->SetValue("ProductLockDirectory", "/opt");
    a->metaVariables->SetValue("Kept", "yes");
    a->AddNewerInstalledVersion(Core::Version("2.0"), "/opt/a");
    a->downloadSize = 42;
    // The front edge leads to a, the first dependency in the manifest. Both edge flags are set
    // against their expected values after the reset.
    root->children.front().second->enabled = false;
    root->children.front().second->ignored = true;
    product.graph.downloadSize = 7;
    product.graph.installationSize = 9;
    a->installState = ComponentData::Installed;

    InstallClient::ResetGraphState(&product.graph);
    product.pool.ForEach([](ComponentNode* node) {
        EXPECT_EQ(node->disabledState, ComponentData::Enabled);
        EXPECT_TRUE(node->disabledReason.isEmpty());
        EXPECT_TRUE(node->disabledDetails.isEmpty());
        EXPECT_EQ(node->selectionState, ComponentData::NotSelected);
        EXPECT_EQ(node->installState, ComponentData::NotInstalled);
        EXPECT_FALSE(node->installDirLocked);
        EXPECT_TRUE(node->otherInstallDirs.isEmpty());
        // Checked on all three nodes, although only a was given the two directory variables; a
        // variable that is absent comes back as an invalid value.
        EXPECT_FALSE(node->metaVariables->GetValue("InstallDir", true).isValid());
        EXPECT_FALSE(node->metaVariables->GetValue("ProductLockDirectory", true).isValid());
        for (const ComponentNode::Edge& edge : node->children) {
            EXPECT_TRUE(edge.second->enabled);
            EXPECT_FALSE(edge.second->ignored);
        }
    });
    EXPECT_EQ(product.graph.downloadSize, 0);
    EXPECT_EQ(product.graph.installationSize, 0);
    // What the filters recompute themselves stays until they do.
    EXPECT_EQ(a->metaVariables->GetValue("Kept", true).toString(), "yes");
    EXPECT_EQ(a->GetMaxNewerInstalledVersion("/opt/a"), Core::Version("2.0"));
    EXPECT_EQ(a->downloadSize, 42);
    // Build's exclusion link and the two edges of the root are structure, not state, so they
    // outlive the reset.
    EXPECT_EQ(a->mutuallyExclusiveNodes, QList<ComponentNode*>{b});
    EXPECT_EQ(root->children.size(), 2u);

    // A null graph is accepted and does nothing; the test passes if the call returns.
    InstallClient::ResetGraphState(nullptr);
}

} // namespace
