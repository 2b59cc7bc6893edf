/*
 * Runs the IDE integration filter over product graphs whose components declare Visual Studio or
 * Eclipse support, and checks what it leaves in the package: sorted version lists, NEED_*
 * variables, the Eclipse path and its source. A test first builds a graph, then prepares the
 * package through environment variables or a recorded state, and then runs the filter in install
 * or modify mode. The graph and the package are separate inputs: the graph supplies the
 * declarations, while the package supplies the known facts and receives the results.
 */
#include "installer/filters/IDEIntegrationDataFilter.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/graph/Selection.h"
#include "installer/packages/Package.h"
#include "installer/packages/UnifiedObjectsPool.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/StudioPackage.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using Core::InstallMode;
using Core::Version;
using DataModel::EclipseSource;
using DataModel::IDEType;
using InstallClient::ComponentNode;
using InstallClient::IDEIntegrationDataFilter;
using InstallClient::Package;
using TestSupport::ComponentFolders;

namespace {

const QList<IDEType> sequenceKinds = {IDEType::Eclipse, IDEType::VisualStudio,
                                      IDEType::VisualStudioBuildTools};

// Returns a bare JSON member without outer braces or a comma, ready to be placed in a component's
// manifest. The block is likewise a list of members, not an object.
QString Ide(const QString& block)
{
    return QStringLiteral(R"("ideIntegration":{%1})").arg(block);
}

// The filter works for the studio package (its variables and state file) over a product graph of its own:
// "product" requires the components the test adds.
class IDEIntegrationDataFilterTest : public ::testing::Test
{
protected:
    // The steps build on each other: the authority's root goes into the trust directory before the
    // studio package is made, and the package is loaded from that manifest. A failed ASSERT here
    // keeps the test body from running with a null package.
    void SetUp() override
    {
        ASSERT_TRUE(root.IsValid());
        ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
        ASSERT_TRUE(authority.InstallRoot(root.TrustDirectory()));
        studio = std::make_unique<TestSupport::StudioPackage>(root, authority);
        ASSERT_TRUE(studio->IsValid());
        package = packages.Add(studio->ManifestPath(), installer);
    }

    // Takes pairs of component id and manifest members. The product is added last because its
    // dependency list is collected while the components are added. Meant to be called once per
    // graph fixture, since it adds "product" on each call.
    void Build(const QList<std::pair<QString, QString>>& components)
    {
        QStringList entries;
        for (const auto& [id, members] : components) {
            graph->Add(id, "1.0", members);
            entries.append(ComponentFolders::Dependency(id, "[1.0]", "required"));
        }
        ComponentNode* product = graph->AddProduct("product", ComponentFolders::Dependencies(entries));
        graph->Build(product);
        InstallClient::SelectNode(&graph->graph, product, false);
    }

    // Makes a new filter on each call, so whatever carries over between two runs in one test is
    // held by the package or the graph.
    void Run(InstallMode mode)
    {
        IDEIntegrationDataFilter filter(&graph->graph, mode, package, sequenceKinds);
        EXPECT_EQ(filter.GetName(), "IDEIntegrationDataFilter");
        filter.Execute();
    }

    // A recorded state of the studio package with the settings an earlier run stored.
    void LoadState(const QString& settings)
    {
        // The same file is used on each call, so a later state overwrites an earlier one.
        const QString path = root.Path("state/state.json");
        TestSupport::WriteFile(
            path, QStringLiteral(
                      R"({"id":"bramo.studio","version":"24.1.0.118","type":"statemanifest",)"
                      R"("language":"en-us","manifestVersion":"1.0","installDate":"2024-06-01T09:15:00Z",)"
                      R"("modifyDate":"2024-06-03T17:40:00Z","settings":{%1},"packages":[]})")
                      .arg(settings)
                      .toUtf8());
        package->LoadStateManifest(path);
        // In a helper, a failed ASSERT returns from the helper only; the calling test is marked as
        // failed but goes on.
        ASSERT_NE(package->GetStateManifest(), nullptr);
    }

    // An invalid QVariant means that the variable has no value, which the tests tell apart from a
    // variable set to "1".
    QVariant Variable(const QString& name) { return package->GetEnvironment()->GetValue(name, true); }

    // Must stay ahead of the authority, whose initializer calls root.Path: members are constructed
    // in declaration order and destroyed in reverse.
    TestSupport::TempSystemRoot root;
    TestSupport::TestCertificateAuthority authority{root.Path("ca")};
    std::unique_ptr<TestSupport::StudioPackage> studio;
    InstallClient::UnifiedObjectsPool<Package> packages;
    std::shared_ptr<MetaVariables::MetaVariablesManager> installer =
        std::make_shared<MetaVariables::MetaVariablesManager>();
    Package* package = nullptr;
    // Held by pointer so that a test can swap in an empty graph and call Build again.
    std::unique_ptr<TestSupport::ProductGraphFixture> graph =
        std::make_unique<TestSupport::ProductGraphFixture>();
};

TEST_F(IDEIntegrationDataFilterTest, VisualStudioVersionsAreCheckedAgainstWhatIsInstalled)
{
    Build({{"plugin", Ide(R"("visualStudio":{"supportedVersion":["2017","2019","2022"],)"
                          R"("supportedBuildToolsVersion":["2019","2022"]})")}});
    MetaVariables::MetaVariablesManager& environment = *package->GetEnvironment();
    // The variables set here give each year its own outcome: 2017 has none and is missing, 2019 is
    // installed and usable, and 2022 has just the internal mark and counts as incomplete.
    environment.SetValue("VS2019_Installed", true);
    environment.SetValue("VS2022_InstalledInternal", true);
    environment.SetValue("VS2022_BuildTools_VC_Installed", true);

    Run(InstallMode::Install);
    const InstallClient::IDEIntegrationData& data = package->GetIDEIntegrationData();
    EXPECT_EQ(data.GetMissingVisualStudioVersions(), QList<Version>{Version("2017")});
    EXPECT_EQ(data.GetIncompleteVisualStudioVersions(), QList<Version>{Version("2022")});
    EXPECT_EQ(data.GetVisualStudioVersions(), QList<Version>{Version("2019")});
    // Of the three declared years, only the usable one gets its variable, set to "1".
    EXPECT_EQ(Variable("NEED_VS2019_INTEGRATION").toString(), "1");
    EXPECT_FALSE(Variable("NEED_VS2017_INTEGRATION").isValid()) << "neither installed nor internal";
    EXPECT_FALSE(Variable("NEED_VS2022_INTEGRATION").isValid());
    EXPECT_EQ(data.GetVisualStudioBuildToolsVersions(), QList<Version>{Version("2022")});
    // Build tools are judged by their own variable: Visual Studio 2019 is installed, but no 2019
    // build tools are, so this stays unset.
    EXPECT_FALSE(Variable("NEED_VS2019_BuildTools_INTEGRATION").isValid());
}

TEST_F(IDEIntegrationDataFilterTest, InstallModeLeavesTheEclipsePathAloneWithoutADefault)
{
    // The raw string needs a delimiter of its own: the version range ends in a parenthesis
    // followed by a quote, which would close a plain R"(...)" literal early.
    Build({{"plugin", Ide(R"j("eclipse":{"supportedVersion":["[4.20,5.0)"],"eclipsePackages":[)j"
                          R"j({"id":"org.bramo.tools","version":"1.0","fileName":"tools.zip"}]})j")}});
    package->GetEnvironment()->SetValue("EclipseDefaultPath", "");
    package->GetEnvironment()->SetValue("EclipseSource", "custom");
    // Captures both runs, so the check that no refusal was logged has to stand before the second
    // run.
    TestSupport::LogCapture log;
    Run(InstallMode::Install);
    EXPECT_EQ(package->GetEclipsePath(false), "");
    EXPECT_FALSE(log.Contains("Failed to set EclipsePath"));

    // A default that is not an Eclipse program is refused with the reason.
    package->GetEnvironment()->SetValue("EclipseDefaultPath", root.Path("nowhere/eclipse"));
    // The path stays empty as in the first run; what differs is the logged reason.
    Run(InstallMode::Install);
    EXPECT_EQ(package->GetEclipsePath(false), "");
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Failed to set EclipsePath from cached products: %1 is not a valid path")
                         .arg(root.Path("nowhere/eclipse"))));
}

TEST_F(IDEIntegrationDataFilterTest, RestoredEclipseSourcesFollowWhetherAnEmbeddedEclipseComes)
{
    // The embeddedEclipsePath member is what sets this component apart for the cases below; the
    // other one offers just packages for an Eclipse that exists already.
    const QString embedded =
        Ide(R"j("eclipse":{"supportedVersion":["[4.30,5.0)"],"embeddedEclipsePath":"eclipse",)j"
            R"j("eclipsePackages":[{"id":"org.bramo.tools","version":"1.0","fileName":"tools.zip"}]})j");
    const QString plugin = Ide(R"j("eclipse":{"supportedVersion":["[4.20,5.0)"],"eclipsePackages":[)j"
                               R"j({"id":"org.bramo.tools","version":"1.0","fileName":"tools.zip"}]})j");
    // The component decides the result, not the stored source: a stored "embedded" drops to None
    // when no embedded Eclipse comes with the component, and a stored "none" turns into Embedded
    // when one does.
    const struct
    {
        const char* component;
        const char* storedSource;
        EclipseSource expected;
    } cases[] = {
        {"plugin", "embedded", EclipseSource::None},
        {"embedded", "none", EclipseSource::Embedded},
        {"embedded", "embedded", EclipseSource::Embedded},
    };
    for (const auto& c : cases) {
        // The std::string in the middle makes the joining possible, as two character pointers
        // cannot be added.
        SCOPED_TRACE(c.component + std::string(" ") + c.storedSource);
        // Each case needs an empty graph, because Build would otherwise add "product" a second
        // time. The package is shared by the cases, and LoadState gives it the next state.
        graph = std::make_unique<TestSupport::ProductGraphFixture>();
        Build({{QString::fromLatin1(c.component),
                QString::fromLatin1(c.component) == "plugin" ? plugin : embedded}});
        LoadState(QStringLiteral(R"("EclipsePath":"/old/eclipse","EclipseSource":"%1")").arg(c.storedSource));
        Run(InstallMode::Modify);
        EXPECT_EQ(package->GetEclipseSource(), c.expected);
    }
}

TEST_F(IDEIntegrationDataFilterTest, AVisualStudioChoiceTheStateDoesNotHoldIsUnselected)
{
    Build({{"plugin", Ide(R"("visualStudio":{"supportedVersion":["2019","2022"]})")}});
    package->GetEnvironment()->SetValue("VS2019_Installed", true);
    package->GetEnvironment()->SetValue("VS2022_Installed", true);
    // Both years are installed, but the state holds a choice for 2019 alone. In modify mode the
    // recorded choice wins over availability, so 2022 ends up unselected.
    LoadState(R"("NEED_VS2019_INTEGRATION":"1")");
    Run(InstallMode::Modify);
    EXPECT_TRUE(package->IsVisualStudioVersionSelected(Version("2019")));
    EXPECT_FALSE(package->IsVisualStudioVersionSelected(Version("2022")));
}

TEST_F(IDEIntegrationDataFilterTest, WithoutAPackageNothingHappens)
{
    Build({{"plugin", Ide(R"("visualStudio":{"supportedVersion":["2019"]})")}});
    // Built by hand because Run passes the fixture's package. The component does declare Visual
    // Studio support, so the empty result comes from the null package and not from an empty graph.
    IDEIntegrationDataFilter filter(&graph->graph, InstallMode::Install, nullptr, sequenceKinds);
    filter.Execute();
    EXPECT_TRUE(filter.GetFoundKinds().isEmpty());
}

} // namespace
