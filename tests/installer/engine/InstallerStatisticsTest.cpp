// The statistics of a run over a real signed installer manifest and the signed studio package: the run
// fields reset on a product change, the table completed at the end of a run, the usage-data library (the
// recording stand-in) and the legacy poster (a loopback HTTPS server) under the user's consent, and when
// the finished signal comes.

#include "installer/engine/Installer.h"
#include "tests/installer/engine/SignedInstallerManifest.h"

#include "core/constants/NameConstants.h"
#include "core/exception/CoreException.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/statistics/StatisticsFields.h"
#include "core/utils/FileSignature.h"
#include "installer/graph/GraphWalks.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "installer/packages/UnifiedObjectsPool.h"
#include "tests/core/statistics/StatisticsFixture.h"
#include "tests/core/statistics/qarv/RecordingQarvLog.h"
#include "tests/support/EventWait.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/QarvSandbox.h"
#include "tests/support/QarvServices.h"
#include "tests/support/StudioPackage.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TlsServerIdentity.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <chrono>
#include <memory>

#include <nlohmann/json.hpp>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using TestSupport::RecordingQarvLog;
using TestSupport::StudioPackage;

namespace {

// The using-declarations make these base members public, so the fixture can fill the package and
// product pools itself and point the library folder at a temporary directory. No behaviour is
// overridden: the tests run the real Installer code.
class StatisticsInstaller : public Installer
{
public:
    using Installer::GetPackagesPool;
    using Installer::GetProductsPool;
    using Installer::GetSharedMetaVariables;
    using Installer::Installer;
    using Installer::SetUsageDataLibraryFolder;
};

// A missing field answers "<unset>", so a comparison with "" passes when the field was really
// written as empty and fails when it was never registered.
QString Field(const QString& name)
{
    return Core::Stat::FieldsSnapshot().value(name, QStringLiteral("<unset>"));
}

class InstallerStatisticsTest : public TestSupport::StatisticsFixture
{
protected:
    // An ASSERT here ends the set-up, and GoogleTest then skips the test body, so the tests can
    // rely on the trusted root, the library copy and the installation folder being in place.
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
        // The root has to be trusted before CreateInstaller runs, because the Installer
        // constructor checks the manifest's signature and throws when it does not validate.
        ASSERT_TRUE(authority.InstallRoot(machine.TrustDirectory()));
        // No legacy post leaves the machine unless a test names its loopback server.
        SetEnvironment("BRAMO_STATISTICS_HOST", "");
        recordPath = machine.Path(QStringLiteral("qarv-calls.txt"));
        // The recording library learns through the environment where to write its calls, and
        // Calls() reads the same path back.
        SetEnvironment("RECORDING_QARV_LOG", QFile::encodeName(recordPath));
        // Clears a value the surrounding environment may carry, so that the tests start from the
        // same setting.
        machine.Environment().Unset("RECORDING_QARV_REFUSE");
        libraryFolder = machine.Path(QStringLiteral("opt/bramo/installer"));
        ASSERT_TRUE(QDir().mkpath(libraryFolder));
        // The recording library is copied under the file name the installer loads. QFile::copy
        // does not overwrite, so a test that wants another library has to remove this copy first.
        ASSERT_TRUE(QFile::copy(QStringLiteral(RECORDING_QARV),
                                QDir(libraryFolder).filePath(QStringLiteral("libqarv.so"))));
        installDirectory = machine.Path(QStringLiteral("opt/Studio"));
        ASSERT_TRUE(QDir().mkpath(installDirectory));
    }

    // Signs a manifest and builds the installer from it without any active product. A failed
    // ASSERT returns from this helper alone and leaves installer null.
    void CreateInstaller()
    {
        const QString path = TestSupport::WriteSignedInstallerManifest(machine, authority);
        ASSERT_FALSE(path.isEmpty());
        installer = std::make_unique<StatisticsInstaller>(path);
        installer->CreateInstance(QString());
        installer->SetUsageDataLibraryFolder(libraryFolder);
        // Both handlers count into the fixture, so Send can tell a signal that came during the
        // call from one that comes later.
        QObject::connect(installer.get(), &IInstaller::StatisticsSendingStarted, [this] { ++started; });
        QObject::connect(installer.get(), &IInstaller::StatisticsSendingFinished, [this] { ++finished; });
    }

    /// The studio product active in the mode, installing into installDirectory, every component selected.
    void Activate(Core::InstallMode mode, bool installed = false)
    {
        try {
            ActivateOrThrow(mode, installed);
        } catch (const Core::CoreException& exception) {
            // FAIL returns from Activate and not from the test. A test that must stop here wraps
            // the call in ASSERT_NO_FATAL_FAILURE.
            FAIL() << exception.GetMessage().toStdString();
        }
    }
    // Builds the product by hand instead of running Initialize: the package goes into the pool,
    // its content is loaded, the product is made from its first inner package, and then the graph
    // is loaded. SetActiveProduct comes after that because it finds the product by id, version and
    // language.
    void ActivateOrThrow(Core::InstallMode mode, bool installed)
    {
        // An installer that a test has already made is kept, which lets a test write fields
        // between creation and activation. After installer.reset() a new one is built here.
        if (!installer) {
            CreateInstaller();
        }
        // The package outlives an installer reset, so a second activation uses the same signed
        // files.
        if (!studio) {
            studio = std::make_unique<StudioPackage>(machine, authority);
        }
        ASSERT_TRUE(studio->IsValid());
        Package* package =
            installer->GetPackagesPool().Add(studio->ManifestPath(), installer->GetSharedMetaVariables());
        package->LoadContent();
        Product* product = installer->GetProductsPool().Add(package, package->GetPackages().front().get());
        ASSERT_EQ(product->LoadGraph(), Core::ReturnCode::Success);
        product->SetInstalled(installed);
        ASSERT_EQ(installer->SetActiveProduct(StudioPackage::ProductId(), StudioPackage::ProductVersion(),
                                              StudioPackage::ProductLanguage(), mode),
                  0);
        ComponentGraph* graph = product->GetGraph();
        // The directory is written to the graph's root node once the product is active. The
        // installPathLength check later compares against this same string.
        graph->root->metaVariables->SetValue(Core::Constants::InstallDir, installDirectory);
        // Writes the state straight into the nodes, without the selection logic, so that the run
        // has selected components to report.
        ForEach(graph->pool, [](ComponentNode* node) { node->selectionState = ComponentData::Selected; });
    }

    /// Sends with the consent; answers how often the finished signal came before the call returned.
    int Send(ExecutionStatus status, UlvenorConsentStatus consent)
    {
        // SendStatistics takes the status alone, so the consent must be stored on the installer
        // before the call.
        installer->SetUlvenorConsentStatus(consent);
        // The counters start at zero for each call. A result of 1 therefore means the sending
        // ended inside the call, and 0 means an answer is still awaited.
        started = 0;
        finished = 0;
        installer->SendStatistics(status);
        // The started signal is expected once even when nothing is sent, as without an active
        // product. EXPECT is used because ASSERT cannot appear in a function that returns a value.
        EXPECT_EQ(started, 1);
        return finished;
    }

    // A new reader is made for each call, so the result covers what has been recorded up to that
    // moment, over all runs of the test.
    QStringList Calls() const { return RecordingQarvLog(recordPath).Calls(); }

    // The initializer uses machine, which belongs to the base fixture and is therefore constructed
    // before this member.
    TestSupport::TestCertificateAuthority authority{machine.Path("ca")};
    QString recordPath;
    QString libraryFolder;
    QString installDirectory;
    std::unique_ptr<StudioPackage> studio;
    // Declared after studio and authority, so it is destroyed before them.
    std::unique_ptr<StatisticsInstaller> installer;
    int started = 0;
    int finished = 0;
};

TEST_F(InstallerStatisticsTest, AProductChangeResetsTheRunFieldsOnly)
{
    // The installer is made before the marks are written, so whatever changes them afterwards
    // comes from the activation and not from construction.
    CreateInstaller();
    for (const char* name : {"coexistence", "diskSpace", "networkMode", "visualStudio2022States",
                             "buildTools2017Versions", "failedOperationReason", "downloadConfig"}) {
        Core::Stat::RegField({QString::fromLatin1(name), QStringLiteral("kept from before")});
    }
    Activate(Core::InstallMode::Install);
    // The reset values differ by field: "0" for the two numbers, "offline" for the network mode
    // and an empty string for the rest. Each marked run field must have lost its "kept from
    // before" text.
    EXPECT_EQ(Field("coexistence"), "0");
    EXPECT_EQ(Field("diskSpace"), "0");
    EXPECT_EQ(Field("networkMode"), "offline");
    EXPECT_EQ(Field("OnlineFlag"), "offline");
    EXPECT_EQ(Field("defaultSelection"), "");
    EXPECT_EQ(Field("visualStudio2022States"), "");
    EXPECT_EQ(Field("buildTools2017Versions"), "");
    EXPECT_EQ(Field("failedOperationReason"), "");
    // Written by the download configuration, not a run field.
    EXPECT_EQ(Field("downloadConfig"), "kept from before");
    EXPECT_TRUE(log->Messages().contains("ResetStatistics: reset statistics fields on product change."));
}

TEST_F(InstallerStatisticsTest, TheRunsStatusIsWrittenInItsLegacyAndItsOwnForm)
{
    Activate(Core::InstallMode::Install);
    // Pairs one status with the text expected in each of the two status fields.
    struct Case
    {
        ExecutionStatus status;
        const char* legacy;
        const char* own;
    };
    // The legacy form has fewer values: SuccessWithFail gives "success" in InstallStatus but
    // "successWithFail" in installStatus. Rollback becomes "fail" in both, and Unknown is written
    // as an empty text.
    for (const Case& entry :
         {Case{ExecutionStatus::Success, "success", "success"},
          Case{ExecutionStatus::SuccessWithFail, "success", "successWithFail"},
          Case{ExecutionStatus::Rollback, "fail", "fail"}, Case{ExecutionStatus::Fail, "fail", "fail"},
          Case{ExecutionStatus::Cancel, "cancel", "cancel"}, Case{ExecutionStatus::Unknown, "", ""}}) {
        Send(entry.status, UlvenorConsentStatus::No);
        // The two field names differ in the case of their first letter alone, so the table's
        // lookups must stay case-sensitive.
        EXPECT_EQ(Field("InstallStatus"), entry.legacy) << static_cast<int>(entry.status);
        EXPECT_EQ(Field("installStatus"), entry.own) << static_cast<int>(entry.status);
    }
    EXPECT_EQ(Field("InstallMode"), "install");
    EXPECT_EQ(Field("installMode"), "install");
    EXPECT_EQ(Field("productId"), StudioPackage::ProductId());
    EXPECT_EQ(Field("productVersion"), StudioPackage::ProductVersion());
    EXPECT_EQ(Field("installerVersion"), "5.1.2");
    EXPECT_EQ(Field("Platform"), "Linux");
    // The table carries the number of characters in the path, not the path: a directory of 30
    // characters gives "30".
    EXPECT_EQ(Field("installPathLength"), QString::number(installDirectory.size()));
    EXPECT_EQ(Field("installPathLocked"), "0");
    EXPECT_EQ(Field("defaultInstance"), "1");
    EXPECT_EQ(Field("proxy"), "noProxy");
    EXPECT_EQ(Field("visualStudio2022Integration"), "notDetected");
    EXPECT_EQ(Field("buildTools2026Integration"), "notDetected");
    // Activation has reset this field to "0", so a positive number shows that the space was
    // measured when the table was completed.
    EXPECT_GT(Field("diskSpace").toLongLong(), 0);
    EXPECT_FALSE(Field("fileSystemType").isEmpty());
    // The legacy record is dumped without its event key.
    const QStringList lines = log->Messages();
    EXPECT_TRUE(lines.contains("Anonymous statistics fields: "));
    EXPECT_TRUE(lines.contains(QStringLiteral("    Id = '%1'").arg(Field("PackageId"))));
    // The dump must contain neither the name of the key nor, in the next check, its value, so
    // printing the value under another label would fail as well.
    EXPECT_TRUE(lines.filter("EventKey").isEmpty());
    EXPECT_TRUE(lines.filter("Vb7pLm2XfK9tRw4cNe6hJa==").isEmpty());
}

TEST_F(InstallerStatisticsTest, AFreeSpaceOrProductListOfTheRunIsKept)
{
    Activate(Core::InstallMode::Install);
    struct Case
    {
        const char* before;
        bool kept;
    };
    // A positive number such as "123" counts as measured and stays. "0" and text that is no number
    // count as not measured and are replaced.
    for (const Case& entry : {Case{"123", true}, Case{"0", false}, Case{"not a number", false}}) {
        Core::Stat::RegField({QStringLiteral("diskSpace"), QString::fromLatin1(entry.before)});
        Send(ExecutionStatus::Success, UlvenorConsentStatus::No);
        if (entry.kept) {
            EXPECT_EQ(Field("diskSpace"), entry.before);
        } else {
            // toLongLong answers 0 for text that is no number, so this one check fails both for a
            // kept "0" and for a kept "not a number".
            EXPECT_GT(Field("diskSpace").toLongLong(), 0) << entry.before;
        }
    }
    // A product list registered before the sending must come through the completion of the table
    // unchanged.
    Core::Stat::RegField({QStringLiteral("preInstalledProducts"), QStringLiteral("a,v=1;b,v=2")});
    Send(ExecutionStatus::Success, UlvenorConsentStatus::No);
    EXPECT_EQ(Field("preInstalledProducts"), "a,v=1;b,v=2");
}

TEST_F(InstallerStatisticsTest, ADownloadOnlyRunWritesItsDownloadPathAndNoInstallationOrIdeFields)
{
    // The product is marked as installed, and the installation path fields must still be "0" in
    // this mode.
    Activate(Core::InstallMode::Download, true);
    Send(ExecutionStatus::Success, UlvenorConsentStatus::No);
    EXPECT_EQ(Field("InstallMode"), "download");
    EXPECT_NE(Field("downloadPathLength"), "0");
    EXPECT_EQ(Field("installPathLength"), "0");
    EXPECT_EQ(Field("defaultInstallPath"), "0");
    // The field keeps the empty value of the reset, where an install run would have written
    // "notDetected".
    EXPECT_EQ(Field("visualStudio2022Integration"), "");
}

TEST_F(InstallerStatisticsTest, WithTheUsersYesEachComponentGoesOnceToTheUsageDataLibrary)
{
    // SuccessWithFail is sent below because its two forms differ, which shows which of them the
    // library receives.
    Activate(Core::InstallMode::Install);
    // The legacy post has nowhere to go (empty host), so nothing is awaited and the signal comes at once.
    EXPECT_EQ(Send(ExecutionStatus::SuccessWithFail, UlvenorConsentStatus::Yes), 1);
    const QStringList calls = Calls();
    // The trailing space in the filter keeps the match to the call name. Exactly one registration
    // and one collection are expected for the run.
    EXPECT_EQ(calls.filter("register ").size(), 1) << calls.join('\n').toStdString();
    EXPECT_EQ(calls.filter("collect ").size(), 1);
    EXPECT_TRUE(calls.contains("collect studio-core legacyInstallData 79"));
    // value(0) gives an empty string when nothing matches, so a missing registration fails the
    // check instead of reading past the end of the list.
    EXPECT_TRUE(calls.filter("register studio-core").value(0).contains("level=1"));
    // The record is read after Send has returned, so the library must have been unloaded before
    // the call ended.
    EXPECT_EQ(calls.last(), "unload");
    const QMap<QString, QString> attributes = RecordingQarvLog(recordPath).Attributes("studio-core");
    // The library gets the installer's own form, "successWithFail", and not the legacy "success".
    EXPECT_EQ(attributes.value("installStatus"), "0 successWithFail");
    EXPECT_EQ(attributes.value("productId"), "0 " + StudioPackage::ProductId());
    EXPECT_EQ(attributes.value("installMode"), "0 install");
    EXPECT_TRUE(log->Messages().contains("SendStatistics: response is NULL"));
}

TEST_F(InstallerStatisticsTest, WithoutTheUsersYesNothingIsRegisteredAndTheSignalComesAtOnce)
{
    Activate(Core::InstallMode::Install);
    // An unanswered question counts like a refusal: Unknown must behave as No does.
    for (UlvenorConsentStatus consent : {UlvenorConsentStatus::No, UlvenorConsentStatus::Unknown}) {
        EXPECT_EQ(Send(ExecutionStatus::Success, consent), 1) << static_cast<int>(consent);
    }
    EXPECT_TRUE(Calls().isEmpty()) << Calls().join('\n').toStdString();
}

TEST_F(InstallerStatisticsTest, ARunWithNothingToSendEndsAtOnce)
{
    // Without an active product.
    CreateInstaller();
    // The consent is Yes, so it is the missing product that ends the sending and not a refusal.
    EXPECT_EQ(Send(ExecutionStatus::Success, UlvenorConsentStatus::Yes), 1);
    EXPECT_TRUE(log->LeveledMessages().contains("WARNING : SendStatistics: activeProduct is NULL"));

    // The console writer reports nothing.
    installer.reset();
    // The installer was just reset, so Activate builds a new one. The consent below is Yes again,
    // which leaves the mode as the reason nothing is awaited.
    Activate(Core::InstallMode::ConsoleWriter);
    EXPECT_EQ(Send(ExecutionStatus::Success, UlvenorConsentStatus::Yes), 1);
    EXPECT_EQ(Field("InstallMode"), "consoleWriter");
}

TEST_F(InstallerStatisticsTest, WithoutInternetAccessTheTableIsCompletedButNoSenderAsked)
{
    SetEnvironment("BRAMO_SUPPRESS_INTERNET_CONNECTION", "1");
    Activate(Core::InstallMode::Install);
    EXPECT_EQ(Send(ExecutionStatus::Fail, UlvenorConsentStatus::Yes), 1);
    // The status is written although no sender is asked, so completing the table must come before
    // the connectivity check ends the sending.
    EXPECT_EQ(Field("installStatus"), "fail");
    EXPECT_TRUE(
        log->Messages().contains("Sending statistics is cancelled due to Internet connection is suppressed"));
    EXPECT_TRUE(Calls().isEmpty()) << Calls().join('\n').toStdString();
}

TEST_F(InstallerStatisticsTest, TheLegacyPostEndsTheSendingWhenItsAnswerComes)
{
    // The client has to trust the test root, or the TLS handshake with the loopback server would
    // fail and no request would be recorded.
    TestSupport::TrustTestRoot(authority);
    TestSupport::LoopbackHttpServer server(TestSupport::LoopbackTlsIdentity(authority));
    ASSERT_TRUE(server.IsListening());
    // Replaces the empty host from SetUp. The port is read from the running server, so it must be
    // listening before this line.
    SetEnvironment("BRAMO_STATISTICS_HOST", "127.0.0.1:" + QByteArray::number(server.Port()));
    Activate(Core::InstallMode::Install);
    // The result is 0 because the post is still waiting for its answer when the call returns. The
    // finished signal needs the event loop, which WaitUntil runs.
    EXPECT_EQ(Send(ExecutionStatus::Success, UlvenorConsentStatus::Yes), 0);
    EXPECT_TRUE(TestSupport::WaitUntil([this] { return finished == 1; }));
    // ASSERT stops the test here, because first() on an empty list is not allowed.
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(server.Requests().first().method, "POST");
    EXPECT_TRUE(log->Messages().contains("SendStatistics: Sending anonymous"));
    EXPECT_FALSE(log->Messages()
                     .filter("SendStatistics: sending anonymous statistics finished with result")
                     .isEmpty());
    // The usage-data library is served in the same run, so the legacy post does not replace it.
    EXPECT_EQ(Calls().filter("collect ").size(), 1);
}

} // namespace

namespace {

// The real usage-data library with a policy service on 127.0.0.1 whose policy records no consent level:
// the opted-in run's metric reaches the endpoint with the reserved attributes the policy allows.
TEST_F(InstallerStatisticsTest, AnOptedInRunSendsTheReservedAttributesUnderAPolicyWithoutAConsentLevel)
{
    // The manifests are checked against the machine's roots before the library's sandbox moves them.
    ASSERT_NO_FATAL_FAILURE(Activate(Core::InstallMode::Install));
    TestSupport::QarvSandbox sandbox{0};
    TestSupport::QarvServices services(std::vector<std::string>{});
    TestSupport::LoopbackHttpServer policyService;
    ASSERT_TRUE(policyService.IsListening());
    // The policy is turned into JSON text and parsed again so that one key can be erased while the
    // rest stays as the services built it.
    nlohmann::json policy = nlohmann::json::parse(services.PolicyFor("studio-core").to_json_string());
    policy.erase("consent_level");
    policyService.SetPostAnswer(QStringLiteral("/policy-service"), QByteArray::fromStdString(policy.dump()));
    // The address has to be in the environment before Send, which is when the library gets loaded
    // and asks for its policy.
    sandbox.Environment().Set("QARV_POLICY_SERVICE_URL",
                              policyService.Url(QStringLiteral("/policy-service")).toStdString());
    // QFile::copy fails when the target exists, so the recording library has to go before the real
    // one can take its name.
    ASSERT_TRUE(QFile::remove(QDir(libraryFolder).filePath(QStringLiteral("libqarv.so"))));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(REAL_QARV), QDir(libraryFolder).filePath(QStringLiteral("libqarv.so"))));

    // The legacy host is empty here, so the finished signal comes at once. It says nothing about
    // the metric having arrived, hence the wait that follows.
    EXPECT_EQ(Send(ExecutionStatus::Success, UlvenorConsentStatus::Yes), 1);
    const auto points = services.WaitForMetric("legacyInstallData", 1, std::chrono::seconds(120));
    // Must stop the test on an empty result, since front() below needs one point.
    ASSERT_EQ(points.size(), 1u);
    const auto& attributes = points.front().attribs;
    // These attributes are checked for presence and not for value. The two checks after the loop
    // compare exact values.
    for (const char* reserved : {"client_id", "session_id", "os", "cpu_mode", "opt_level", "country_code"}) {
        EXPECT_EQ(attributes.count(reserved), 1u) << reserved;
    }
    // at() throws when the attribute is missing and std::get throws when it is not a string, so
    // either case fails the test.
    EXPECT_EQ(std::get<std::string>(attributes.at("session_id")), "studio-core");
    EXPECT_EQ(std::get<std::string>(attributes.at("installStatus")), "success");
}

TEST_F(InstallerStatisticsTest, WithoutTheUsageDataLibraryTheRunGoesOn)
{
    // The library is removed before the installer exists, so the installer meets an empty folder
    // for its whole life.
    ASSERT_TRUE(QFile::remove(QDir(libraryFolder).filePath(QStringLiteral("libqarv.so"))));
    Activate(Core::InstallMode::Install);
    // A library that cannot be loaded costs a warning and nothing else: the sending still ends
    // within the call, and the table is completed.
    EXPECT_EQ(Send(ExecutionStatus::Success, UlvenorConsentStatus::Yes), 1);
    EXPECT_TRUE(log->LeveledMessages().contains("WARNING : QARVStatSender: fail to load QARVLibrary."));
    EXPECT_EQ(Field("installStatus"), "success");
}

} // namespace
