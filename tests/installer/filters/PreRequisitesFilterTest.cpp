/*
 * Checks how PreRequisitesFilter evaluates requirements and install conditions against a pretended
 * Debian 12 machine, and what it does to the component nodes as a result. The fixture owns the
 * product graph, a separate installer environment and the result hash that Run hands to the
 * filter. A test builds the graph, selects nodes, sets variables and calls Run with a mode and a
 * sequence number; sequence 0 is used for preRequisites and sequence 3 for installCondition. The
 * tests of components that are given back run the filter twice on the same graph, because what the
 * first run wrote into the nodes is the input of the second.
 */
#include "installer/filters/PreRequisitesFilter.h"
#include "core/manifest/reader/PreRequisitesReader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/TempSystemRoot.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using Core::InstallMode;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;
using InstallClient::PreRequisitesFilter;
using PreRequisiteManager::PreRequisiteResult;
using TestSupport::ComponentFolders;

namespace {

// Requirements that this Debian machine never meets, as a critical failure and as a warning.
const QString fedoraOnly =
    R"j("preRequisites":{"supportedOS":{"type":"critical","supported":[{"type":"fedora","version":"[38,)"}]}})j";
// Differs from the one above in its type alone, so a different outcome can come from nothing but
// the severity.
const QString fedoraPreferred =
    R"j("preRequisites":{"supportedOS":{"type":"warning","supported":[{"type":"fedora","version":"[38,)"}]}})j";
// Holds while the test's variable "Allowed" is "yes".
const QString allowedOnly = R"("installCondition":{"expression":"[Allowed] == 'yes'"})";

// Lists the ids as visible optional children. A failing child can then be deselected without
// taking its parent along, unlike the required children in the last test.
QString Optional(const QStringList& ids)
{
    QStringList entries;
    for (const QString& id : ids) {
        entries.append(ComponentFolders::Dependency(id, "[1.0]", "optional", "true"));
    }
    return ComponentFolders::Dependencies(entries);
}

class PreRequisitesFilterTest : public ::testing::Test
{
protected:
    // The machine the checks see, whatever this one is.
    PreRequisitesFilterTest()
    {
        // Two environments are prepared alike: the graph's own, in which the install conditions
        // find "Allowed", and the installer's, which is passed to the filter. With different
        // systems in them a result would depend on which one a check reads.
        for (MetaVariables::MetaVariablesManager* environment : {product.environment.get(), &installer}) {
            environment->SetValue("OperatingSystemType", "debian");
            environment->SetValue("OperatingSystemFamily", "linux");
            environment->SetValue("OperatingSystemVersion", "12");
        }
    }

    // Builds a new filter for each call while graph, environments and out live on. Whatever a
    // second run knows about the first one therefore comes from those and not from the filter
    // object.
    void Run(InstallMode mode, int sequence, const DataModel::PreRequisites& common = {})
    {
        PreRequisitesFilter filter(&product.graph, &installer, mode, sequence, common, &out);
        filter.Execute();
    }
    QStringList Critical() const
    {
        QStringList ids;
        for (const PreRequisiteResult& result : out) {
            // The hash can also hold null results, so they are sorted out before the type is
            // asked. The ids gathered here serve the tests as keys into out.
            if (!result.IsNull() && result.GetType() == DataModel::PreRequisiteType::Critical) {
                ids.append(result.GetId());
            }
        }
        return ids;
    }

    // The checks look at the machine's installer lock too; installers that other tests start at the same
    // time must not take part, so the machine (and its locks) is this test's own.
    TestSupport::TempSystemRoot system;
    TestSupport::ProductGraphFixture product;
    MetaVariables::MetaVariablesManager installer;
    QHash<QString, PreRequisiteResult> out;
};

TEST_F(PreRequisitesFilterTest, ACriticalFailureDeselectsAndDisablesAWarningOnlyReports)
{
    ComponentNode* root = product.AddProduct("product", Optional({"strict", "lenient", "blocked"}));
    ComponentNode* strict = product.Add("strict", "1.0", fedoraOnly);
    ComponentNode* lenient = product.Add("lenient", "1.0", fedoraPreferred);
    ComponentNode* blocked = product.Add("blocked", "1.0", fedoraOnly);
    product.Build(root);
    product.pool.ForEach([](ComponentNode* node) { node->selectionState = ComponentData::Selected; });
    // Comes after the general selection and gives blocked an earlier reason of another kind. Its
    // requirement would fail just like that of strict, so an overwritten state would show.
    blocked->SetDisabled(ComponentData::DisabledByDowngrade, "earlier", "reason");

    Run(InstallMode::Install, 0);
    EXPECT_EQ(strict->disabledState, ComponentData::DisabledByPrerequisite);
    EXPECT_EQ(strict->selectionState, ComponentData::NotSelected);
    EXPECT_FALSE(strict->disabledReason.isEmpty());
    EXPECT_EQ(lenient->disabledState, ComponentData::Enabled);
    EXPECT_EQ(lenient->selectionState, ComponentData::Selected);
    // Already disabled for another reason: kept as it was.
    EXPECT_EQ(blocked->disabledState, ComponentData::DisabledByDowngrade);
    EXPECT_EQ(blocked->disabledReason, "earlier");
    int failures = 0;
    for (const PreRequisiteResult& result : out) {
        // strict gives the critical result and lenient the warning. blocked adds none, although it
        // carries the same failing requirement as strict.
        failures += result.IsNull() ? 0 : 1;
    }
    EXPECT_EQ(failures, 2) << "one critical and one warning result, both handed out";
    EXPECT_EQ(Critical().size(), 1);
}

TEST_F(PreRequisitesFilterTest, WithoutAnEnvironmentNothingRunsAndTheCallersHashStaysUntouched)
{
    ComponentNode* root = product.AddProduct("product", Optional({"strict"}));
    ComponentNode* strict = product.Add("strict", "1.0", fedoraOnly);
    product.Build(root);
    strict->selectionState = ComponentData::Selected;
    // An entry put in beforehand shows that the filter neither fills nor empties the caller's hash
    // when it has no environment to check against.
    out.insert("kept", PreRequisiteResult());
    PreRequisitesFilter filter(&product.graph, nullptr, InstallMode::Install, 0, {}, &out);
    filter.Execute();
    EXPECT_TRUE(filter.GetResults().isEmpty());
    EXPECT_EQ(out.keys(), QStringList{"kept"});
    EXPECT_EQ(strict->disabledState, ComponentData::Enabled);
}

TEST_F(PreRequisitesFilterTest, AConditionThatPassesAgainEnablesAndReselectsUnderASelectedParentOnly)
{
    // "shared" hangs below two groups; only "chosen" stays selected.
    ComponentNode* root = product.AddProduct("product", Optional({"chosen", "other"}));
    product.Add("chosen", "1.0", Optional({"shared"}));
    product.Add("other", "1.0", Optional({"shared", "orphan"}));
    ComponentNode* shared = product.Add("shared", "1.0", allowedOnly);
    ComponentNode* orphan = product.Add("orphan", "1.0", allowedOnly);
    product.Build(root);
    product.pool.ForEach([](ComponentNode* node) { node->selectionState = ComponentData::Selected; });
    // Set in the graph's environment before the first run, so both conditions fail and both
    // components become disabled and deselected.
    product.environment->SetValue("Allowed", "no");

    // A null result hash is accepted: the effect on the nodes does not depend on anyone collecting
    // the results.
    PreRequisitesFilter first(&product.graph, &installer, InstallMode::Install, 3, {}, nullptr);
    EXPECT_EQ(first.GetName(), "InstallConditionFilter");
    first.Execute();
    ASSERT_EQ(shared->disabledState, ComponentData::DisabledByInstallationCondition);
    ASSERT_EQ(orphan->disabledState, ComponentData::DisabledByInstallationCondition);
    EXPECT_EQ(shared->selectionState, ComponentData::NotSelected);
    // Deselected between the runs, so that in the second run shared still has one selected parent,
    // "chosen", while the only parent of orphan is unselected.
    product.Node("other")->selectionState = ComponentData::NotSelected;

    product.environment->SetValue("Allowed", "yes");
    TestSupport::LogCapture log;
    // Both components are enabled again because their condition now holds, but being selected
    // again also takes a selected parent. That gives shared back its selection and leaves orphan
    // enabled and unselected.
    Run(InstallMode::Install, 3);
    for (ComponentNode* node : {shared, orphan}) {
        EXPECT_EQ(node->disabledState, ComponentData::Enabled);
        EXPECT_TRUE(log.Contains(
            QStringLiteral("Component '%1' is not blocked by InstallCondition anymore, enable it back.")
                .arg(node->GetObjectId())));
    }
    EXPECT_EQ(shared->selectionState, ComponentData::Selected);
    EXPECT_EQ(orphan->selectionState, ComponentData::NotSelected);
    EXPECT_EQ(log.Messages().filter("previously disabled by InstallCondition").size(), 1)
        << "the shared component is selected once, though two parents lead to it";
}

TEST_F(PreRequisitesFilterTest, AConditionThatStillFailsLeavesTheComponentDisabledWithoutEnablingIt)
{
    ComponentNode* root = product.AddProduct("product", Optional({"gated"}));
    ComponentNode* gated = product.Add("gated", "1.0", allowedOnly);
    product.Build(root);
    gated->selectionState = ComponentData::Selected;
    product.environment->SetValue("Allowed", "no");
    Run(InstallMode::Install, 3);
    ASSERT_EQ(gated->disabledState, ComponentData::DisabledByInstallationCondition);

    // Opened after the first run, so the log covers the second run alone. The missing message
    // shows that the component is not enabled first and then disabled again.
    TestSupport::LogCapture log;
    Run(InstallMode::Install, 3);
    EXPECT_EQ(gated->disabledState, ComponentData::DisabledByInstallationCondition);
    EXPECT_FALSE(log.Contains("enable it back"));
}

TEST_F(PreRequisitesFilterTest, AProductBlockedByDowngradeGetsOnlyTheDowngradeResultWithTheGreatestVersion)
{
    ComponentNode* root = product.AddProduct("product", Optional({"strict"}));
    // strict is selected and cannot meet its requirement. It would end up disabled if the
    // component checks ran, so its Enabled state below proves that they were left out.
    product.Add("strict", "1.0", fedoraOnly)->selectionState = ComponentData::Selected;
    product.Build(root);
    root->SetDisabled(ComponentData::DisabledByDowngrade, "blocked", {});
    // The greater version is added first. A filter that took the last entry would name 2.0, so the
    // check for "3.0" tells the greatest version from the latest one.
    root->AddNewerInstalledVersion(Core::Version("3.0"), "/opt/a");
    root->AddNewerInstalledVersion(Core::Version("2.0"), "/opt/b");

    Run(InstallMode::Install, 0);
    ASSERT_EQ(Critical().size(), 1);
    const PreRequisiteResult result = out.value(Critical().first());
    EXPECT_TRUE(result.GetPreRequisiteTitle().contains("3.0")) << result.GetPreRequisiteTitle().toStdString();
    EXPECT_EQ(result.GetComponentNodes(), QList<ComponentNode*>{root});
    EXPECT_EQ(root->disabledState, ComponentData::DisabledByDowngrade);
    EXPECT_EQ(product.Node("strict")->disabledState, ComponentData::Enabled) << "its checks did not run";

    // The hash still holds the critical result of the Install run when this run begins. Its
    // absence afterwards shows that Modify mode reports no downgrade and that the former result
    // does not linger.
    Run(InstallMode::Modify, 0);
    EXPECT_TRUE(Critical().isEmpty());
}

TEST_F(PreRequisitesFilterTest, AProductWidePrerequisiteNamesTheRootAndSeesTheProductsFolder)
{
    ComponentNode* root = product.AddProduct("product");
    product.Build(root);
    root->selectionState = ComponentData::Selected;
    // Set on the root's variables alone. The installer environment does not get it from the test,
    // so finding it there later shows that the filter passes the product's folder on for the
    // product-wide checks.
    root->metaVariables->SetValue("InstallDir", "/opt/product");
    // The JSON here is the bare requirement object without the "preRequisites" key, because it is
    // read as a PreRequisites value of its own and not as part of a component manifest.
    const auto common = TestSupport::ReadJsonText(
        QStringLiteral(
            R"j({"supportedOS":{"type":"critical","supported":[{"type":"fedora","version":"[38,)"}]}})j"),
        &DataModel::DeserializePreRequisites);

    Run(InstallMode::Install, 0, common);
    ASSERT_EQ(Critical().size(), 1);
    EXPECT_EQ(out.value(Critical().first()).GetComponentNodes(), QList<ComponentNode*>{root});
    EXPECT_EQ(installer.GetValue("InstallDir", true).toString(), "/opt/product");
    EXPECT_EQ(root->disabledState, ComponentData::DisabledByPrerequisite);
}

// Thirty levels of two components each, both requiring both of the next level: 2^30 paths lead to the
// bottom component. The walk that gives it back must take each component once, or it would not end.
TEST_F(PreRequisitesFilterTest, GivingBackStepsEachComponentOnceHoweverManyPathsLeadToIt)
{
    const int levels = 30;
    const auto name = [](int level, int side) {
        return QStringLiteral("l%1-%2").arg(level).arg(side);
    };
    // Names the components one level further down. below(-1) therefore gives the product's own
    // dependencies on level 0, and below(29) points to level 30, whose two components are added
    // after the loop.
    const auto below = [&](int level) {
        QStringList entries;
        for (int side = 0; side < 2; ++side) {
            entries.append(ComponentFolders::Dependency(name(level + 1, side), "[1.0]", "required"));
        }
        return ComponentFolders::Dependencies(entries);
    };
    ComponentNode* root = product.AddProduct("product", below(-1));
    for (int level = 0; level < levels; ++level) {
        for (int side = 0; side < 2; ++side) {
            product.Add(name(level, side), "1.0", below(level));
        }
    }
    // Only this one of the two lowest components has a condition, so a single failing node at the
    // end of all the paths drives the whole test.
    ComponentNode* bottom = product.Add(name(levels, 0), "1.0", allowedOnly);
    product.Add(name(levels, 1));
    product.Build(root);
    product.pool.ForEach([](ComponentNode* node) { node->selectionState = ComponentData::Selected; });
    product.environment->SetValue("Allowed", "no");
    Run(InstallMode::Install, 3);
    ASSERT_EQ(bottom->disabledState, ComponentData::DisabledByInstallationCondition);
    ASSERT_EQ(root->selectionState, ComponentData::NotSelected) << "its required component went";

    // The first run also deselected the components that need the bottom one, up to the root.
    // Selecting the enabled nodes again restores its parents, while the still disabled bottom
    // component is left for the filter to select.
    product.pool.ForEach([](ComponentNode* node) {
        if (node->disabledState == ComponentData::Enabled) {
            node->selectionState = ComponentData::Selected;
        }
    });
    product.environment->SetValue("Allowed", "yes");
    TestSupport::LogCapture log;
    Run(InstallMode::Install, 3);
    EXPECT_EQ(bottom->disabledState, ComponentData::Enabled);
    EXPECT_EQ(bottom->selectionState, ComponentData::Selected);
    // The message is logged for a component that gets its selection back, so a count of one shows
    // that the bottom component was taken once and not once for each of its paths.
    EXPECT_EQ(log.Messages().filter("previously disabled by InstallCondition").size(), 1);
}

} // namespace
