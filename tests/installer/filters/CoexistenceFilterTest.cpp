#include "installer/filters/CoexistenceFilter.h"
#include "core/cachedb/CacheDatabase.h"
#include "core/platform/InstalledProducts.h"
#include "core/utils/PathValidation.h"
#include "installer/graph/Selection.h"
#include "tests/support/InstalledSuite.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/MsiBuilder.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/TestContent.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace BramoInstaller;
using InstallClient::CoexistenceFilter;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;
using PackageManagerCommon::DB::CacheDatabase;
using TestSupport::ComponentFolders;

namespace {

QString Coexistence(const QStringList& rules)
{
    return QStringLiteral(R"("coexistence":{"upgrades":[%1]})").arg(rules.join(','));
}

QString Rule(const QString& id, const QString& range, const QString& action, bool preventDowngrade = true)
{
    // A rule without an id names the component that carries it.
    const QString named = id.isEmpty() ? QString() : QStringLiteral(R"("id":"%1",)").arg(id);
    return QStringLiteral(R"({%1"version":"%2","action":"%3","preventDowngrade":%4})")
        .arg(named, range, action, preventDowngrade ? "true" : "false");
}

// The machine with the installed suite, whose tool 2.0 forbids older tools in the suite's folder.
class CoexistenceFilterTest : public ::testing::Test, protected TestSupport::InstalledSuite
{
protected:
    void SetUp() override
    {
        const QString failure = Prepare();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
};

// The active product "next" needs tool in some version, going into some folder.
struct ActiveProduct
{
    ActiveProduct(const QString& toolVersion, const QString& folder)
    {
        root = product.AddProduct(
            "next",
            ComponentFolders::Dependencies({ComponentFolders::Dependency("tool", "[1.0,3.0]", "required")}));
        tool = product.Add("tool", toolVersion);
        product.Build(root);
        product.pool.ForEach(
            [&](ComponentNode* node) { node->metaVariables->SetValue("InstallDir", folder); });
        InstallClient::SelectNode(&product.graph, root, false);
    }

    TestSupport::ProductGraphFixture product;
    ComponentNode* root = nullptr;
    ComponentNode* tool = nullptr;
};

TEST_F(CoexistenceFilterTest, ACupUpgradeInTheSameFolderBlocksTheDowngradeAndSwitchesOffTheParentsEdge)
{
    TestSupport::LogCapture log(true);
    ActiveProduct active("1.0", suiteFolder);
    CoexistenceFilter filter(&active.product.graph, &database);
    filter.Execute();

    EXPECT_TRUE(
        log.Contains(QStringLiteral("<CoexistenceFilter>: Found cup upgrade in installed component "
                                    "'tool,v=2.0': id='tool', language='' versionRange='%1', installDir='%2'")
                         .arg(Core::VersionRange("[1.0,2.0]").ToString(), suiteFolder)));
    ComponentNode* tool = active.tool;
    EXPECT_EQ(tool->disabledState, ComponentData::DisabledByDowngrade);
    EXPECT_EQ(tool->selectionState, ComponentData::NotSelected);
    EXPECT_FALSE(tool->disabledReason.isEmpty());
    EXPECT_TRUE(tool->disabledDetails.contains("2.0")) << tool->disabledDetails.toStdString();
    ASSERT_EQ(tool->coexistenceRecords.size(), 1);
    EXPECT_EQ(tool->coexistenceRecords[0].installDir, suiteFolder);
    EXPECT_EQ(tool->GetNewerInstalledVersions(suiteFolder), QList<Core::Version>{Core::Version("2.0")});
    // The installed 2.0 satisfies the product's [1.0,3.0]: its edge is off, so the product stays selected.
    const auto& edge = *active.root->children.front().second;
    EXPECT_FALSE(edge.enabled);
    EXPECT_TRUE(edge.ignored);
    EXPECT_TRUE(
        log.Contains(QStringLiteral("<CoexistenceFilter>: Disable dependency of node '%1', to node '%2', "
                                    "due to prevent downgrade.")
                         .arg(active.root->GetObjectId(), tool->GetObjectId())))
        << log.Messages().join('\n').toStdString();
}

TEST_F(CoexistenceFilterTest, ACupUpgradeLeavesOtherFoldersAndItsOwnCarrierAlone)
{
    const struct
    {
        const char* version;
        QString folder;
    } cases[] = {{"1.0", Core::Utils::GetAbsoluteNativePath(root.Path("opt/elsewhere"))},
                 {"2.0", suiteFolder}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        ActiveProduct active(c.version, c.folder);
        CoexistenceFilter filter(&active.product.graph, &database);
        filter.Execute();
        EXPECT_EQ(active.tool->disabledState, ComponentData::Enabled);
        EXPECT_EQ(active.tool->selectionState, ComponentData::Selected);
        EXPECT_EQ(active.tool->coexistenceRecords.size(), 1) << "the rule is recorded all the same";
        EXPECT_TRUE(active.root->children.front().second->enabled);
    }
}

TEST_F(CoexistenceFilterTest, UpgradeCandidatesComeFromEveryRuleAndARowWithoutItsPackageStillCounts)
{
    // A product whose package left nothing in its installer cache.
    const QString gone = root.Path("var/cache/installer/gone");
    Register(Row("legacy", "1.5"), Row("old", "1.0", "product"), gone, "old.pkg");
    TestSupport::ProductGraphFixture product;
    ComponentNode* next = product.AddProduct(
        "next", Coexistence({Rule("suite", "[1.0,3.0)", "optional-remove"),
                             Rule("tool", "[2.0]", "remove", false), Rule("legacy", "[1.0,2.0)", "remove")}));
    product.Build(next);
    TestSupport::LogCapture log;
    CoexistenceFilter filter(&product.graph, &database);
    filter.Execute();

    EXPECT_TRUE(log.Contains(QStringLiteral("<CoexistenceFilter>: packageManifest '%1/packagemanifest.json' "
                                            "doesn't exist.")
                                 .arg(gone)));
    ASSERT_EQ(next->upgradeData.size(), 3);
    const InstallClient::UpgradeData& suite = next->upgradeData[0];
    EXPECT_EQ(suite.componentId, "suite");
    EXPECT_TRUE(suite.productId.isEmpty()) << "an installed product has no product of its own";
    EXPECT_EQ(suite.packageId, "suite.pkg");
    EXPECT_EQ(suite.installerCachePath, cache);
    EXPECT_EQ(suite.installDir, suiteFolder);
    EXPECT_EQ(next->upgradeData[1].componentId, "tool");
    EXPECT_EQ(next->upgradeData[1].productId, "suite");
    EXPECT_EQ(next->upgradeData[1].productVersion, Core::Version("2.0"));
    EXPECT_EQ(next->upgradeData[2].componentId, "legacy");
    EXPECT_TRUE(
        log.Contains("Found installed component suitable for upgrade: tool,v=2.0 from product suite,v=2.0 "
                     "from package suite.pkg,v=2.0"));
}

TEST_F(CoexistenceFilterTest, WithoutADatabaseTheNodesKeepWhatTheyHad)
{
    ActiveProduct active("1.0", suiteFolder);
    active.tool->AddCoexistenceRecord(InstallClient::VersionedRecord{});
    CoexistenceFilter filter(&active.product.graph, nullptr);
    filter.Execute();
    EXPECT_EQ(active.tool->coexistenceRecords.size(), 1);
    EXPECT_EQ(active.tool->disabledState, ComponentData::Enabled);
}

// A Windows Installer product that Mervik installed from a package built with wixl is an installed
// component like any other: the next version's upgrade rule finds it, with the folder it went into.
TEST(CoexistenceFilterMsiTest, AnInstalledWindowsInstallerProductIsFoundForUpgrade)
{
    const QString productCode = QStringLiteral("{7B2D3E4F-3838-4A2B-9C3D-0123456789AB}");
    TestSupport::MervikMachine mervik;
    ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
    const QString folder = mervik.Machine().Path("packages/tool");
    TestSupport::MsiTestProduct msi;
    msi.productCode = productCode;
    msi.upgradeCode = QStringLiteral("{1F0E0D0C-3838-4B3A-8D9E-BA9876543210}");
    msi.name = QStringLiteral("Bramo Tool");
    msi.components = {{QStringLiteral("{22222222-3838-4BBB-8CCC-000000000001}"), QStringLiteral("tool.txt")}};
    ASSERT_FALSE(TestSupport::BuildMsi(folder, "tool.msi", msi).isEmpty());
    const QString manifest = QDir(folder).filePath("package.json");
    ASSERT_TRUE(mervik.WriteSignedFile(
        manifest, QStringLiteral(R"({"id":"bramo.tool","version":"1.0","type":"msi","language":"en-us",)"
                                 R"("payloads":[{"fileName":"tool.msi","sha256":"%1","cache":false}],)"
                                 R"("msiInfo":{"productCode":"%2","upgradeCode":"%3"},)"
                                 R"("msiInstallProperties":{"INSTALLDIR":"[InstallDir]"}})")
                      .arg(TestSupport::Sha256HexOfFile(QDir(folder).filePath("tool.msi")), productCode,
                           msi.upgradeCode)
                      .toUtf8()));
    const TestSupport::ProcessResult run = mervik.RunPackage("install", manifest);
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    ASSERT_TRUE(Platform::InstalledProducts::Find(productCode).has_value());

    TestSupport::ProductGraphFixture product;
    ComponentNode* next =
        product.AddProduct("next", Coexistence({Rule("bramo.tool", "[1.0,2.0)", "remove")}));
    product.Build(next);
    CacheDatabase database(mervik.DatabasePath(), CacheDatabase::Mode::Read);
    CoexistenceFilter filter(&product.graph, &database);
    filter.Execute();
    ASSERT_EQ(next->upgradeData.size(), 1);
    EXPECT_EQ(next->upgradeData[0].componentId, "bramo.tool");
    EXPECT_EQ(next->upgradeData[0].productId, "prod");
    EXPECT_EQ(next->upgradeData[0].installDir,
              Core::Utils::GetAbsoluteNativePath(mervik.Machine().Path("opt/pkg")));
}

} // namespace
