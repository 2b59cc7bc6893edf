#include "core/prerequisites/PreRequisiteRequireNoInstanceMsi.h"
#include "core/installclient/ComponentGraph.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "tests/support/ComponentFolders.h"
#include "tests/support/LogCapture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace BramoInstaller;
using DataModel::PreRequisiteSequence;
using InstallClient::ComponentData;
using InstallClient::ComponentGraph;
using InstallClient::ComponentNode;
using MetaVariables::MetaVariablesManager;
using PreRequisiteManager::PreRequisiteRequireNoInstanceMsi;
using PreRequisiteManager::PreRequisiteResult;
using TestSupport::LogCapture;

namespace {

// root -> tools -> runtime.msi; root -> docs -> runtime.msi (shared); root -> driver.msi (not selected);
// runtime.msi -> root (an edge back, so the walk must not loop).
class RequireNoInstanceMsiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ComponentNode* root = Package("product", "product", true);
        ComponentNode* tools = Package("tools", "zip", true);
        ComponentNode* docs = Package("docs", "zip", true);
        runtime = Package("runtime", "msi", true);
        ComponentNode* driver = Package("driver", "msi", false);
        graph.root = root;
        Link(root, tools);
        Link(root, docs);
        Link(root, driver);
        Link(tools, runtime);
        Link(docs, runtime);
        Link(runtime, root);
    }

    ComponentNode* Package(const QString& id, const QString& type, bool selected)
    {
        const QString json = QStringLiteral(R"({"id":"%1","version":"1.0","type":"%2"})").arg(id, type);
        nodes.push_back(folders.LoadNode(id, json.toUtf8()));
        nodes.back()->selectionState = selected ? ComponentData::Selected : ComponentData::NotSelected;
        return nodes.back().get();
    }
    static void Link(ComponentNode* parent, ComponentNode* child)
    {
        TestSupport::ComponentFolders::Link(parent, child);
    }

    QHash<QString, PreRequisiteResult> Run(const QString& instance, Core::InstallMode mode,
                                           const QSet<QString>& skipIds = {})
    {
        if (!instance.isNull()) {
            environment.SetValue("InstanceId", instance);
        }
        PreRequisiteRequireNoInstanceMsi check({}, &graph);
        return check.Execute(environment, mode, PreRequisiteSequence::AfterComponentSelection, skipIds);
    }

    QTemporaryDir scratch;
    TestSupport::ComponentFolders folders{scratch.path()};
    std::vector<std::unique_ptr<ComponentNode>> nodes;
    ComponentGraph graph;
    ComponentNode* runtime = nullptr;
    MetaVariablesManager environment;
};

TEST_F(RequireNoInstanceMsiTest, ANamedInstanceWithASelectedMsiPackageFailsCritically)
{
    LogCapture log;
    const auto results = Run("second", Core::InstallMode::Install);
    ASSERT_TRUE(results.contains(PreRequisiteRequireNoInstanceMsi::Id));
    const PreRequisiteResult result = results.value(PreRequisiteRequireNoInstanceMsi::Id);
    ASSERT_FALSE(result.IsNull());
    EXPECT_EQ(result.GetType(), DataModel::PreRequisiteType::Critical);
    EXPECT_EQ(result.GetPreRequisiteTitle(), "[FixedPrereqErrorBriefInstanceMsi]");
    EXPECT_EQ(result.GetPreRequisiteDescription(), "[FixedPrereqErrorDescrInstanceMsi]");
    // The shared package is counted once; the unselected one not at all.
    EXPECT_EQ(log.Messages().count("Found selected msi component 'runtime'"), 1);
    EXPECT_FALSE(log.Messages().contains("Found selected msi component 'driver'"));
    // The walk keeps its own marks: a second run over the same graph finds the package again.
    Run("second", Core::InstallMode::Install);
    EXPECT_EQ(log.Messages().count("Found selected msi component 'runtime'"), 2);
}

TEST_F(RequireNoInstanceMsiTest, PassesOrStaysQuietWhenTheInstallCannotClash)
{
    struct Case
    {
        const char* label;
        QString instance;
        Core::InstallMode mode;
        bool deselectRuntime;
        QSet<QString> skipIds;
        bool expectResult;
    };
    const QList<Case> cases = {
        {"default instance", QString(), Core::InstallMode::Install, false, {}, true},
        {"empty instance id", "", Core::InstallMode::Repair, false, {}, true},
        {"no selected msi package", "second", Core::InstallMode::Modify, true, {}, true},
        {"download run", "second", Core::InstallMode::Download, false, {}, false},
        {"answered earlier", "second", Core::InstallMode::Install, false, {"require-no-instance-msi"}, false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.label);
        runtime->selectionState =
            entry.deselectRuntime ? ComponentData::NotSelected : ComponentData::Selected;
        const auto results = Run(entry.instance, entry.mode, entry.skipIds);
        if (entry.expectResult) {
            ASSERT_EQ(results.size(), 1);
            EXPECT_TRUE(results.value(PreRequisiteRequireNoInstanceMsi::Id).IsNull());
        } else {
            EXPECT_TRUE(results.isEmpty());
        }
    }
}

TEST_F(RequireNoInstanceMsiTest, AsksOnlyAfterComponentSelectionInTheFourRunModes)
{
    const PreRequisiteRequireNoInstanceMsi check({}, &graph);
    EXPECT_EQ(check.GetName(), "Require No Instance Msi");
    for (Core::InstallMode mode : {Core::InstallMode::Install, Core::InstallMode::Modify,
                                   Core::InstallMode::Repair, Core::InstallMode::Remove}) {
        EXPECT_EQ(check.GetPreRequisiteIds(mode, PreRequisiteSequence::AfterComponentSelection),
                  QSet<QString>{"require-no-instance-msi"});
        EXPECT_TRUE(check.GetPreRequisiteIds(mode, PreRequisiteSequence::BeforeInstall).isEmpty());
    }
    EXPECT_TRUE(
        check.GetPreRequisiteIds(Core::InstallMode::Download, PreRequisiteSequence::AfterComponentSelection)
            .isEmpty());
}

} // namespace
