/*
 * Checks which operations SequenceCreator derives from a product graph, and in which order,
 * without running them. A test adds nodes with their dependencies, builds the graph from the
 * product node, sets installed and selected states by hand, and then asks for a modify, remove,
 * repair or download sequence. Steps flattens a sequence into short strings that can be compared
 * as a list. States looks nodes up by id, so a node has to be added before its states are set. The
 * log capture serves the tests whose outcome also shows in a message.
 */
#include "installer/strategies/SequenceCreator.h"

#include "core/exception/CoreException.h"
#include "core/exception/MalformedPackageException.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "installer/operations/UnifiedPackageOperationBase.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"

#include <gtest/gtest.h>

namespace BramoInstaller::InstallClient {
namespace {

using TestSupport::ComponentFolders;

// The range [1.0] matches the version 1.0 that Add gives to components.
QString Dependency(const QString& id, const QString& type = QStringLiteral("required"))
{
    return ComponentFolders::Dependency(id, QStringLiteral("[1.0]"), type);
}

/// A product graph written for the test, with the installed and selected states set by hand as the filters
/// and the selection would leave them.
class SequenceCreatorTest : public ::testing::Test
{
protected:
    /// A node whose manifest lists the children as required dependencies; extra is further JSON members.
    ComponentNode* Add(const QString& id, const QStringList& children = {}, const QString& extra = {},
                       bool product = false)
    {
        QStringList entries;
        for (const QString& child : children) {
            entries.append(Dependency(child));
        }
        // Without children the dependencies member is left out altogether, and the comma goes in
        // only when both parts are there. A stray comma would make the manifest invalid JSON.
        QString members = entries.isEmpty() ? QString() : ComponentFolders::Dependencies(entries);
        if (!extra.isEmpty()) {
            members += (members.isEmpty() ? QString() : QStringLiteral(",")) + extra;
        }
        return product ? graphs.AddProduct(id, members) : graphs.Add(id, QStringLiteral("1.0"), members);
    }
    ComponentGraph* Build(ComponentNode* root) { return graphs.Build(root); }
    ComponentNode* Node(const QString& id) { return graphs.Node(id); }
    /// Sets each listed node's states: "i" installed, "s" selected, "is" both, "" neither.
    void States(const QMap<QString, QString>& states)
    {
        // Nodes that are not listed stay as they are, so a test that calls this twice has to name
        // each node it wants changed. The letters are looked up separately: "is" gives Installed
        // and Selected, and "" resets a node to NotInstalled and NotSelected.
        for (auto state = states.begin(); state != states.end(); ++state) {
            ComponentNode* node = Node(state.key());
            node->installState =
                state.value().contains('i') ? ComponentData::Installed : ComponentData::NotInstalled;
            node->selectionState =
                state.value().contains('s') ? ComponentData::Selected : ComponentData::NotSelected;
        }
    }
    /// The sequence as "<type> <component id>" for package operations and "<type>" for session operations.
    static bool IsPackageOperation(const Operations::IOperation& operation)
    {
        // The pointer form of the cast gives null for an operation outside the package base class,
        // where the reference form would throw, so session operations simply yield false.
        return dynamic_cast<const Operations::UnifiedPackageOperationBase*>(&operation) != nullptr;
    }
    /// The sequence as "<type> <component id>" for package operations and "<type>" for session operations.
    static QStringList Steps(const OperationsSequence& sequence)
    {
        QStringList steps;
        for (const auto& operation : sequence.operations) {
            // The version is cut from the object id, so an install of a,v=1.0 reads "install a".
            steps.append(IsPackageOperation(*operation)
                             ? operation->GetType() + QLatin1Char(' ') +
                                   DataModel::Manifest::GetIdFromObjectId(operation->GetObjectId())
                             : operation->GetType());
        }
        return steps;
    }
    void Configure(SequenceCreator& creator)
    {
        // Repair has the same session id as install here: a repair run can hold both kinds of
        // operation, and the expected list has them before one shared closing "complete".
        creator.installSessionId = QStringLiteral("install");
        creator.removeSessionId = QStringLiteral("remove");
        creator.rollbackSessionId = QStringLiteral("rollback");
        creator.repairSessionId = QStringLiteral("install");
        creator.SetCacheLocations(graphs.Directory() + QStringLiteral("/installer-cache"),
                                  graphs.Directory() + QStringLiteral("/download-cache"));
    }
    // Each call starts with a new creator and an empty sequence, so a test can change the states
    // and ask again on the same graph.
    OperationsSequence Modify()
    {
        OperationsSequence sequence;
        SequenceCreator creator;
        Configure(creator);
        creator.CreateModifySequence(sequence, &graphs.graph, nullptr);
        return sequence;
    }
    OperationsSequence Remove()
    {
        OperationsSequence sequence;
        SequenceCreator creator;
        Configure(creator);
        creator.CreateRemoveSequence(sequence, &graphs.graph);
        return sequence;
    }
    OperationsSequence Repair()
    {
        OperationsSequence sequence;
        SequenceCreator creator;
        Configure(creator);
        creator.CreateRepairSequence(sequence, &graphs.graph, nullptr);
        return sequence;
    }

    // log is constructed before graphs and destroyed after it, so the capture spans the graph
    // fixture's whole life.
    TestSupport::LogCapture log;
    TestSupport::ProductGraphFixture graphs;
};

// The edge case of the deselected component: its removal, in a session of its own, comes before the
// installations, and every part has its session operations around it.
TEST_F(SequenceCreatorTest, AModifyRemovesTheDeselectedComponentBeforeItInstallsTheSelectedOne)
{
    Add("p", {"a", "b"}, {}, true);
    Add("a");
    Add("b");
    Build(Node("p"));
    // p is installed and still selected, a is wanted but missing, b is present but no longer
    // wanted. That gives an install for a, a removal for b, and another install for p itself,
    // which comes after its parts.
    States({{"p", "is"}, {"a", "s"}, {"b", "i"}});
    const OperationsSequence sequence = Modify();
    EXPECT_EQ(Steps(sequence), (QStringList{"updatePackageState", "prepareRemove", "remove b", "complete",
                                            "prepareInstall", "protectInstallLocation", "complete",
                                            "install a", "install p", "complete", "updatePackageState"}));
    // One collection request per package operation, in the order they were made; only removals collect
    // nothing but the cached files.
    ASSERT_EQ(sequence.collectionRequests.size(), 3);
    // Ids count up as the nodes are met, a taking 0 and b 1, while the requests stand in the order
    // of the sequence, where b's removal comes first. So entry 0 carries id 1 and entry 1 carries
    // id 0.
    EXPECT_EQ(sequence.collectionRequests.at(0).operationId, QStringLiteral("1"));
    EXPECT_TRUE(sequence.collectionRequests.at(0).cacheOnly);
    EXPECT_EQ(sequence.collectionRequests.at(1).operationId, QStringLiteral("0"));
    EXPECT_FALSE(sequence.collectionRequests.at(1).cacheOnly);
    // endsWith leaves out the fixture's own directory, which Configure puts in front of the
    // download cache.
    EXPECT_TRUE(sequence.collectionRequests.at(1).destinationDirectory.endsWith(
        QStringLiteral("/download-cache/a,v=1.0")));
    EXPECT_EQ(sequence.collectionRequests.at(1).localSourceDirectory, Node("a")->GetPath());
}

// Installs follow a walk that finishes the children before their parent: a1, a, then b, then p.
// Removals run the other way, from the last child to the first and each parent before its child:
// d, d1, c, c1. Either way a component's dependency is there for as long as the component is.
TEST_F(SequenceCreatorTest, SelectedChildrenInstallFirstLeftToRightAndDeselectedOnesGoRightToLeftParentsFirst)
{
    Add("p", {"a", "b", "c", "d"}, {}, true);
    Add("a", {"a1"});
    Add("a1");
    Add("b");
    Add("c", {"c1"});
    Add("c1");
    Add("d", {"d1"});
    Add("d1");
    Build(Node("p"));
    States(
        {{"p", "is"}, {"a", "s"}, {"a1", "s"}, {"b", "s"}, {"c", "i"}, {"c1", "i"}, {"d", "i"}, {"d1", "i"}});
    // The filters below match a case-sensitive substring with its trailing space, so
    // "prepareRemove" and "protectInstallLocation" fall out and the package operations remain.
    const QStringList steps = Steps(Modify());
    const QStringList removals = steps.filter(QStringLiteral("remove "));
    const QStringList installs = steps.filter(QStringLiteral("install "));
    EXPECT_EQ(removals, (QStringList{"remove d", "remove d1", "remove c", "remove c1"}));
    EXPECT_EQ(installs, (QStringList{"install a1", "install a", "install b", "install p"}));
}

// The component's state is the same in both passes and only the product's differs. With p
// installed, the install of a skips its rollback; with p missing, a is installed already but its
// rollback stays on.
TEST_F(SequenceCreatorTest,
       AnInstalledSelectedComponentIsInstalledAgainWithoutRollbackOnlyWhenTheProductIsInstalled)
{
    Add("p", {"a"}, {}, true);
    Add("a");
    Build(Node("p"));
    for (const bool productInstalled : {true, false}) {
        States({{"p", productInstalled ? "is" : "s"}, {"a", "is"}});
        const OperationsSequence sequence = Modify();
        const auto install =
            std::find_if(sequence.operations.begin(), sequence.operations.end(),
                         [](const auto& operation) { return operation->GetObjectId() == "a,v=1.0"; });
        // Guards the dereference below, because find_if returns the end iterator when a has no
        // operation.
        ASSERT_NE(install, sequence.operations.end());
        EXPECT_EQ((*install)->GetType(), QStringLiteral("install"));
        EXPECT_EQ((*install)->IsRollbackSkipped(), productInstalled);
    }
}

// The walk meets shared first below a, where it gets its operation, and again below b, where the
// visit ends with the logged message. A second operation would show as another "install shared"
// ahead of "install b".
TEST_F(SequenceCreatorTest, ANodeReachedThroughTwoParentsGetsOneOperation)
{
    Add("p", {"a", "b"}, {}, true);
    Add("a", {"shared"});
    Add("b", {"shared"});
    Add("shared");
    Build(Node("p"));
    States({{"p", "s"}, {"a", "s"}, {"b", "s"}, {"shared", "s"}});
    EXPECT_EQ(Steps(Modify()).filter(QStringLiteral("install ")),
              (QStringList{"install shared", "install a", "install b", "install p"}));
    EXPECT_TRUE(log.Contains(QStringLiteral("Skipping node processing, because it is already explored.")));
}

// A removal waits for every installed component above it that stays, and is reached again through the
// parent that goes.
TEST_F(SequenceCreatorTest, ADeselectedComponentWaitsForItsOtherInstalledParent)
{
    Add("p", {"a", "b"}, {}, true);
    Add("a", {"shared"});
    Add("b", {"shared"});
    Add("shared");
    Build(Node("p"));
    // The walk goes right to left: b is scheduled, but shared below it is held back because a is
    // still installed and not yet scheduled. Once a has its removal, shared is reached again and
    // can go, which gives b, a, shared.
    States({{"p", "is"}, {"a", "i"}, {"b", "i"}, {"shared", "i"}});
    EXPECT_EQ(Steps(Modify()).filter(QStringLiteral("remove ")),
              (QStringList{"remove b", "remove a", "remove shared"}));
    EXPECT_TRUE(log.Contains(
        QStringLiteral("Parent node 'a,v=1.0' is installed, but is not scheduled for removing, so "
                       "the current node is not going to be removed also. Yet.")));
}

TEST_F(SequenceCreatorTest, APermanentComponentAndWhatIsBelowItAreNeverRemoved)
{
    Add("p", {"keep", "a"}, {}, true);
    Add("keep", {"below"}, QStringLiteral(R"("permanent":true)"));
    Add("below");
    Add("a");
    Build(Node("p"));
    // below carries no permanent flag of its own; it stays along with its parent keep.
    States({{"p", "i"}, {"keep", "i"}, {"below", "i"}, {"a", "i"}});
    EXPECT_EQ(Steps(Remove()), (QStringList{"prepareRemove", "remove a", "remove p", "complete"}))
        << "the permanent part stays behind the removed product";
    // p stays selected now, and keep is in the same state as a: installed and not selected. That
    // state removes an ordinary component, so the flag alone makes the difference between the two.
    States({{"p", "is"}, {"keep", "i"}, {"below", "i"}, {"a", "i"}});
    EXPECT_EQ(Steps(Modify()).filter(QStringLiteral("remove ")), QStringList{"remove a"});
}

// Selection plays no part in a remove run: the nodes are still marked selected and go all the
// same. lib is reached below b first but waits for a, its other installed parent, so it follows
// both. notinstalled is no dependency of p and gets no operation.
TEST_F(SequenceCreatorTest, ARemoveRunTakesEachComponentBeforeWhatItDependsOnAndTheProductLast)
{
    Add("p", {"a", "b"}, {}, true);
    Add("a", {"lib"});
    Add("b", {"lib"});
    Add("lib");
    Add("notinstalled");
    Build(Node("p"));
    States({{"p", "is"}, {"a", "is"}, {"b", "is"}, {"lib", "is"}});
    EXPECT_EQ(Steps(Remove()),
              (QStringList{"prepareRemove", "remove b", "remove a", "remove lib", "remove p", "complete"}));
}

// Components of another product that share a node with this one do not hold its removal back: the walk
// up the parents ends at this product.
TEST_F(SequenceCreatorTest, AnotherProductsParentDoesNotHoldTheRemovalBack)
{
    Add("p", {"lib"}, {}, true);
    Add("other", {"lib"}, {}, true);
    Add("lib");
    Build(Node("other"));
    Build(Node("p"));
    // Both products are installed and list lib. Inside one product an installed parent that stays
    // would hold lib back; other lies outside p, so lib goes, and other itself gets no operation.
    States({{"p", "is"}, {"other", "is"}, {"lib", "is"}});
    EXPECT_EQ(Steps(Remove()), (QStringList{"prepareRemove", "remove lib", "remove p", "complete"}));
}

// Counterpart to the case of two products: here the parent that stays is part of the same product.
// a goes, but keep is permanent and still needs lib, so lib stays as well although it has no flag
// itself.
TEST_F(SequenceCreatorTest, AnInstalledParentThatStaysKeepsItsComponentInARemoveRun)
{
    Add("p", {"a", "keep"}, {}, true);
    Add("keep", {"lib"}, QStringLiteral(R"("permanent":true)"));
    Add("a", {"lib"});
    Add("lib");
    Build(Node("p"));
    States({{"p", "i"}, {"a", "i"}, {"keep", "i"}, {"lib", "i"}});
    EXPECT_EQ(Steps(Remove()), (QStringList{"prepareRemove", "remove a", "remove p", "complete"}));
}

// Installs come before repairs in the same session, so b stands ahead of a although the product
// lists a first. The product's own repair closes the package operations.
TEST_F(SequenceCreatorTest, ARepairRepairsWhatIsInstalledAndInstallsASelectedMissingComponent)
{
    Add("p", {"a", "b", "c"}, {}, true);
    Add("a");
    Add("b");
    Add("c");
    Build(Node("p"));
    States({{"p", "is"}, {"a", "is"}, {"b", "s"}, {"c", ""}});
    EXPECT_EQ(Steps(Repair()),
              (QStringList{"updatePackageState", "prepareRepair", "protectInstallLocation", "complete",
                           "install b", "repair a", "repair p", "complete", "updatePackageState"}))
        << "c is neither installed nor selected";
    // With p not installed the sequence is empty, without even the session operations, although
    // each part is selected.
    States({{"p", "s"}, {"a", "s"}, {"b", "s"}, {"c", "s"}});
    EXPECT_TRUE(Repair().operations.empty()) << "a product that is not installed has nothing to repair";
}

TEST_F(SequenceCreatorTest, PackageOperationIdsCountInTheOrderTheNodesWereMet)
{
    Add("p", {"a", "b"}, {}, true);
    Add("a");
    Add("b");
    Build(Node("p"));
    // a is met first and gets 0, b gets 1 and p gets 2. In the sequence b's removal moves to the
    // front, so the ids read 1, 0, 2. Session operations are filtered out below, as their ids are
    // not under test.
    States({{"p", "is"}, {"a", "s"}, {"b", "i"}});
    QStringList ids;
    for (const auto& operation : Modify().operations) {
        if (IsPackageOperation(*operation)) {
            ids.append(operation->GetId());
        }
    }
    EXPECT_EQ(ids, (QStringList{"1", "0", "2"})) << "b's removal was made after a's installation";
}

TEST_F(SequenceCreatorTest, TheOperationsDumpListsTheNamesInOrderBetweenRules)
{
    Add("p", {}, {}, true);
    Build(Node("p"));
    States({{"p", "i"}});
    // A product without components gives three operations: the preparation, the removal of p and
    // the completion.
    const OperationsSequence sequence = Remove();
    const QString rule(100, QLatin1Char('-'));
    const QStringList messages = log.Messages();
    const qsizetype dump = messages.indexOf(QStringLiteral("Operations dump."));
    ASSERT_GE(dump, 0);
    // After the heading come five messages: a rule of 100 dashes, the three names and a closing
    // rule. mid(0, 2) keeps just the rule and the literal first name of the list before it; the
    // remaining names are taken from the sequence itself.
    EXPECT_EQ(messages.mid(dump + 1, 5), (QStringList{rule, QStringLiteral("Preparing removal..."),
                                                      sequence.operations.front()->GetName(), rule}
                                              .mid(0, 2) +
                                          QStringList{(*std::next(sequence.operations.begin()))->GetName(),
                                                      sequence.operations.back()->GetName(), rule}));
    EXPECT_EQ(sequence.operations.size(), 3U);
}

TEST_F(SequenceCreatorTest, ADownloadOnlyRunNeedsABootstrapperAmongThePackageIncludes)
{
    Add("p", {}, {}, true);
    Build(Node("p"));
    States({{"p", "s"}});
    OperationsSequence sequence;
    SequenceCreator creator;
    Configure(creator);
    // The call has to throw: FAIL ends the test if it returns, and an exception of another type
    // passes this catch and is reported by the test framework.
    try {
        creator.CreateDownloadSequence(sequence, &graphs.graph, nullptr, graphs.Directory(), nullptr);
        FAIL() << "no exception";
    } catch (const Core::MalformedPackageException& exception) {
        EXPECT_EQ(exception.GetMessage(),
                  QStringLiteral("Bootstrapper is required in includes section of package manifest for "
                                 "download-only mode."));
    }
}

} // namespace
} // namespace BramoInstaller::InstallClient
