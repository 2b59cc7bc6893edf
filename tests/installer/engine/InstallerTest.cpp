/*
 * Runs Installer against signed manifests written below a temporary system root, covering
 * construction, initialization, connection checks, the worker thread, statistics at the end of a
 * run and calls without an active product. The fixture first installs its own certificate
 * authority as trusted, because construction refuses a manifest whose signature does not validate.
 * WriteManifest then writes and signs the JSON, with the package-manager entry from MervikEntry if
 * asked for, and Create builds an installer with an instance from it. Initialize is left to the
 * tests that need it. The refusal of a user without administrator rights runs in a child process
 * with its own environment.
 */
#include "installer/engine/Installer.h"

#include "core/constants/NameConstants.h"
#include "core/exception/CoreException.h"
#include "core/instances/InstallerInstance.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"
#include "installer/engine/Proxy.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SelfTestChild.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using TestSupport::LogCapture;

namespace {

// The installer manifest's package-manager entry, naming a Mervik folder below the root: its signed
// manifest (the database and package cache below the root) and the program it vouches for by checksum.
// Initialize only checks the program; nothing here runs it.
QString MervikEntry(const TestSupport::TempSystemRoot& root, TestSupport::TestCertificateAuthority& authority)
{
    const QString folder = root.Path("mervik");
    // The checksum in the manifest is computed from these same bytes, so the script can be changed
    // without touching the JSON.
    const QByteArray program = "#!/bin/sh\nexit 0\n";
    TestSupport::WriteFile(folder + "/Mervik", program);
    const QString manifest = folder + "/packagemanager.json";
    TestSupport::WriteFile(
        manifest,
        QStringLiteral(R"({"id": "bramo.mervik", "version": "2.7.1",
        "type": "packagemanager", "payloads": [{"fileName": "Mervik", "sha256": "%1"}],
        "dataBaseLocation": {"perMachine": "%2/db/cache.db", "perUser": "%2/db/user.db"},
        "unifiedPackagesCacheLocation": {"perMachine": "%2/packages", "perUser": "%2/upackages"}})")
            .arg(QString::fromLatin1(QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex()),
                 root.Path("var/mervik"))
            .toUtf8());
    // Signing comes after the last write, because the signature covers the bytes of the file.
    // EXPECT is used since the function returns a value, which rules out ASSERT.
    EXPECT_TRUE(authority.Sign(manifest, Core::Utils::GetSignatureFilePath(manifest)));
    // Both installDir scopes name the same folder, so the package manager is found whichever scope
    // is chosen. The bracketed variable in the other locations stands for the installer cache
    // root, which has a value once Initialize has chosen the cache.
    return QStringLiteral(R"({"id": "bramo.mervik", "version": "2.7.1", "type": "packagemanager",
    "installDir": {"id": "mervik", "linux": {"perMachine": "%1", "perUser": "%1"}},
    "databaseLocation": {"perMachine": "[InstallerCacheRootPath]/db/cache.db", "perUser": "[InstallerCacheRootPath]/user.db"},
    "unifiedPackagesCacheLocation": {"perMachine": "[InstallerCacheRootPath]/packages", "perUser": "[InstallerCacheRootPath]/upackages"}})")
        .arg(folder);
}

// The tests fill this by position, as in Create({true, true}), so a field added or moved in front
// would silently change what they ask for.
struct ManifestOptions
{
    bool adminRightsRequired = false;
    // Without it the "packages" array stays empty, and Initialize then fails with 1.
    bool withPackageManager = true;
};

// Lets the tests reach the worker thread the way the workers will.
class InstallerUnderTest : public Installer
{
public:
    using Installer::AdoptWorker;
    using Installer::GetMetaVariables;
    using Installer::GetWorkerThread;
    using Installer::Installer;
};

class InstallerTest : public ::testing::Test
{
protected:
    // The trusted root must be in place before a test constructs an Installer, because the
    // signature is checked in the constructor.
    void SetUp() override
    {
        ASSERT_TRUE(root.IsValid());
        ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
        ASSERT_TRUE(authority.InstallRoot(root.TrustDirectory()));
        // The error list is shared by the whole process, and some tests compare it in full, so
        // entries of an earlier test must not remain.
        Core::Log::ClearUserInterfaceErrors();
    }

    // With sign set to false no signature file is written, which is the starting point for the
    // refusal test.
    QString WriteManifest(const ManifestOptions& options = {}, bool sign = true)
    {
        const QString path = root.Path("installer/installer.json");
        // The three values are put in with one arg call, which replaces the markers in a single
        // pass, so a percent sign inside the inserted entry is not taken for a marker.
        const QString body =
            QStringLiteral(R"({"id": "bramo.installer", "version": "5.1.2", "type": "installer",
                "logFolderPrefix": "BramoInstaller", "adminRightsRequired": %1,
                "installerCacheLocation": {"perMachine": "%2/machine-cache", "perUser": "%2/user-cache"},
                "downloadCacheLocation": {"perMachine": "%2/machine-downloads", "perUser": "%2/user-downloads"},
                "payloads": [{"fileName": "installer", "size": 10}],
                "packages": [%3]})")
                .arg(options.adminRightsRequired ? "true" : "false", root.Root(),
                     options.withPackageManager ? MervikEntry(root, authority) : QString());
        TestSupport::WriteFile(path, body.toUtf8());
        if (sign) {
            EXPECT_TRUE(authority.Sign(path, Core::Utils::GetSignatureFilePath(path)));
        }
        return path;
    }

    // An exception from the constructor passes through to the test. CreateInstance is called here
    // because the tests go on to use the installer or call Initialize on it.
    std::unique_ptr<InstallerUnderTest> Create(const ManifestOptions& options = {})
    {
        auto installer = std::make_unique<InstallerUnderTest>(WriteManifest(options));
        installer->CreateInstance(QString());
        return installer;
    }

    static QString Variable(InstallerUnderTest& installer, const QString& name)
    {
        return installer.GetMetaVariables()->GetValue(name, true).toString();
    }

    TestSupport::TempSystemRoot root;
    // Declared after root, because its folder lies below it. It is also destroyed first, while
    // root still exists.
    TestSupport::TestCertificateAuthority authority{root.Path("ca")};
};

// Answers the text of the exception, or an empty string when construction succeeds, so a
// comparison with an expected message also fails if nothing was thrown.
QString ConstructionFailure(const QString& manifestPath)
{
    try {
        Installer installer(manifestPath);
    } catch (const Core::CoreException& failure) {
        return failure.GetMessage();
    }
    return QString();
}

} // namespace

TEST_F(InstallerTest, AManifestWithoutAValidSignatureIsRefused)
{
    const QString path = WriteManifest({}, false);
    // Both damages must end in this same text: a missing signature and a signature that does not
    // match are not told apart.
    const QString expected =
        QStringLiteral("Failed to load manifest file.\nCannot validate digital signature of "
                       "JSON document %1, signature is incorrect or signature file is missing.")
            .arg(path);
    // The order matters: the first case needs the file without a signature, and the second leaves
    // one behind. Each is applied to the same path.
    const std::function<void()> damages[] = {
        [] {},
        [&] {
            // Signed, then changed: the signature no longer covers the bytes.
            ASSERT_TRUE(authority.Sign(path, Core::Utils::GetSignatureFilePath(path)));
            // The new content is still valid JSON, so the refusal comes from the signature and not
            // from the parser.
            TestSupport::WriteFile(path, QByteArray("{\"id\": \"other\"}"));
        },
    };
    for (const auto& damage : damages) {
        // Cleared on each pass, so that the comparison below proves one error per attempt and not
        // a growing list.
        Core::Log::ClearUserInterfaceErrors();
        damage();
        EXPECT_EQ(ConstructionFailure(path), expected);
        EXPECT_EQ(Core::Log::GetUserInterfaceErrors(), QStringList{expected});
    }
}

TEST_F(InstallerTest, ASignedManifestThatCannotBeReadIsRefused)
{
    const QString path = root.Path("installer/installer.json");
    // Valid JSON that lacks the cache locations. It is signed below so that loading gets past the
    // signature check and fails on the content.
    TestSupport::WriteFile(path,
                           QByteArray(R"({"id": "bramo.installer", "version": "1", "type": "installer"})"));
    ASSERT_TRUE(authority.Sign(path, Core::Utils::GetSignatureFilePath(path)));
    const QString failure = ConstructionFailure(path);
    // The message has to name the missing key, and the same text must reach the user interface
    // once.
    EXPECT_TRUE(failure.contains(QStringLiteral("installerCacheLocation"))) << failure.toStdString();
    EXPECT_EQ(Core::Log::GetUserInterfaceErrors(), QStringList{failure});
}

TEST_F(InstallerTest, ConstructionSetsTheInstallerVariablesFromTheManifest)
{
    // The capture starts before Create because the location message checked below is logged while
    // the installer is being made.
    LogCapture log;
    auto installer = Create();
    // The payload folder is the one that holds the manifest, while the installer location below is
    // the folder of the running program. The two must not be mixed up.
    EXPECT_EQ(Variable(*installer, Core::Constants::Payload), root.Path("installer"));
    // The executable's name is the fileName of the manifest's payload.
    EXPECT_EQ(Variable(*installer, Core::Constants::InstallerExecutableFileName),
              QStringLiteral("installer"));
    EXPECT_EQ(Variable(*installer, Core::Constants::InstallerLocation), Core::Utils::GetApplicationDirPath());
    EXPECT_EQ(installer->GetLogFolderPrefix(), QStringLiteral("BramoInstaller"));
    EXPECT_FALSE(installer->GetAdminRightsRequired());
    EXPECT_EQ(installer->GetInstallerVersion(), Core::Version("5.1.2"));
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Installer executable location is %1, version is 5.1.2")
                         .arg(Core::Utils::CombinePaths(Core::Utils::GetApplicationDirPath(), "installer"))));
    // The worker thread already runs here, although Initialize has not been called.
    EXPECT_TRUE(installer->GetWorkerThread().isRunning());
    // Two calls must give the same object, so settings made through one are seen through the
    // other.
    EXPECT_EQ(installer->GetProxy(), installer->GetProxy());
    EXPECT_EQ(installer->GetProxy()->GetMode(), ProxyConfiguration::SystemProxy);
}

TEST_F(InstallerTest, AManifestWithoutPackageManagerCannotInitialize)
{
    // The options are given by position: no administrator rights required and no package manager.
    auto installer = Create({false, false});
    LogCapture log;
    // The missing section is reported by the return value 1 and a log line, not by an exception.
    // The rights refusal in the child test returns 4 instead.
    EXPECT_EQ(installer->Initialize(false), 1);
    EXPECT_TRUE(log.LeveledMessages().contains(
        QStringLiteral("ERROR : Mervik manifest section is empty or not parsed")))
        << log.LeveledMessages().join('\n').toStdString();
}

TEST_F(InstallerTest, InitializeChoosesTheMachineCachesAndAnnouncesTheInstances)
{
    auto installer = Create({true, true});
    Core::Utils::LocationInstances* announced = nullptr;
    Core::Utils::BaseInstance* announcedInstance = nullptr;
    // Connected before Initialize, because the signal is emitted while that call runs.
    QObject::connect(installer.get(), &IInstaller::InitializeDirectorySetter,
                     [&](Core::Utils::LocationInstances* locations, Core::Utils::BaseInstance* instance) {
                         announced = locations;
                         announcedInstance = instance;
                     });
    LogCapture log;
    // As administrator the required rights are present whatever the process runs as.
    ASSERT_EQ(installer->Initialize(true), 0);
    // The manifest requires administrator rights, so the perMachine paths are chosen:
    // "machine-cache" and "machine-downloads" below the root, not the user ones.
    EXPECT_EQ(Variable(*installer, Core::Constants::InstallerCacheRootPath), root.Path("machine-cache"));
    EXPECT_EQ(installer->GetCurrentInstance()->GetInstallerCacheFolder(), root.Path("machine-cache"));
    EXPECT_EQ(installer->GetCurrentInstance()->GetDownloadCacheFolder(), root.Path("machine-downloads"));
    EXPECT_NE(announced, nullptr);
    // The announced instance must be the very object that GetCurrentInstance returns, not a copy.
    EXPECT_EQ(announcedInstance, installer->GetCurrentInstance());
    EXPECT_EQ(installer->GetPackageManagerVersion(), Core::Version("2.7.1"));
    const QString stars(60, QLatin1Char('*'));
    // The leading spaces belong to the expected text, and the empty lines before and after the
    // stars are messages of their own.
    const QStringList banner = {QString(),
                                stars,
                                QStringLiteral("              Installer version: 5.1.2"),
                                QStringLiteral("          Installer SDK version: 4.4.9.2651"),
                                QStringLiteral("        Mervik version: 2.7.1"),
                                stars,
                                QString()};
    const QStringList messages = log.Messages();
    // The banner opens with an empty line one place before the first row of stars, so stars at
    // index 5 give a start of 4. If no stars are logged, indexOf gives -1 and start becomes -2,
    // which the next check stops.
    const qsizetype start = messages.indexOf(stars) - 1;
    ASSERT_GE(start, 0) << messages.join('\n').toStdString();
    // Compares seven consecutive messages, so a line logged in between would fail the test.
    EXPECT_EQ(messages.mid(start, banner.size()), banner);

    // A second run replaces what the first made; the sanitizers see anything left behind.
    ASSERT_EQ(installer->Initialize(true), 0);
    EXPECT_NE(installer->GetCurrentInstance(), nullptr);
}

TEST_F(InstallerTest, TheBannerMarksAVersionThatIsNotKnownYet)
{
    // Initialize is left out on purpose of the case: the package manager's manifest is read there,
    // so its version is still unknown.
    auto installer = Create();
    LogCapture log;
    installer->LogInstallerInfo();
    EXPECT_TRUE(log.Contains(QStringLiteral("        Mervik version: <Not defined>")))
        << log.Messages().join('\n').toStdString();
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Cannot get Mervik version: Mervik manifest is not initialized.")));
}

TEST(InstallerChild, AUserWithoutAdministratorRightsIsToldSo)
{
    // In an ordinary run of the whole program this test skips itself, since the role it depends on
    // is set for the child process.
    if (!TestSupport::IsTestChild()) {
        GTEST_SKIP() << "runs only as the child of another test, with BRAMO_ROLE=user";
    }
    // This is a plain TEST without the fixture, so it sets up its own root and authority, in the
    // order the fixture uses.
    TestSupport::TempSystemRoot root;
    TestSupport::TestCertificateAuthority authority(root.Path("ca"));
    ASSERT_TRUE(authority.IsValid() && authority.InstallRoot(root.TrustDirectory()));
    const QString path = root.Path("installer/installer.json");
    TestSupport::WriteFile(path, QStringLiteral(R"({"id": "i", "version": "1", "type": "installer",
        "adminRightsRequired": true, "installerCacheLocation": {}, "downloadCacheLocation": {},
        "packages": [%1]})")
                                     .arg(MervikEntry(root, authority))
                                     .toUtf8());
    ASSERT_TRUE(authority.Sign(path, Core::Utils::GetSignatureFilePath(path)));
    Installer installer(path);
    installer.CreateInstance(QString());
    LogCapture log;
    // The code 4 marks missing rights and differs from the 1 for a missing package manager. The
    // argument false means the rights are not taken as given, so the role decides.
    EXPECT_EQ(installer.Initialize(false), 4);
    EXPECT_TRUE(log.LeveledMessages().contains(QStringLiteral("WARNING : Admin rights required")));
    // The service mode lists for users with the rights taken as given.
    EXPECT_EQ(installer.Initialize(true), 0);
}

TEST(InstallerRights, InitializeRefusesAUserWhenTheManifestRequiresAdministratorRights)
{
    // The role is passed in the child's environment, which leaves this process and the tests after
    // it unaffected.
    const TestSupport::ProcessResult child = TestSupport::RunTestInChild(
        "InstallerChild.AUserWithoutAdministratorRightsIsToldSo", false, {{"BRAMO_ROLE", "user"}});
    // The child's output is printed on failure, because its own assertions would otherwise stay
    // invisible here.
    EXPECT_TRUE(TestSupport::ChildTestPassed(child)) << child.standardOutput.toStdString();
}

TEST_F(InstallerTest, ConnectionChecksAnswerBySignal)
{
    auto installer = Create();
    TestSupport::LoopbackHttpServer server;
    ASSERT_TRUE(server.IsListening());
    server.AddFile(QStringLiteral("/alive"), QByteArray("yes"));
    QStringList answers;
    QObject::connect(installer.get(), &IInstaller::connectionOk, [&] { answers << "ok"; });
    QObject::connect(installer.get(), &IInstaller::connectionFailed, [&] { answers << "failed"; });

    installer->CheckInternetConnection(server.Url(QStringLiteral("/alive")));
    // Points at a loopback port where nothing is expected to listen, so the connection is refused
    // quickly.
    installer->CheckInternetConnection(QStringLiteral("http://127.0.0.1:1/closed"));
    // Compared without running the event loop, so both signals must have been emitted before their
    // calls returned, and in the order of the calls.
    EXPECT_EQ(answers, (QStringList{"ok", "failed"}));
    // This variant gives its answer as a return value.
    EXPECT_TRUE(installer->CheckUrlAvailability(server.Url(QStringLiteral("/alive")), 5000));

    // Offline, the answer needs no network at all.
    root.Environment().Set("BRAMO_SUPPRESS_INTERNET_CONNECTION", "1");
    // The earlier checks have left requests in the record. They are cleared so that an empty list
    // below proves the offline check sent none.
    server.ClearRecords();
    installer->CheckInternetConnection(server.Url(QStringLiteral("/alive")));
    // The last answer before this call was "failed", so "ok" here can only come from a new signal.
    EXPECT_EQ(answers.last(), QStringLiteral("ok"));
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(InstallerTest, DestructionJoinsTheWorkerThreadAndDropsItsLateCalls)
{
    auto installer = Create();
    // Created without a parent, because Qt does not move an object that has one to another thread.
    auto* worker = new QObject;
    installer->AdoptWorker(worker);
    EXPECT_EQ(worker->thread(), &installer->GetWorkerThread());
    QPointer<QObject> watchedWorker(worker);
    bool workerGone = false;
    // The connection has no receiver object, so the lambda runs in the thread that destroys the
    // worker. The flag is read after reset(), when that thread has been joined.
    QObject::connect(worker, &QObject::destroyed, [&] { workerGone = true; });

    // The worker keeps answering the engine, as the selection workers do, until the very end.
    int answers = 0;
    // The installer is the receiver, so the counting runs in the installer's thread, which is also
    // the one that reads the counter.
    QObject::connect(installer.get(), &IInstaller::ComponentsSelectionChanged, installer.get(),
                     [&] { ++answers; });
    IInstaller* engine = installer.get();
    // The worker lives in another thread, so the lambda is queued and runs there. A timer has to
    // be created and started in the thread of its parent.
    QMetaObject::invokeMethod(worker, [worker, engine] {
        auto* timer = new QTimer(worker);
        // An interval of 0 fires on each turn of the worker's event loop, so calls are likely to
        // be waiting for the engine at the moment it is destroyed.
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, engine, &IInstaller::ComponentsSelectionChanged);
        timer->start();
    });
    // Waits until several answers have come through, which proves that the traffic is flowing
    // before the installer is destroyed.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return answers > 3; }));

    installer.reset();
    EXPECT_TRUE(workerGone);
    // Taken after the destruction and before any event is processed. A call still queued for the
    // destroyed installer would raise the counter in the two lines that follow.
    const int answersAtDestruction = answers;
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(answers, answersAtDestruction);
}

TEST_F(InstallerTest, ACompletedRunSendsTheStatisticsAfterTheEmittingCallReturns)
{
    auto installer = Create();
    int finished = 0;
    QObject::connect(installer.get(), &IInstaller::StatisticsSendingFinished, [&] { ++finished; });
    // Emitting the signal stands for the end of a run. No product is active, and the sending is
    // still expected to finish.
    Q_EMIT installer->installationCompleted(ExecutionStatus::Success);
    // Zero here proves that the sending is queued and does not run inside the emit. The wait below
    // then lets the event loop deliver it.
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return finished == 1; }));
}

TEST_F(InstallerTest, OperationsOnTheActiveProductNeedOne)
{
    auto installer = Create();
    // Two texts are expected: calls that need the component graph report the graph, and calls that
    // need the package report the package.
    const QString graphText =
        QStringLiteral("<Installer>: Cannot get active product's graph: active product or graph is null.");
    const QString packageText = QStringLiteral("<Installer>: Current package is not initialized.");
    // Each entry wraps one call, so that all of them go through the same check for exception and
    // text.
    const struct
    {
        const char* name;
        std::function<void()> call;
        QString text;
    } cases[] = {
        {"SelectComponent", [&] { installer->SelectComponent(Index{}, {}); }, graphText},
        {"GetInstallationLocation", [&] { installer->GetInstallationLocation(); }, graphText},
        {"GetComponentsSizes", [&] { installer->GetComponentsSizes(); }, graphText},
        {"GetEclipsePath", [&] { installer->GetEclipsePath(false); }, packageText},
        {"GetIDEsToIntegrate", [&] { installer->GetIDEsToIntegrate(); }, packageText},
    };
    for (const auto& c : cases) {
        // Adds the name of the call to a failure message, since all cases share the same lines.
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Reached when the call did not throw. It records the failure without ending the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const Core::CoreException& failure) {
            EXPECT_EQ(failure.GetMessage(), c.text);
        }
    }
    // These queries must answer without an active product instead of throwing: false, a size of 0
    // and a scale factor of 100.
    EXPECT_FALSE(installer->HasActiveProduct());
    EXPECT_EQ(installer->GetDownloadSize(), 0);
    EXPECT_EQ(installer->GetSplashScreen().scaleFactor, 100);
}
