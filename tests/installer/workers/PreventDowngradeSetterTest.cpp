/*
 * Covers the setter that blocks components which would downgrade an installed version in the
 * chosen folder, and frees them when the folder changes. A scenario records an installed 2.0 and
 * its rule on the graph's nodes, and an update request then compares those records with each
 * node's current "InstallDir". Tests move the nodes between folders and repeat the update,
 * watching the disabled state, the selection and the dependency edges. Most requests go through
 * the worker's queue, where failures are logged and answered. A direct silent call lets the
 * exception through, and the last test takes its rule from a real cache database.
 */
#include "installer/filters/PreventDowngradeSetter.h"
#include "core/exception/CoreException.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/PathValidation.h"
#include "installer/filters/CoexistenceFilter.h"
#include "installer/graph/Selection.h"
#include "tests/installer/workers/EngineRequests.h"
#include "tests/installer/workers/WorkerThread.h"
#include "tests/support/InstalledSuite.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/TableSearcher.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;
using InstallClient::PreventDowngradeSetter;
using TestSupport::ComponentFolders;

namespace {

// The product "next" requires "tool" 1.0 and offers "extra" 1.0 through an edge of the kind under test,
// both edges satisfied by any version in [1.0,3.0]; all three are selected. In "<scratch>/suite" an
// installed 2.0 of each covered component carries a downgrade rule over [1.0,2.0], recorded on the nodes as
// the coexistence filter records it.
struct Downgrade
{
    // The edge type and visibility of "extra" vary by test, and covered names the components that
    // have a newer version installed. By default both do.
    explicit Downgrade(const QString& extraType = "optional", const QString& extraVisible = "true",
                       const QStringList& covered = {"tool", "extra"})
    {
        root = product.AddProduct(
            "next", ComponentFolders::Dependencies(
                        {ComponentFolders::Dependency("tool", "[1.0,3.0]", "required"),
                         ComponentFolders::Dependency("extra", "[1.0,3.0]", extraType, extraVisible)}));
        tool = product.Add("tool");
        extra = product.Add("extra");
        product.Build(root);
        // The nodes begin in the suite's folder, where the rules apply, so the first update
        // already blocks the covered components.
        MoveAllTo(suite);
        for (ComponentNode* node : {tool, extra}) {
            // A component that is not covered gets neither a rule nor a newer version, so the
            // setter has no reason to touch it.
            if (!covered.contains(node->GetIndex().id)) {
                continue;
            }
            // Two independent grounds for blocking are recorded: the rule of the installed product
            // and the newer version itself. Tests that want just one of them clear the other.
            node->AddCoexistenceRecord(Rule(node->GetIndex().id));
            node->AddNewerInstalledVersion(Core::Version("2.0"), suite);
        }
        // "tool" is required by the root and is selected along with it. "extra" may be optional,
        // so it is selected separately.
        InstallClient::SelectNode(&product.graph, root, false);
        InstallClient::SelectNode(&product.graph, extra, false);
    }

    // The range [1.0,2.0] includes the 1.0 to be installed, which is what makes the rule a ban on
    // it. The suite folder limits the rule to that place.
    InstallClient::VersionedRecord Rule(const QString& id, const QString& language = {}) const
    {
        return {id, Core::Version("2.0"), {}, suite, id, Core::VersionRange("[1.0,2.0]"), language};
    }
    void MoveAllTo(const QString& folder)
    {
        product.pool.ForEach(
            [&folder](ComponentNode* node) { node->metaVariables->SetValue("InstallDir", folder); });
    }
    // Takes the edge from the first parent. In this graph "tool" and "extra" have one parent,
    // "next", and a node without parents must not be passed.
    static InstallClient::DependencyData& EdgeTo(ComponentNode* child)
    {
        return *child->parents.front().second;
    }

    TestSupport::ProductGraphFixture product;
    // Derived from product and so declared below it. The path is brought into absolute native
    // form, the form in which the records carry it.
    QString suite = Core::Utils::GetAbsoluteNativePath(product.Directory() + "/suite");
    ComponentNode* root = nullptr;
    ComponentNode* tool = nullptr;
    ComponentNode* extra = nullptr;
};

class PreventDowngradeSetterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&requests, &TestSupport::EngineRequests::UpdatePreventDowngradeStates, worker.Get(),
                         &PreventDowngradeSetter::UpdatePreventDowngradeStates);
        QObject::connect(worker.Get(), &PreventDowngradeSetter::UpdatePreventDowngradeStatesFinished,
                         &requests, [this] { ++finished; });
    }

    // The false asks for a normal, answered update, and after the drain the finished count has
    // grown as well.
    void Update(Downgrade& scenario)
    {
        Q_EMIT requests.UpdatePreventDowngradeStates(&scenario.product.graph, Core::InstallMode::Install,
                                                     false);
        worker.Drain();
    }

    TestSupport::EngineRequests requests;
    TestSupport::WorkerThread<PreventDowngradeSetter> worker;
    int finished = 0;
};

TEST_F(PreventDowngradeSetterTest, AComponentThatWouldDowngradeIsBlockedAndItsSatisfiedEdgeSwitchedOff)
{
    Downgrade scenario;
    ComponentNode* tool = scenario.tool;
    TestSupport::LogCapture log(true);
    Update(scenario);

    EXPECT_EQ(finished, 1);
    EXPECT_EQ(tool->disabledState, ComponentData::DisabledByDowngrade);
    EXPECT_EQ(tool->selectionState, ComponentData::NotSelected);
    EXPECT_EQ(tool->disabledReason, Core::UserVisibleStringsBase::Translate(
                                        Core::UserVisibleStringsBase::DisabledByPreventDowngradeTitle));
    EXPECT_TRUE(tool->disabledDetails.contains("2.0")) << tool->disabledDetails.toStdString();
    // The edge accepts [1.0,3.0], and the installed 2.0 lies inside it. The dependency is met by
    // what is on the machine, so it is switched off and the product can stay selected without its
    // "tool" 1.0.
    EXPECT_FALSE(Downgrade::EdgeTo(tool).enabled);
    EXPECT_TRUE(Downgrade::EdgeTo(tool).ignored);
    EXPECT_EQ(scenario.root->selectionState, ComponentData::Selected)
        << "the installed 2.0 serves the product";
    EXPECT_TRUE(
        log.Contains("Deselect node 'tool,v=1.0', due to prevent downgrade (maximal installed version "
                     "is: '2.0')."));
    EXPECT_TRUE(log.Contains("Disable dependency of node 'next,v=1.0', to node 'tool,v=1.0', due to prevent "
                             "downgrade."));
    // The setter's own line, without the coexistence filter's tag.
    EXPECT_FALSE(log.Contains("<CoexistenceFilter>: Disable dependency"));

    // Still covered: the blocked component and its edges are left as they are.
    Downgrade::EdgeTo(tool).ignored = false;
    Update(scenario);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(tool->disabledState, ComponentData::DisabledByDowngrade);
    EXPECT_FALSE(Downgrade::EdgeTo(tool).ignored);
}

TEST_F(PreventDowngradeSetterTest, AComponentMovedAwayComesBackAndIsReselectedWhereTheUserCouldNotChooseIt)
{
    // A component comes back selected where the user had no choice: a required edge, or an
    // optional one that is not visible. For visible optional and recommended ones the selection is
    // left to the user.
    const struct
    {
        const char* type;
        const char* visible;
        bool reselected;
    } cases[] = {
        {"required", "true", true},
        {"optional", "false", true},
        {"optional", "true", false},
        {"recommended", "true", false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.type) + " visible " + testCase.visible);
        // Just "extra" is covered, so "tool" stays enabled and the outcome depends on the one edge
        // that varies.
        Downgrade scenario(testCase.type, testCase.visible, {"extra"});
        ComponentNode* extra = scenario.extra;
        Update(scenario);
        ASSERT_EQ(extra->disabledState, ComponentData::DisabledByDowngrade);

        // Nothing is installed in the new folder, so the recorded rule and version no longer
        // apply, although both are still on the node.
        scenario.MoveAllTo(scenario.product.Directory() + "/elsewhere");
        TestSupport::LogCapture log(true);
        Update(scenario);
        EXPECT_EQ(extra->disabledState, ComponentData::Enabled);
        EXPECT_TRUE(Downgrade::EdgeTo(extra).enabled);
        EXPECT_FALSE(Downgrade::EdgeTo(extra).ignored);
        // Compares two booleans, so a component that is wrongly reselected fails the test just
        // like one that is wrongly left out.
        EXPECT_EQ(extra->selectionState == ComponentData::Selected, testCase.reselected);
        EXPECT_TRUE(log.Contains("Enable dependency of node 'next,v=1.0', to node 'extra,v=1.0', previously "
                                 "disabled due to prevent downgrade."));
    }
}

TEST_F(PreventDowngradeSetterTest, RulesOfTheComponentItselfOrOfAnotherLanguageDoNotApply)
{
    // Case by case for "tool" 1.0: a record with its own id and version, a rule for the language
    // "de", and the range [1.1,2.0], which leaves 1.0 out, do not block. The last differs from the
    // third in its range alone and does block, so the setup as such is able to block.
    const struct
    {
        InstallClient::VersionedRecord rule;
        bool blocks;
    } cases[] = {
        {{"tool", Core::Version("1.0"), {}, {}, "tool", Core::VersionRange("[1.0,2.0]"), {}}, false},
        {{"suite", Core::Version("2.0"), {}, {}, "tool", Core::VersionRange("[1.0,2.0]"), "de"}, false},
        {{"suite", Core::Version("2.0"), {}, {}, "tool", Core::VersionRange("[1.1,2.0]"), {}}, false},
        {{"suite", Core::Version("2.0"), {}, {}, "tool", Core::VersionRange("[1.0,2.0]"), {}}, true},
    };
    for (const auto& testCase : cases) {
        Downgrade scenario;
        // A copy, because the table is const and the suite's folder is known only once the
        // scenario exists. Without the folder even the last rule would not be tied to the place
        // where "tool" goes.
        InstallClient::VersionedRecord rule = testCase.rule;
        rule.installDir = scenario.suite;
        // The rule alone decides: no newer version of the tool itself is installed there.
        scenario.tool->newerInstalledVersions.clear();
        scenario.tool->maxNewerInstalledVersion.clear();
        scenario.tool->ClearCoexistenceRecords();
        scenario.tool->AddCoexistenceRecord(rule);
        Update(scenario);
        EXPECT_EQ(scenario.tool->disabledState == ComponentData::DisabledByDowngrade, testCase.blocks)
            << rule.componentId.toStdString() << " " << rule.range.ToString().toStdString() << " "
            << rule.upgradeLanguage.toStdString();
    }
}

// Whatever its unit kind, a component goes nowhere a newer version of itself is installed, with or
// without an upgrade rule that says so; elsewhere it is free.
TEST_F(PreventDowngradeSetterTest, ANewerVersionOfTheComponentItselfInItsFolderBlocksItWithoutAnyRule)
{
    for (const bool sameFolder : {true, false}) {
        Downgrade scenario;
        // Leaves the recorded 2.0 as the one ground for blocking, so the result follows from the
        // folder alone: blocked in the suite's, selected in the other.
        scenario.tool->ClearCoexistenceRecords();
        if (!sameFolder) {
            scenario.MoveAllTo(scenario.product.Directory() + "/other");
        }
        Update(scenario);
        EXPECT_EQ(scenario.tool->disabledState == ComponentData::DisabledByDowngrade, sameFolder);
        EXPECT_EQ(scenario.tool->selectionState == ComponentData::Selected, !sameFolder);
    }
}

TEST_F(PreventDowngradeSetterTest, WithoutARecordedNewerVersionTheDetailsStayEmpty)
{
    Downgrade scenario;
    // The opposite of the test above: the rule stays and still blocks, but there is no version
    // number left that the details could name.
    scenario.tool->newerInstalledVersions.clear();
    scenario.tool->maxNewerInstalledVersion.clear();
    Update(scenario);
    EXPECT_EQ(scenario.tool->disabledState, ComponentData::DisabledByDowngrade);
    EXPECT_TRUE(scenario.tool->disabledDetails.isEmpty());
}

TEST_F(PreventDowngradeSetterTest, AFailureStillAnswersTheQueuedRequestAndReachesADirectCaller)
{
    Downgrade scenario;
    // The title's markers are resolved in the component's variables, where a failing searcher answers.
    auto failing = std::make_shared<TestSupport::TableSearcher>(
        scenario.tool->metaVariables.get(), QStringList{"DisabledByPreventDowngradeTitle"}, false,
        QHash<QString, QVariant>());
    failing->SetHook([](const QString&) -> QHash<QString, QVariant> {
        throw Core::CoreException(QStringLiteral("searcher failed"));
    });
    // The failure strikes while "tool" is being blocked, when the title for disabledReason is
    // resolved.
    scenario.tool->metaVariables->AddSearcher(failing);

    TestSupport::LogCapture log;
    Update(scenario);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(
        log.Contains("Exception occured during update of prevent downgrade states: 'searcher failed'"));

    // Blocked components are left alone by an update, so "tool" is enabled again to make the
    // direct call run into the same failing title.
    scenario.tool->SetDisabled(ComponentData::Enabled, {}, {});
    // The last argument makes the call silent. Nobody would hear a signal, so the failure has to
    // reach the caller as an exception.
    EXPECT_THROW(
        worker.Get()->UpdatePreventDowngradeStates(&scenario.product.graph, Core::InstallMode::Install, true),
        Core::CoreException);
    // Gives a signal that was queued by mistake the chance to arrive before the count is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(finished, 1) << "silent: no signal";

    // A graph without nodes and no graph at all: both requests are answered, which takes the count
    // from 1 to 3.
    InstallClient::ComponentGraph empty;
    Q_EMIT requests.UpdatePreventDowngradeStates(&empty, Core::InstallMode::Install, false);
    Q_EMIT requests.UpdatePreventDowngradeStates(nullptr, Core::InstallMode::Install, false);
    worker.Drain();
    EXPECT_EQ(finished, 3);
}

// The installed suite's tool 2.0 forbids older tools in the suite's folder. The coexistence filter finds
// the rule through the cache database while the new product goes elsewhere; the setter then follows the
// product's folder into the suite's and out again.
TEST_F(PreventDowngradeSetterTest, AnInstalledProductRecordedInTheCacheDatabaseBlocksADowngradeInItsFolder)
{
    TestSupport::InstalledSuite machine;
    const QString failure = machine.Prepare();
    // Prepare reports trouble as text, and an empty string means the suite is in place. Going on
    // without it would make the later checks meaningless.
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    TestSupport::ProductGraphFixture product;
    ComponentNode* root = product.AddProduct(
        "next",
        ComponentFolders::Dependencies({ComponentFolders::Dependency("tool", "[1.0,3.0]", "required")}));
    ComponentNode* tool = product.Add("tool");
    product.Build(root);
    // Does for this product what MoveAllTo does in the scenario above. It changes variables and
    // nothing on disk.
    const auto moveTo = [&product](const QString& folder) {
        product.pool.ForEach(
            [&folder](ComponentNode* node) { node->metaVariables->SetValue("InstallDir", folder); });
    };
    const QString elsewhere = Core::Utils::GetAbsoluteNativePath(machine.root.Path("opt/next"));
    moveTo(elsewhere);
    InstallClient::SelectNode(&product.graph, root, false);
    // Runs once, while the product is outside the suite's folder. The setter later works from the
    // record this leaves on "tool" and is not given the database.
    InstallClient::CoexistenceFilter(&product.graph, &machine.database).Execute();
    // Checks the starting point: one rule has been found and recorded, but it does not block yet
    // because the folders differ.
    ASSERT_EQ(tool->disabledState, ComponentData::Enabled);
    ASSERT_EQ(tool->coexistenceRecords.size(), 1);

    moveTo(machine.suiteFolder);
    Q_EMIT requests.UpdatePreventDowngradeStates(&product.graph, Core::InstallMode::Install, false);
    worker.Drain();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(tool->disabledState, ComponentData::DisabledByDowngrade);
    EXPECT_EQ(tool->selectionState, ComponentData::NotSelected);
    EXPECT_EQ(tool->disabledReason, Core::UserVisibleStringsBase::Translate(
                                        Core::UserVisibleStringsBase::DisabledByPreventDowngradeTitle));
    EXPECT_TRUE(tool->disabledDetails.contains("2.0")) << tool->disabledDetails.toStdString();
    EXPECT_EQ(root->selectionState, ComponentData::Selected) << "the installed 2.0 serves the product";

    // Back out of the suite's folder the same record no longer applies. The required edge then
    // brings the selection back without any action by the user.
    moveTo(elsewhere);
    Q_EMIT requests.UpdatePreventDowngradeStates(&product.graph, Core::InstallMode::Install, false);
    worker.Drain();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(tool->disabledState, ComponentData::Enabled);
    EXPECT_EQ(tool->selectionState, ComponentData::Selected) << "required by the selected product";
}

} // namespace
