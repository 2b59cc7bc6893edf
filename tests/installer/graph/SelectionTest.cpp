/*
 * Builds small product graphs in memory, selects and deselects nodes in them, and checks which
 * components end up selected and what the log says about it. The helpers turn short calls into the
 * manifest text of dependencies, the fixture turns components into linked nodes, and the tests
 * then work on those nodes by id. The order is fixed: add components, build from the root, then
 * select or deselect. Results are read back from the nodes' own selection state, so a test sees
 * the effect on parents and siblings as well as on the node it named.
 */
#include "installer/graph/Selection.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;
using TestSupport::ComponentFolders;
using TestSupport::LogCapture;
using TestSupport::ProductGraphFixture;

namespace {

// The defaults describe a hidden dependency on exactly version 1.0, the version nearly all
// components here are added with, so a test spells out visibility or range only where it matters.
// An empty visible string is a case of its own: the edge then gives no answer and the component's
// own flag counts.
QString Dep(const QString& id, const QString& type, const QString& visible = "false",
            const QString& range = "[1.0]")
{
    // The fixture's helper takes the range before the type, the reverse of the order used here.
    return ComponentFolders::Dependency(id, range, type, visible);
}

QString Deps(const QStringList& entries)
{
    return ComponentFolders::Dependencies(entries);
}

class SelectionTest : public ::testing::Test
{
protected:
    ComponentNode* Node(const QString& id) { return product.Node(id); }
    bool Selected(const QString& id) { return Node(id)->selectionState == ComponentData::Selected; }
    void Select(const QString& id, bool skip = false)
    {
        InstallClient::SelectNode(&product.graph, Node(id), skip);
    }
    // The null third argument means that no second graph is consulted, so a parent's need can be
    // met within this graph alone. The coexistence test calls DeselectNode itself to pass one.
    void Deselect(const QString& id) { InstallClient::DeselectNode(&product.graph, Node(id), nullptr); }
    // The list comes in the order in which the pool visits its nodes, and the tests compare it as
    // an ordered list. The expected lists are therefore sorted by id, not by the order of adding:
    // "docs" is expected before "lib" although it is added after it.
    QStringList SelectedIds()
    {
        QStringList ids;
        product.pool.ForEach([&ids](ComponentNode* node) {
            if (node->selectionState == ComponentData::Selected) {
                ids.append(node->GetManifest()->GetId());
            }
        });
        return ids;
    }

    // GoogleTest constructs the test class anew for each test, so no node or selection state
    // carries over from one test to the next.
    ProductGraphFixture product;
};

// The disabled driver fails app, since app requires it, and app in turn fails product. The
// siblings lib and docs are tried all the same and stay selected, so a failed selection is not
// rolled back.
TEST_F(SelectionTest, ARequiredDisabledComponentLeavesEveryoneAboveItNotSelected)
{
    ComponentNode* root =
        product.Add("product", "1.0", Deps({Dep("app", "required"), Dep("docs", "required")}));
    product.Add("app", "1.0", Deps({Dep("driver", "required"), Dep("lib", "required")}));
    product.Add("driver", "1.0");
    product.Add("lib", "1.0");
    product.Add("docs", "1.0");
    product.Build(root);
    Node("driver")->SetDisabled(ComponentData::DisabledByPrerequisite, "Missing kernel", "");

    LogCapture log;
    Select("product");
    EXPECT_TRUE(
        log.Contains("Selection of required child node 'driver,v=1.0', by 'app,v=1.0' node skipped, because "
                     "dependency/node is disabled."));
    EXPECT_TRUE(
        log.Contains("Selection of required child node 'app,v=1.0', by 'product,v=1.0' node failed."));
    EXPECT_TRUE(
        log.Contains("Selection of 'product,v=1.0' node completed, selection state is 'Not Selected'"));
    // What could be selected is; the failure travels up through the required edges only.
    EXPECT_EQ(SelectedIds(), (QStringList{"docs", "lib"}));
}

// Five edges cover the combinations of type and visibility. The hidden ones are followed in both
// calls, a visible optional one in neither, and a visible recommended one only when the skip flag
// is off.
TEST_F(SelectionTest, VisibleOptionalAndOptionallyVisibleRecommendedChildrenAreLeftToTheUser)
{
    ComponentNode* root =
        product.Add("product", "1.0",
                    Deps({Dep("opt-shown", "optional", "true"), Dep("opt-hidden", "optional", "false"),
                          Dep("rec-shown", "recommended", "true"), Dep("rec-hidden", "recommended", "false"),
                          Dep("rec-own", "recommended", "")}));
    product.Add("opt-shown", "1.0");
    product.Add("opt-hidden", "1.0");
    product.Add("rec-shown", "1.0");
    product.Add("rec-hidden", "1.0");
    // The edge to this component has an empty visibility, so the flag set here is what makes the
    // dependency count as visible.
    product.Add("rec-own", "1.0", R"("visible":true)");
    product.Build(root);

    LogCapture log;
    Select("product", true);
    EXPECT_EQ(SelectedIds(), (QStringList{"opt-hidden", "product", "rec-hidden"}));
    EXPECT_TRUE(
        log.Contains("Optional dependency to 'opt-shown,v=1.0' from 'product,v=1.0' is visible, skipping."));
    EXPECT_TRUE(
        log.Contains("Recommended dependency to 'rec-own,v=1.0' from 'product,v=1.0' is visible, and skipped "
                     "by skipSelectionOfVisibleRecommendedDependencies."));

    // Selecting a product that is already selected still walks its children again, which is how
    // rec-shown and rec-own join the earlier selection.
    Select("product", false);
    EXPECT_EQ(SelectedIds(), (QStringList{"opt-hidden", "product", "rec-hidden", "rec-own", "rec-shown"}));
}

// Of the two things gcc requires, libgcc has no other user and goes with it, while base is also
// required by product and has to survive the switch to clang.
TEST_F(SelectionTest, SelectingAMemberOfAnExclusiveGroupDeselectsTheOthersWithWhatOnlyTheyNeed)
{
    ComponentNode* root = product.Add("product", "1.0",
                                      Deps({Dep("gcc", "optional", "true"), Dep("clang", "optional", "true"),
                                            Dep("icx", "optional", "true"), Dep("base", "required")}));
    product.Add("gcc", "1.0",
                R"("mutuallyExclusiveGroup":"compiler",)" +
                    Deps({Dep("libgcc", "required"), Dep("base", "required")}));
    product.Add("clang", "1.0", R"("mutuallyExclusiveGroup":"compiler")");
    product.Add("icx", "1.0", R"("mutuallyExclusiveGroup":"compiler")");
    product.Add("libgcc", "1.0");
    product.Add("base", "1.0");
    product.Build(root);
    // This selects product and base only. The three compilers are visible optional children, so
    // each has to be selected by name.
    Select("product");
    Select("gcc");
    EXPECT_EQ(SelectedIds(), (QStringList{"base", "gcc", "libgcc", "product"}));

    LogCapture log;
    Select("clang");
    EXPECT_EQ(SelectedIds(), (QStringList{"base", "clang", "product"}));
    // One line per other member, the one that was not selected included.
    EXPECT_EQ(log.Messages().filter("because 'clang,v=1.0' is selected").size(), 2);
    EXPECT_TRUE(log.Contains("Deselect 'gcc,v=1.0' because 'clang,v=1.0' is selected from the mutually "
                             "exclusive group 'compiler'."));
    EXPECT_TRUE(log.Contains("Deselect 'icx,v=1.0' because 'clang,v=1.0' is selected from the mutually "
                             "exclusive group 'compiler'."));
}

// The component lib has two parents that require it. Dropping one parent must leave it alone, and
// dropping lib itself must take both parents down.
TEST_F(SelectionTest, DeselectionKeepsWhatAnotherSelectedComponentStillNeeds)
{
    ComponentNode* root = product.AddProduct(
        "product", Deps({Dep("editor", "optional", "true"), Dep("viewer", "optional", "true"),
                         Dep("manual", "optional", "true")}));
    product.Add("editor", "1.0", Deps({Dep("lib", "required"), Dep("spell", "recommended")}));
    product.Add("viewer", "1.0", Deps({Dep("lib", "required")}));
    product.Add("manual", "1.0");
    product.Add("lib", "1.0");
    product.Add("spell", "1.0");
    product.Build(root);
    // The product goes first and leaves its visible optional children alone, so the loop names
    // them one by one. Hidden lib and spell come in through their parents.
    for (const char* id : {"product", "editor", "viewer", "manual"}) {
        Select(id);
    }
    ASSERT_EQ(SelectedIds(), (QStringList{"editor", "lib", "manual", "product", "spell", "viewer"}));

    // With editor gone nothing needs spell any more, while viewer still requires lib.
    Deselect("editor");
    EXPECT_EQ(SelectedIds(), (QStringList{"lib", "manual", "product", "viewer"}));

    Select("editor");
    LogCapture log;
    Deselect("lib");
    // Both parents require it, and what only they needed goes with them; the product keeps its other child.
    EXPECT_EQ(SelectedIds(), (QStringList{"manual", "product"}));
    EXPECT_TRUE(log.Contains("Requested deselection of parent node 'editor,v=1.0', by 'lib,v=1.0' node."));
    EXPECT_TRUE(log.Contains("Requested deselection of parent node 'viewer,v=1.0', by 'lib,v=1.0' node."));

    // The last selected child of the product takes the product along.
    Deselect("manual");
    // All of the product's children are optional, so it goes here because none of them is left
    // selected, not because a required one was lost.
    EXPECT_TRUE(SelectedIds().isEmpty());
}

// The group's children are optional, so no required edge ties the group to them. It holds on while
// at least one is selected: x goes and y keeps it, then y goes and the group follows.
TEST_F(SelectionTest, AGroupStaysSelectedWhileOneOfItsChildrenIs)
{
    ComponentNode* root = product.Add("product", "1.0", Deps({Dep("tools", "required")}));
    product.Add("tools", "1.0",
                R"("group":true,)" + Deps({Dep("x", "optional", "true"), Dep("y", "optional", "true")}));
    product.Add("x", "1.0");
    product.Add("y", "1.0");
    product.Build(root);
    Select("product");
    Select("x");
    Select("y");

    LogCapture log;
    Deselect("x");
    EXPECT_TRUE(Selected("tools"));
    Deselect("y");
    EXPECT_FALSE(Selected("tools"));
    EXPECT_TRUE(log.Contains("Requested deselection of parent group node 'tools,v=1.0', by 'y,v=1.0' node."));
    // The product requires the group, so it goes too.
    EXPECT_FALSE(Selected("product"));
}

// Two reasons to do nothing are tried in turn: first the node is disabled, then it is enabled
// again but not selected.
TEST_F(SelectionTest, DeselectingWhatIsNotSelectedOrDisabledChangesAndLogsNothing)
{
    ComponentNode* root = product.Add("product", "1.0", Deps({Dep("a", "required")}));
    product.Add("a", "1.0");
    product.Build(root);
    Select("product");
    Node("a")->SetDisabled(ComponentData::DisabledByDowngrade, "newer installed", "");
    LogCapture log;
    Deselect("a");
    Node("a")->SetDisabled(ComponentData::Enabled, "", "");
    // Writing the state directly bypasses DeselectNode, so product is not told and stays selected.
    // That makes the last check meaningful: had the second call acted on the parents, product
    // would have gone.
    Node("a")->selectionState = ComponentData::NotSelected;
    Deselect("a");
    EXPECT_TRUE(log.Messages().filter("Deselect").isEmpty()) << log.Messages().join('\n').toStdString();
    EXPECT_TRUE(Selected("product"));
}

// A required edge may be met by a node of another graph. The app accepts versions from 1.0 up to
// but not including 3.0, so a selected tool 2.0 in the installed graph can stand in for tool 1.0.
TEST_F(SelectionTest, AnotherSelectedVersionInTheCoexistenceGraphSatisfiesTheRequiredEdge)
{
    ComponentNode* root = product.Add("product", "1.0", Deps({Dep("app", "required")}));
    product.Add("app", "1.0", Deps({Dep("tool", "required", "false", "[1.0,3.0)")}));
    product.Add("tool", "1.0");
    product.Build(root);
    Select("product");

    ProductGraphFixture installed;
    ComponentNode* newer = installed.Add("tool", "2.0");
    installed.Build(installed.Add("other", "1.0", Deps({Dep("tool", "required", "false", "[2.0]")})));
    // Only a selected node can satisfy the edge. The state is set by hand here and taken back
    // further down to get the opposite result.
    newer->selectionState = ComponentData::Selected;

    LogCapture log;
    InstallClient::DeselectNode(&product.graph, Node("tool"), &installed.graph);
    EXPECT_FALSE(Selected("tool"));
    EXPECT_TRUE(Selected("app"));
    // The app has a single dependency, so the front child is the edge to tool. Being a reference,
    // it shows the edge as the deselection left it.
    const auto& edge = *Node("app")->children.front().second;
    EXPECT_FALSE(edge.enabled);
    EXPECT_TRUE(edge.ignored);
    EXPECT_TRUE(log.Contains("Deselected node 'tool,v=1.0', during coexistence processing.."));

    Select("app");
    EXPECT_TRUE(
        log.Contains("Selection of child node 'tool,v=1.0', by 'app,v=1.0' node skipped, because dependency "
                     "is ignored."));

    // Without a satisfying version the parent goes, with the reason in the log.
    Node("app")->children.front().second->enabled = true;
    // The first deselection left the edge disabled and ignored. Both marks have to be undone, or
    // selecting and deselecting tool would no longer concern app.
    Node("app")->children.front().second->ignored = false;
    Select("tool");
    // Now no selected version lies in the range, so the same call that spared app before has to
    // take it down.
    newer->selectionState = ComponentData::NotSelected;
    InstallClient::DeselectNode(&product.graph, Node("tool"), &installed.graph);
    EXPECT_FALSE(Selected("app"));
    EXPECT_TRUE(log.LeveledMessages().contains("WARNING : Can't resolve required dependency of node with id: "
                                               "'app' and version: '1.0' to node with id: "
                                               "'tool' and version: '[1.0,3.0)'."));
}

} // namespace
