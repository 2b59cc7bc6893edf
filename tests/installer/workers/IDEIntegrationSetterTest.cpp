/*
 * Checks how the IDE integration setter fills a package's Visual Studio versions, both when a
 * request signal reaches it in its worker and when it is called directly. The fixture wires the
 * request signal to the setter and the setter's finished signal to a counter. A test emits a
 * request, drains the worker, and then reads the counter and the package's integration data.
 * Reading before the drain could see the state from before the request.
 */
#include "installer/filters/IDEIntegrationSetter.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/graph/Selection.h"
#include "installer/packages/IDEIntegrationData.h"
#include "installer/packages/Package.h"
#include "installer/packages/UnifiedObjectsPool.h"
#include "tests/installer/workers/EngineRequests.h"
#include "tests/installer/workers/WorkerThread.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/StudioPackage.h"
#include "tests/support/TableSearcher.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace BramoInstaller;
using Core::InstallMode;
using Core::Version;
using InstallClient::ComponentNode;
using InstallClient::IDEIntegrationSetter;
using InstallClient::Package;
using TestSupport::ComponentFolders;

namespace {

// The studio package over a product whose one component integrates with Visual Studio 2019 and with Xcode;
// Visual Studio 2019 is installed.
class IDEIntegrationSetterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp at once and gtest then skips the test body, so package and
        // studio are not used half built.
        ASSERT_TRUE(root.IsValid());
        ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
        ASSERT_TRUE(authority.InstallRoot(root.TrustDirectory()));
        // Created here rather than with the fixture's members, because the authority's root
        // certificate is put into the trust directory first.
        studio = std::make_unique<TestSupport::StudioPackage>(root, authority);
        ASSERT_TRUE(studio->IsValid());
        package = packages.Add(studio->ManifestPath(), installer);
        package->GetEnvironment()->SetValue("VS2019_Installed", true);

        graph.Add("plugin", "1.0",
                  R"j("ideIntegration":{"visualStudio":{"supportedVersion":["2019"]},)j"
                  R"j("xcode":{"supportedVersion":["[14.0,)"]}})j");
        ComponentNode* product = graph.AddProduct(
            "product",
            ComponentFolders::Dependencies({ComponentFolders::Dependency("plugin", "[1.0]", "required")}));
        graph.Build(product);
        InstallClient::SelectNode(&graph.graph, product, false);

        // The setter has an overload with a fourth argument for the sync mode, so qOverload must
        // name the three-argument one that matches the signal.
        QObject::connect(&requests, &TestSupport::EngineRequests::SetIDEIntegrationAfterComponentSelection,
                         worker.Get(),
                         qOverload<InstallClient::ComponentGraph*, InstallMode, Package*>(
                             &IDEIntegrationSetter::SetIDEIntegrationAfterComponentSelection));
        // With requests as the context object the lambda runs in the thread requests lives in, so
        // finished needs no lock.
        QObject::connect(worker.Get(), &IDEIntegrationSetter::SetIDEIntegrationFinished, &requests,
                         [this] { ++finished; });
    }

    QList<Version> VisualStudioVersions() const
    {
        return package->GetIDEIntegrationData().GetVisualStudioVersions();
    }

    TestSupport::TempSystemRoot root;
    // Takes its folder from root, so it must stay declared below it: members are initialised in
    // the order of declaration.
    TestSupport::TestCertificateAuthority authority{root.Path("ca")};
    std::unique_ptr<TestSupport::StudioPackage> studio;
    InstallClient::UnifiedObjectsPool<Package> packages;
    std::shared_ptr<MetaVariables::MetaVariablesManager> installer =
        std::make_shared<MetaVariables::MetaVariablesManager>();
    Package* package = nullptr;
    TestSupport::ProductGraphFixture graph;
    TestSupport::EngineRequests requests;
    // Declared below the packages and the graph, so it is destroyed before the objects that its
    // requests point to.
    TestSupport::WorkerThread<IDEIntegrationSetter> worker;
    int finished = 0;
};

TEST_F(IDEIntegrationSetterTest, TheQueuedRequestRecomputesTheDataWithoutXcodeAndAnswersOnce)
{
    Q_EMIT requests.SetIDEIntegrationAfterComponentSelection(&graph.graph, InstallMode::Install, package);
    worker.Drain();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(VisualStudioVersions(), QList<Version>{Version("2019")});
    EXPECT_TRUE(package->GetIDEIntegrationData().GetXcodeVersionRanges().isEmpty())
        << "Xcode is never asked for";
}

TEST_F(IDEIntegrationSetterTest, InSyncModeTheDataIsRecomputedAndNoSignalFollows)
{
    TestSupport::LogCapture log;
    // The last argument selects the sync mode. The work is done when the call returns, so no Drain
    // is needed before reading the result.
    worker.Get()->SetIDEIntegrationAfterComponentSelection(&graph.graph, InstallMode::Install, package, true);
    // Delivers a signal that might have been queued. Without this, a count of zero would prove
    // nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(VisualStudioVersions(), QList<Version>{Version("2019")});
    EXPECT_TRUE(log.Contains("SetIDEIntegrationAfterComponentSelection"));
}

TEST_F(IDEIntegrationSetterTest, AFailureTheFilterDoesNotHandleIsContainedAndStillAnswered)
{
    // Not an engine exception, so it passes the filter's own handler.
    auto failing = std::make_shared<TestSupport::TableSearcher>(
        package->GetEnvironment().get(), QStringList{"VS2019_Installed"}, false, QHash<QString, QVariant>());
    failing->SetHook(
        [](const QString&) -> QHash<QString, QVariant> { throw std::runtime_error("no registry"); });
    package->GetEnvironment()->AddSearcher(failing);

    TestSupport::LogCapture log;
    Q_EMIT requests.SetIDEIntegrationAfterComponentSelection(&graph.graph, InstallMode::Install, package);
    // A null graph is a second kind of bad request, and it has to raise the counter as well, from
    // 1 to 2.
    Q_EMIT requests.SetIDEIntegrationAfterComponentSelection(nullptr, InstallMode::Install, package);
    worker.Drain();
    EXPECT_EQ(finished, 2);
    // Proves that the throwing searcher was really asked, so the answers were not given merely
    // because the check was skipped.
    EXPECT_GT(failing->TotalCalls(), 0);
    EXPECT_TRUE(log.Contains("Exception occured during update of IDE integration: 'no registry'"));
}

} // namespace
