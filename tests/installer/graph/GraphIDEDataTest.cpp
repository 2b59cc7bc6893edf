/*
 * Builds small product graphs from JSON manifests and checks which IDE kinds their components
 * need. The fixture prepares an empty instances folder below a temporary system root, registers
 * the Visual Studio searcher and builds one graph with nothing selected. GetIDEIntegrationData is
 * then tested on selected components, while SearchIDEsToIntegrate and
 * GetEclipseIntegrationCapabilities are tested without a selection. Tests that need another set of
 * manifests build a second graph of their own beside the fixture's.
 */
#include "installer/graph/GraphIDEData.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/metavariables/VisualStudioSearcher.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/VisualStudioInstanceFile.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace BramoInstaller;
using DataModel::IDEType;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;
using TestSupport::ComponentFolders;

namespace {

// Gives one manifest member without outer braces, so the caller can join it to other members with
// a comma. Several IDE blocks have to be joined inside one call, because a second call would
// repeat the ideIntegration key in the same manifest.
QString Ide(const QString& block)
{
    return QStringLiteral(R"("ideIntegration":{%1})").arg(block);
}

// The range takes in 4.20 and leaves out 5.0. The single target "custom" is what separates this
// plugin from the one in embeddedEclipse.
const QString eclipsePlugin =
    R"j("eclipse":{"supportedVersion":["[4.20,5.0)"],"eclipsePackages":[{"id":"org.bramo.tools","version":"1.0",)j"
    R"j("fileName":"tools.zip","supportedTarget":["custom"]}]})j";
// Names no supportedTarget on purpose: the plugin then counts for the embedded and the custom
// target alike.
const QString embeddedEclipse =
    R"j("eclipse":{"supportedVersion":["[4.30,5.0)"],"embeddedEclipsePath":"eclipse","eclipsePackages":[)j"
    R"j({"id":"org.bramo.any","version":"1.0","fileName":"any.zip"}]})j";
const QString visualStudio = R"j("visualStudio":{"supportedVersion":["16.0","17.0"]})j";
// Uses the same "visualStudio" key as the constant above, so the two belong in different
// components; joined in one block they would be duplicate keys.
const QString buildTools = R"j("visualStudio":{"supportedBuildToolsVersion":["2015","2022"]})j";
const QString xcode = R"j("xcode":{"supportedVersion":["[15.0,16.0)"]})j";

const QList<IDEType> allKinds{IDEType::Eclipse, IDEType::VisualStudio, IDEType::VisualStudioBuildTools,
                              IDEType::Xcode};

// product -> studio (optional, shown) -> plugins (required, hidden: comes along with studio);
// product -> vs (optional, shown); product -> tools (optional, shown); product -> mac (optional, shown).
class GraphIDEDataTest : public ::testing::Test
{
protected:
    // The root is added first, although its four dependencies do not exist yet: ids are resolved
    // in Build, which therefore has to come last.
    void SetUp() override
    {
        // A fatal failure here also keeps the test body from running, so no test works with an
        // unusable root.
        ASSERT_TRUE(system.IsValid());
        QDir().mkpath(Instances());
        product.environment->AddSearcher(
            std::make_shared<MetaVariables::VisualStudioSearcher>(product.environment.get()));
        QStringList children;
        for (const char* id : {"studio", "vs", "tools", "mac"}) {
            children.append(ComponentFolders::Dependency(id, "[1.0]", "optional", "true"));
        }
        root = product.AddProduct("product", ComponentFolders::Dependencies(children));
        product.Add("studio", "1.0",
                    Ide(embeddedEclipse) + "," +
                        ComponentFolders::Dependencies(
                            {ComponentFolders::Dependency("plugins", "[1.0]", "required", "false")}));
        // Both blocks go into one ideIntegration member, so this one hidden component brings a
        // need for Eclipse and for Visual Studio.
        product.Add("plugins", "1.0", Ide(eclipsePlugin + "," + visualStudio));
        product.Add("vs", "1.0", Ide(visualStudio));
        product.Add("tools", "1.0", Ide(buildTools));
        product.Add("mac", "1.0", Ide(xcode));
        product.Build(root);
    }

    QString Instances() const { return system.Path("var/lib/bramo/visualstudio/instances"); }
    // Writes the state straight into the nodes and does not spread it to dependencies, which
    // leaves plugins unselected when studio is selected. Earlier selections stay: a second call
    // adds to the first.
    void Select(std::initializer_list<const char*> ids)
    {
        for (const char* id : ids) {
            product.Node(id)->selectionState = ComponentData::Selected;
        }
    }

    // Declared before product, so it is constructed first and destroyed last; the graph lives
    // entirely within the lifetime of the temporary root.
    TestSupport::TempSystemRoot system;
    TestSupport::ProductGraphFixture product;
    ComponentNode* root = nullptr;
};

TEST_F(GraphIDEDataTest, TheSelectedComponentsAndWhatTheyBringAlongGiveTheNeeds)
{
    Select({"product", "studio"});
    // Starts with a kind that the selection does not need, to show that the call replaces the list
    // and does not append to it.
    QList<IDEType> found{IDEType::Xcode};
    const InstallClient::IDEIntegrationData data =
        InstallClient::GetIDEIntegrationData(&product.graph, allKinds, found);
    // plugins is not selected itself, but hidden below a selected parent.
    EXPECT_EQ(found, (QList<IDEType>{IDEType::Eclipse, IDEType::VisualStudio}));
    EXPECT_EQ(data.GetEclipseSource(), DataModel::EclipseSource::Embedded);
    EXPECT_EQ(data.GetEclipsePath(), "eclipse");
    EXPECT_EQ(data.GetEmbeddedEclipseNode(), product.Node("studio"));
    // The ranges are listed side by side, neither merged nor cut down to their overlap: 4.20 comes
    // from plugins, 4.30 from studio.
    EXPECT_EQ(data.GetEclipseVersionRanges(), (QList<Core::VersionRange>{Core::VersionRange("[4.20,5.0)"),
                                                                         Core::VersionRange("[4.30,5.0)")}));
    // plugins (custom) is walked before studio (no target: both).
    EXPECT_EQ(data.GetEclipsePluginTargets(), (QList<int>{0, 1}));
    // These are 16.0 and 17.0 from plugins; the vs component lists the same two but is not
    // selected.
    EXPECT_EQ(data.GetVisualStudioVersions().size(), 2);
    EXPECT_TRUE(data.IsVisualStudioVersionLaunchable(Core::Version("17.0")));

    // A visible component that is not selected adds nothing; only the requested kinds are looked at.
    Select({"mac", "tools"});
    const auto more = InstallClient::GetIDEIntegrationData(
        &product.graph, {IDEType::Xcode, IDEType::VisualStudioBuildTools}, found);
    // Xcode was requested first but is reported last: the order of the result does not follow the
    // request.
    EXPECT_EQ(found, (QList<IDEType>{IDEType::VisualStudioBuildTools, IDEType::Xcode}));
    EXPECT_EQ(more.GetXcodeVersionRanges(), QList<Core::VersionRange>{Core::VersionRange("[15.0,16.0)")});
    EXPECT_EQ(more.GetVisualStudioBuildToolsVersions().size(), 2);
    // Studio is still selected and plugins still asks for Visual Studio, yet the list is empty
    // because that kind was not requested.
    EXPECT_TRUE(more.GetVisualStudioVersions().isEmpty());
}

TEST_F(GraphIDEDataTest, BuildToolsAreNeededOnlyWhereAnInstanceWithTheCppToolsIsDescribed)
{
    // A 2022 Build Tools instance with the C++ tools makes the 2022 Build Tools launchable.
    TestSupport::VisualStudioTestInstance instance;
    instance.instanceId = "buildtools2022";
    instance.installationVersion = "17.9.34607.119";
    instance.displayName = "Build Tools 2022";
    instance.installationPath = system.Path("opt/BuildTools");
    instance.productId = "Microsoft.VisualStudio.Product.BuildTools";
    instance.packages = {"Microsoft.VisualCpp.Tools.Core.x86"};
    // The file is written after SetUp has built the graph, so the search cannot depend on
    // instances read during Build.
    TestSupport::WriteVisualStudioInstance(Instances(), instance);
    const QList<IDEType> tools{IDEType::VisualStudioBuildTools};
    // The component accepts 2015 and 2022. One described release out of the two is enough for the
    // kind to be reported.
    EXPECT_EQ(InstallClient::SearchIDEsToIntegrate(&product.graph, tools), tools);

    // Versions that name no known release never count; nor does a release without an instance.
    for (const char* versions : {R"(["2015"])", R"(["2019"])"}) {
        TestSupport::ProductGraphFixture other;
        // Sharing the environment lets this graph see the 2022 instance written above, so an empty
        // result comes from the listed versions and not from a missing searcher.
        other.environment = product.environment;
        ComponentNode* otherRoot = other.AddProduct(
            "p",
            ComponentFolders::Dependencies({ComponentFolders::Dependency("tools", "[1.0]", "optional")}));
        other.Add("tools", "1.0",
                  Ide(QStringLiteral(R"("visualStudio":{"supportedBuildToolsVersion":%1})").arg(versions)));
        other.Build(otherRoot);
        EXPECT_TRUE(InstallClient::SearchIDEsToIntegrate(&other.graph, tools).isEmpty()) << versions;
    }
}

TEST_F(GraphIDEDataTest, TheSearchIgnoresSelectionAndStopsWhenEveryKindIsFound)
{
    // SetUp selects nothing, so these kinds come from unselected components. They are returned in
    // the order of allKinds, whatever the order of the request.
    EXPECT_EQ(InstallClient::SearchIDEsToIntegrate(&product.graph,
                                                   {IDEType::Xcode, IDEType::Eclipse, IDEType::VisualStudio}),
              (QList<IDEType>{IDEType::Eclipse, IDEType::VisualStudio, IDEType::Xcode}));
    // An empty request and a null graph both give an empty list, so callers need no check of their
    // own for either.
    EXPECT_TRUE(InstallClient::SearchIDEsToIntegrate(&product.graph, {}).isEmpty());
    EXPECT_TRUE(InstallClient::SearchIDEsToIntegrate(nullptr, allKinds).isEmpty());
}

TEST_F(GraphIDEDataTest, APluginWithoutTargetsOffersBothKindsOfEclipse)
{
    // Studio alone sets all three flags: its embeddedEclipsePath gives the embedded Eclipse, and
    // its plugin without a target gives both targets.
    const auto capabilities = InstallClient::GetEclipseIntegrationCapabilities(&product.graph);
    EXPECT_TRUE(capabilities.embeddedEclipse);
    EXPECT_TRUE(capabilities.embeddedTarget);
    EXPECT_TRUE(capabilities.customTarget);

    // A graph without studio shows the opposite case: "custom" is the single target named and no
    // manifest embeds an Eclipse, so two of the three flags stay false.
    TestSupport::ProductGraphFixture only;
    ComponentNode* onlyRoot = only.AddProduct(
        "p", ComponentFolders::Dependencies({ComponentFolders::Dependency("plugins", "[1.0]", "required")}));
    only.Add("plugins", "1.0", Ide(eclipsePlugin));
    only.Build(onlyRoot);
    const auto customOnly = InstallClient::GetEclipseIntegrationCapabilities(&only.graph);
    EXPECT_FALSE(customOnly.embeddedEclipse);
    EXPECT_FALSE(customOnly.embeddedTarget);
    EXPECT_TRUE(customOnly.customTarget);
}

} // namespace
