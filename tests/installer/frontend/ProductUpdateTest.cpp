// Product updates end to end: the shipped installer, with the sample 2.0 installed by the main job, checks
// the channel its package manifest names on a loopback server, picks the newest acceptable version,
// downloads that version's bootstrapper archive, checks and unpacks it and starts the bootstrapper in it.

#include "core/download/DownloadManager.h"
#include "core/manifest/PackageManifest.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "installer/updates/ProductUpdateChecker.h"
#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/EventWait.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>

namespace BramoInstaller::TestSupport {
namespace {

// A file that cannot be opened gives the same empty bytes as an empty file, so a caller sees a
// missing file only through what it then compares or parses.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The digest is taken from the content passed in, not from what the server sends for the url. A
// test can therefore name one content and serve another, which is how the tampered archive comes
// about.
QJsonObject File(const QString& name, const QString& url, const QByteArray& content)
{
    return {{"fileName", name}, {"url", url}, {"sha256", Sha256Hex(content)}};
}

// All tests of the suite share one machine with the sample 2.0 installed, while each test gets its
// own server and record path. A test first builds an archive, then calls Serve, which rewrites the
// installed package manifest, and only then runs the installer or a CheckerRun, since both read
// that manifest from the machine.
class ProductUpdateTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The first job installs the sample, and InstallVersion then puts the 2.0 there that the
        // updates start from. Both run once for the whole suite.
        machine = new SampleJobMachine();
        const ProcessResult shipped = machine->Job(QStringLiteral("install"));
        ASSERT_EQ(shipped.exitCode, 0) << shipped.standardOutput.toStdString();
        const ProcessResult installed = machine->InstallVersion(QStringLiteral("2.0"));
        ASSERT_EQ(installed.exitCode, 0) << installed.standardOutput.toStdString();
        // The bytes are kept before any test has changed the file, because Serve builds each new
        // version of it from this copy.
        installedManifest = new QByteArray(ReadAll(machine->InstalledPackageManifest(QStringLiteral("2.0"))));
    }
    static void TearDownTestSuite()
    {
        delete machine;
        // If an assertion ended the setup early, this pointer is still null, and deleting null
        // does nothing.
        delete installedManifest;
    }
    void SetUp() override
    {
        ASSERT_TRUE(server.IsListening());
        // The port of this test's server is part of the name, which keeps its record apart from
        // that of another test on the same machine.
        record = machine->Work(QStringLiteral("bootstrapper-%1.args").arg(server.Port()));
    }

    // The bootstrapper of an update: a script that writes its arguments (whole, through a rename, so that
    // the record appears with all of them) and ends with the exit code, with its signed manifest; that
    // names the digest of the script, or of the given bytes in its place.
    QByteArray BootstrapperArchive(int exitCode = 0, const QByteArray& namedProgram = QByteArray())
    {
        const QString folder = machine->Work(QStringLiteral("bootstrapper-%1").arg(server.Port()));
        // The script writes one argument per line, so ReadLines gives the argument list back. The
        // part file lies beside the record, so the move is a plain rename within one folder:
        // whoever sees the record sees it complete. With an exit code of 1 the last line reads
        // "exit 1", and the record is written before that.
        const QByteArray program =
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\nexit %2\n")
                .arg(record)
                .arg(exitCode)
                .toUtf8();
        WriteFile(folder + QStringLiteral("/bootstrapper"), program);
        // The execute bit has to be set before tar packs the file, as the archive stores the mode
        // along with the content.
        QFile::setPermissions(folder + QStringLiteral("/bootstrapper"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The version here stays 2.3 whatever versions the channel offers. The digest in the
        // payload is what a test bends: with namedProgram empty it fits the script, otherwise it
        // belongs to other bytes and the packed script no longer matches its manifest.
        const QJsonObject manifest{
            {"id", "bramo.sample.bootstrapper"},
            {"version", "2.3"},
            {"type", "bootstrapper"},
            {"manifestVersion", "1.0"},
            {"minimalInstallerVersion", "1.0"},
            {"minimalPackageManagerVersion", "1.0"},
            {"logFolderPrefix", "BramoSetup"},
            {"display",
             QJsonObject{{"localized", QJsonObject{{"language", "en-us"}, {"title", "Sample setup"}}}}},
            {"payloads", QJsonArray{QJsonObject{
                             {"fileName", "bootstrapper"},
                             {"sha256", Sha256Hex(namedProgram.isEmpty() ? program : namedProgram)}}}}};
        WriteFile(folder + QStringLiteral("/bootstrapper.json"), QJsonDocument(manifest).toJson());
        // The signature covers the bytes just written, so signing comes after the write and before
        // tar, which packs the .sig file too. These checks are EXPECT and not ASSERT because a
        // fatal assertion cannot stand in a function that returns a value.
        EXPECT_TRUE(machine->Sign(folder + QStringLiteral("/bootstrapper.json")));
        const QString archive = folder + QStringLiteral(".tgz");
        // With -C the three files are stored under their bare names, without the folder, so they
        // lie at the top of the archive.
        EXPECT_EQ(RunProcess(QStringLiteral("tar"),
                             {QStringLiteral("-czf"), archive, QStringLiteral("-C"), folder,
                              QStringLiteral("bootstrapper"), QStringLiteral("bootstrapper.json"),
                              QStringLiteral("bootstrapper.json.sig")})
                      .exitCode,
                  0);
        return ReadAll(archive);
    }
    // A package manifest of the sample at that version, naming the bootstrapper archive by its digest.
    QByteArray PackageManifest(const QString& version, const QByteArray& archiveDigestOf)
    {
        // One version fills the package, product line and product fields alike. The bootstrapper's
        // url is the same for every version, so a request for the archive does not tell which
        // version was chosen; only the requests for the package manifests do.
        const QJsonObject manifest{
            {"id", "bramo.sample.package"},
            {"version", version},
            {"type", "packagemanifest"},
            {"language", "en-us"},
            {"manifestVersion", "1.3"},
            {"minimalInstallerVersion", "1.0"},
            {"buildDate", "2026-01-05T10:00:00Z"},
            {"postDate", "2026-01-06T08:00:00Z"},
            {"productDisplayVersion", version},
            {"productLineId", "bramo.sample"},
            {"productLineName", "Bramo Sample"},
            {"productLineVersion", version},
            {"productRelease", "gold"},
            {"packages",
             QJsonArray{QJsonObject{
                 {"id", "bramo.sample"},
                 {"version", version},
                 {"type", "product"},
                 {"language", "en-us"},
                 {"display", QJsonObject{{"localized",
                                          QJsonObject{{"language", "en-us"}, {"title", "Bramo Sample"}}}}}}}},
            {"includes", QJsonArray{QJsonObject{
                             {"id", "bramo.sample.bootstrapper"},
                             {"version", version},
                             {"type", "bootstrapper"},
                             {"payloads", QJsonArray{File(QStringLiteral("bootstrapper.tgz"),
                                                          server.Url(QStringLiteral("/bootstrapper.tgz")),
                                                          archiveDigestOf)}}}}}};
        return QJsonDocument(manifest).toJson();
    }
    // Serves a channel offering the versions, each with its package manifest and the archive, and makes the
    // installed 2.0 refer to the channel for [2.0,3.0).
    void Serve(const QStringList& versions, const QByteArray& archive, const QByteArray& servedArchive)
    {
        // The files are built from the inside out, because each names the digest of the next: the
        // package manifests name the archive, the channel names the package manifests, and the
        // installed manifest names the channel. A change to one of them must come before the
        // digest of it is taken.
        QJsonArray packages;
        for (const QString& version : versions) {
            // Signed: the bootstrapper finds the manifest of its product beside it with the signature.
            const QString name = QStringLiteral("pm-%1.json").arg(version);
            // The same bytes are signed, served and digested. Serializing the manifest a second
            // time for one of these uses would make them depend on both results being equal.
            const QByteArray manifest = PackageManifest(version, archive);
            const QString file = machine->Work(QStringLiteral("%1-%2").arg(server.Port()).arg(name));
            WriteFile(file, manifest);
            ASSERT_TRUE(machine->Sign(file));
            const QByteArray signature = ReadAll(file + QStringLiteral(".sig"));
            server.AddFile(QLatin1Char('/') + name, manifest);
            server.AddFile(QLatin1Char('/') + name + QStringLiteral(".sig"), signature);
            // The signature is a payload of its own with its own digest, next to the manifest it
            // belongs to.
            packages.append(QJsonObject{
                {"id", "bramo.sample.package"},
                {"version", version},
                {"type", "packagemanifest"},
                {"language", "en-us"},
                {"payloads", QJsonArray{File(name, server.Url(name), manifest),
                                        File(name + QStringLiteral(".sig"),
                                             server.Url(name + QStringLiteral(".sig")), signature)}}});
        }
        const QByteArray channel = QJsonDocument(QJsonObject{{"id", "bramo.sample.channel"},
                                                             {"version", "1.0"},
                                                             {"type", "channelmanifest"},
                                                             {"manifestVersion", "1.0"},
                                                             {"packages", packages}})
                                       .toJson();
        server.AddFile(QStringLiteral("/channel.json"), channel);
        // The package manifests carry the digest of archive, while the server hands out
        // servedArchive. Passing the same bytes twice gives a good download, and passing different
        // ones gives a checksum failure.
        server.AddFile(QStringLiteral("/bootstrapper.tgz"), servedArchive);

        // Starting from the saved bytes and not from the file on disk drops the channel that an
        // earlier call added. Otherwise the file would gather channels whose servers are gone, and
        // a test would depend on those that ran before it.
        QJsonObject installed = QJsonDocument::fromJson(*installedManifest).object();
        QJsonArray includes = installed.value(QStringLiteral("includes")).toArray();
        // The range takes in its lower end and leaves out its upper one: 2.0, 2.1 and 2.3 lie
        // within it, 3.0 does not.
        includes.append(QJsonObject{
            {"id", "bramo.sample.channel"},
            {"version", "1.0"},
            {"type", "channelmanifest"},
            {"packageVersion", "[2.0,3.0)"},
            {"payloads", QJsonArray{File(QStringLiteral("channel.json"),
                                         server.Url(QStringLiteral("/channel.json")), channel)}}});
        installed.insert(QStringLiteral("includes"), includes);
        const QString path = machine->InstalledPackageManifest(QStringLiteral("2.0"));
        WriteFile(path, QJsonDocument(installed).toJson());
        // The old signature no longer fits the rewritten manifest, so it is signed again.
        ASSERT_TRUE(machine->Sign(path));
    }
    // Puts before the served channel another one of the product's that the server does not have.
    void AddMissingChannelFirst()
    {
        // This reads the file on disk, not the saved bytes, to keep the channel that Serve has
        // just added. It must be called after Serve, which would otherwise write the entry away
        // again.
        const QString path = machine->InstalledPackageManifest(QStringLiteral("2.0"));
        QJsonObject installed = QJsonDocument::fromJson(ReadAll(path)).object();
        QJsonArray includes = installed.value(QStringLiteral("includes")).toArray();
        // Put at the front, the missing channel stands before the good one in the list, so a check
        // that gave up at the first failure would not reach the good one. The content "gone" only
        // supplies a digest, as no such file is served.
        includes.prepend(QJsonObject{
            {"id", "bramo.sample.channel.gone"},
            {"version", "1.0"},
            {"type", "channelmanifest"},
            {"packageVersion", "[2.0,3.0)"},
            {"payloads", QJsonArray{File(QStringLiteral("gone.json"),
                                         server.Url(QStringLiteral("/gone.json")), QByteArray("gone"))}}});
        installed.insert(QStringLiteral("includes"), includes);
        WriteFile(path, QJsonDocument(installed).toJson());
        ASSERT_TRUE(machine->Sign(path));
    }
    static QStringList UpdateArguments()
    {
        // Product and language are named but no version, so the choice of the new version is left
        // to the run.
        return {QStringLiteral("--silent"),     QStringLiteral("--action"),
                QStringLiteral("update"),       QStringLiteral("--product-id"),
                QStringLiteral("bramo.sample"), QStringLiteral("--product-lang"),
                QStringLiteral("en-us")};
    }
    ProcessResult Update() { return machine->Installer(UpdateArguments(), true); }
    // The detached bootstrapper's arguments, once it wrote them.
    QStringList StartedArguments(int timeoutMs = PatientWaitMs)
    {
        // The bootstrapper is detached and may write its record after the installer has ended,
        // hence the wait. A timeout is not reported here; it shows when the caller compares the
        // arguments.
        PollUntil([this] { return QFileInfo::exists(record); }, timeoutMs);
        return ReadLines(record);
    }

    static SampleJobMachine* machine;
    static QByteArray* installedManifest;
    // A new server for each test means that the request counts start from nothing.
    LoopbackHttpServer server;
    QString record;
};

SampleJobMachine* ProductUpdateTest::machine = nullptr;
QByteArray* ProductUpdateTest::installedManifest = nullptr;

using InstallClient::ExecutionStatus;
using Updates = QMap<InstallClient::Index, DataModel::Display>;

// The checker itself in this process, as the engine drives it, over the machine's installed 2.0 with the
// installer's environment.
class CheckerRun
{
public:
    // The manifest is read from disk here, so a run has to be created after Serve and, where it is
    // used, after AddMissingChannelFirst. The environment is set before the manifest is read, but
    // after the download manager and the checker have been constructed, as members are initialized
    // before the constructor's body runs.
    explicit CheckerRun(const SampleJobMachine& machine)
    {
        machine.SetInstallerEnvironment(environment, true);
        package = std::make_unique<InstallClient::Package>(
            machine.InstalledPackageManifest(QStringLiteral("2.0")), nullptr);
        DataModel::PackageManifest* manifest = package->GetPackageManifest();
        // The pool is filled by hand with the manifest's first package as the product, and its
        // installed state is set here too, since nothing in this class looks for installed
        // products.
        InstallClient::Product* product = pool.Add(package.get(), manifest->GetPackages().first().get());
        product->SetInstalled(true);
    }

    // The check with its result; the update of the one product it found is then downloaded.
    ExecutionStatus CheckAndDownload()
    {
        // Fail stands for several outcomes: a check that did not end in time or did not succeed,
        // any number of updates other than one, and a download that did not end or failed. Only
        // Success says that the update is there for InstallUpdate.
        checker.Start(&pool);
        // The wait is tested first, so the first report is read only when there is one.
        if (!WaitUntil([this] { return checked.size() == 1; }) ||
            checked.first().at(0).value<ExecutionStatus>() != ExecutionStatus::Success) {
            return ExecutionStatus::Fail;
        }
        const Updates found = checked.first().at(1).value<Updates>();
        if (found.size() != 1) {
            return ExecutionStatus::Fail;
        }
        // The key of the map tells the checker which product's update to download; the value is
        // only its display.
        checker.DownloadUpdate(found.firstKey());
        if (!WaitUntil([this] { return !downloaded.isEmpty(); })) {
            return ExecutionStatus::Fail;
        }
        return downloaded.first().at(0).value<ExecutionStatus>();
    }

    // Members are destroyed in reverse order, so this order matters: the spies go before the
    // checker they watch, the checker before the download manager it points to, the pool before
    // the package whose product was added to it, and the environment last.
    ScopedEnvironment environment;
    Core::DownloadManager::DownloadManager downloads;
    std::unique_ptr<InstallClient::Package> package;
    InstallClient::ProductsPool pool;
    InstallClient::ProductUpdateChecker checker{&downloads};
    QSignalSpy checked{&checker, &InstallClient::ProductUpdateChecker::ProductUpdateCheckFinished};
    QSignalSpy downloaded{&checker, &InstallClient::ProductUpdateChecker::ProductUpdateDownloadFinished};
};

TEST_F(ProductUpdateTest, TheNewestVersionInRangeIsChosenAndItsCheckedBootstrapperStarts)
{
    const QByteArray archive = BootstrapperArchive();
    // 3.0 is the highest version but lies outside the range, and of 2.1 and 2.3 the newer one has
    // to win.
    Serve({QStringLiteral("2.1"), QStringLiteral("2.3"), QStringLiteral("3.0")}, archive, archive);

    const ProcessResult updated = Update();

    EXPECT_EQ(updated.exitCode, 0) << updated.standardOutput.toStdString()
                                   << machine->LatestLog().toStdString();
    // The version passed on is the chosen 2.3, not the installed 2.0.
    EXPECT_EQ(StartedArguments(), (QStringList{"--silent", "--eula", "accept", "--product-id", "bramo.sample",
                                               "--product-ver", "2.3", "--product-lang", "en-us"}));
    // Only the chosen version's manifest is fetched, so the choice is made from the channel's
    // entries alone.
    EXPECT_EQ(server.CountRequests("GET", QStringLiteral("/pm-2.3.json")), 1);
    EXPECT_EQ(server.CountRequests("GET", QStringLiteral("/pm-2.1.json")), 0);
    EXPECT_EQ(server.CountRequests("GET", QStringLiteral("/pm-3.0.json")), 0);
}

TEST_F(ProductUpdateTest, WithoutANewerVersionInRangeTheRunEndsWithTwo)
{
    const QByteArray archive = BootstrapperArchive();
    // Each version fails for another reason: 2.0 is in the range but is the one installed, and 3.0
    // is newer but out of the range.
    Serve({QStringLiteral("2.0"), QStringLiteral("3.0")}, archive, archive);

    const ProcessResult updated = Update();

    EXPECT_EQ(updated.exitCode, 2) << updated.standardOutput.toStdString();
    EXPECT_EQ(server.CountRequests("GET", QStringLiteral("/bootstrapper.tgz")), 0);
    EXPECT_FALSE(QFileInfo::exists(record));
}

TEST_F(ProductUpdateTest, ATamperedBootstrapperArchiveIsRefusedAndNothingStarts)
{
    const QByteArray archive = BootstrapperArchive();
    QByteArray tampered = archive;
    // One flipped bit keeps the archive's length, so its size gives nothing away and the digest
    // has to find the change.
    tampered[tampered.size() / 2] = static_cast<char>(tampered[tampered.size() / 2] ^ 0x20);
    Serve({QStringLiteral("2.3")}, archive, tampered);

    const ProcessResult updated = Update();

    EXPECT_EQ(updated.exitCode, 1);
    EXPECT_EQ(server.CountRequests("GET", QStringLiteral("/bootstrapper.tgz")), 1);
    EXPECT_TRUE(machine->LatestLog().contains(QStringLiteral(
        "<ProductUpdateChecker::DownloadUpdate> bootstrapper's archive checksum is invalid:")));
    // A bootstrapper started by mistake would be detached and might write its record only after
    // the run ended. The pause gives it time to show itself before its absence is checked.
    QThread::msleep(500);
    EXPECT_FALSE(QFileInfo::exists(record));
}

TEST_F(ProductUpdateTest, AnArchiveThatFailsToUnpackEndsTheDownloadWithItsExtractionErrorAndNothingStarts)
{
    // The digest matches, so only the unpacking can find that it is no archive.
    const QByteArray broken = QByteArray("not an archive at all\n").repeated(64);
    Serve({QStringLiteral("2.3")}, broken, broken);

    const ProcessResult updated = Update();

    EXPECT_EQ(updated.exitCode, 1) << updated.standardOutput.toStdString();
    const QString log = machine->LatestLog();
    // The text has to match the log message letter for letter, its spelling included.
    EXPECT_TRUE(log.contains(QStringLiteral("<ProductUpdateChecker::DownloadUpdate> exception occured during "
                                            "extraction of bootstrapper archive:")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("download finished successfully, ready for installation.")));
    EXPECT_FALSE(log.contains(QStringLiteral("<ProductUpdateChecker::InstallUpdate> Install update")));
    QThread::msleep(500);
    EXPECT_FALSE(QFileInfo::exists(record));
}

// The bootstrapper's manifest names a digest the unpacked program does not have: nothing is started, and
// the run says that it failed rather than that the update started.
TEST_F(ProductUpdateTest, ABootstrapperThatFailsItsChecksumIsNotStartedAndTheRunFails)
{
    // The manifest gets the digest of another script, while the archive itself is served
    // unchanged. Download and unpacking therefore succeed, and the mismatch comes up only when the
    // update is to be installed.
    const QByteArray archive = BootstrapperArchive(0, "#!/bin/sh\nexit 0\n");
    Serve({QStringLiteral("2.3")}, archive, archive);

    const ProcessResult updated = Update();

    EXPECT_EQ(updated.exitCode, 1) << updated.standardOutput.toStdString();
    EXPECT_FALSE(updated.standardOutput.contains("The product update has started."))
        << updated.standardOutput.toStdString();
    EXPECT_TRUE(updated.standardOutput.contains("The installer finished with code 1."))
        << updated.standardOutput.toStdString();
    EXPECT_TRUE(machine->LatestLog().contains(QStringLiteral(
        "<ProductUpdateChecker::InstallUpdate> bootstrapper's executable checksum is invalid:")));
    QThread::msleep(500);
    EXPECT_FALSE(QFileInfo::exists(record));
}

// Started and waited for, the bootstrapper's exit code is the answer; one that fails its checksum is not
// started at all.
TEST_F(ProductUpdateTest, ASynchronousStartAnswersWithTheBootstrappersOutcome)
{
    // Status alone does not tell the last two cases apart, as both give Fail; started does: a
    // script that ends with 1 has left its record, one with another digest has not.
    const struct
    {
        const char* name;
        int exitCode;
        QByteArray namedProgram;
        ExecutionStatus status;
        bool started;
    } cases[] = {
        {"ends with 0", 0, {}, ExecutionStatus::Success, true},
        {"ends with 1", 1, {}, ExecutionStatus::Fail, true},
        {"another digest", 0, "#!/bin/sh\nexit 0\n", ExecutionStatus::Fail, false},
    };
    for (const auto& c : cases) {
        // All cases write to the same record, so one left by an earlier case would make the last
        // look as if it had started.
        QFile::remove(record);
        const QByteArray archive = BootstrapperArchive(c.exitCode, c.namedProgram);
        Serve({QStringLiteral("2.3")}, archive, archive);
        CheckerRun run(*machine);
        // The download succeeds even for the wrong digest, because that digest is inside the
        // archive and the archive's own is right.
        ASSERT_EQ(run.CheckAndDownload(), ExecutionStatus::Success) << c.name;

        EXPECT_EQ(run.checker.InstallUpdate({QStringLiteral("--silent")}, true), static_cast<int>(c.status))
            << c.name;
        // Waited for: what it wrote is there at once.
        EXPECT_EQ(QFileInfo::exists(record), c.started) << c.name;
    }
}

// Interrupted while it downloads the update it found, the run says that and nothing else: not that no
// update was found, and it starts no bootstrapper once the held download comes in.
TEST_F(ProductUpdateTest, AnUpdateInterruptedWhileItDownloadsSaysOnlyThatItIsInterrupted)
{
    const QString archivePath = QStringLiteral("/bootstrapper.tgz");
    const QByteArray archive = BootstrapperArchive();
    Serve({QStringLiteral("2.3")}, archive, archive);
    // The hold is in place before the installer starts, so the download cannot finish before the
    // signal is sent.
    server.HoldResponses(archivePath);
    QProcess installer;
    machine->StartInstaller(installer, UpdateArguments(), true);
    ASSERT_TRUE(installer.waitForStarted(PatientWaitMs));
    // The wait also ends when the installer does, so an early failure is reported with its output
    // at once and not after a timeout.
    ASSERT_TRUE(WaitUntil([&] {
        return server.CountRequests("GET", archivePath) > 0 || installer.state() == QProcess::NotRunning;
    }));
    // This also guards the kill below: a process that has ended has the id 0 in QProcess, and kill
    // with 0 would signal the test's own process group.
    ASSERT_EQ(installer.state(), QProcess::Running) << ResultReport(WaitForProcess(installer));
    ASSERT_EQ(::kill(static_cast<pid_t>(installer.processId()), SIGTERM), 0);
    const ProcessResult result = WaitForProcess(installer);
    server.ReleaseHeld(archivePath);

    // A run that finds no update ends with 2 as well, so the texts below are needed to tell the
    // two apart.
    EXPECT_EQ(result.exitCode, 2) << ResultReport(result) << machine->LatestLog().toStdString();
    EXPECT_TRUE(result.standardOutput.contains("Interrupted: the run ends before anything was changed."))
        << ResultReport(result);
    EXPECT_FALSE(result.standardOutput.contains("No updates were found.")) << ResultReport(result);
    EXPECT_FALSE(result.standardOutput.contains("The product update has started.")) << ResultReport(result);
    EXPECT_FALSE(QFileInfo::exists(record));
}

// The dashboard's check toggle stops a check and starts the next in one turn of the event loop, while the
// first check's download still hangs: the first ends cancelled, and its late report does not end the second,
// which finds the update.
TEST_F(ProductUpdateTest, AStoppedChecksLateReportDoesNotEndTheNextCheck)
{
    const QByteArray archive = BootstrapperArchive();
    Serve({QStringLiteral("2.3")}, archive, archive);
    // Only the first request for the channel may hang, since the second check asks for the same
    // path and has to succeed.
    server.SetFault(QStringLiteral("/channel.json"), HttpFault::Stall, 1);
    CheckerRun run(*machine);

    run.checker.Start(&run.pool);
    // Once the server has the request, the first check is known to be in the middle of its
    // download when it is stopped.
    ASSERT_TRUE(
        WaitUntil([this] { return server.CountRequests("GET", QStringLiteral("/channel.json")) == 1; }));
    run.checker.Stop();
    run.checker.Start(&run.pool);

    // Waiting for at least two reports lets a surplus one be caught by the exact count below,
    // where a wait for exactly two could miss it and time out.
    ASSERT_TRUE(WaitUntil([&run] { return run.checked.size() >= 2; }));
    ASSERT_EQ(run.checked.size(), 2);
    EXPECT_EQ(run.checked.at(0).at(0).value<ExecutionStatus>(), ExecutionStatus::Cancel);
    EXPECT_EQ(run.checked.at(1).at(0).value<ExecutionStatus>(), ExecutionStatus::Success);
    EXPECT_EQ(run.checked.at(1).at(1).value<Updates>().size(), 1);
    // The first check was stopped while fetching the channel and never came to a package manifest,
    // so the one request is the second check's.
    EXPECT_EQ(server.CountRequests("GET", QStringLiteral("/pm-2.3.json")), 1);
}

// Each manifest of a list is fetched and given up on its own: one that the server does not have leaves
// the check to go on with the others.
TEST_F(ProductUpdateTest, AChannelThatCannotBeFetchedLeavesTheCheckToGoOnWithTheOthers)
{
    const QByteArray archive = BootstrapperArchive();
    Serve({QStringLiteral("2.3")}, archive, archive);
    AddMissingChannelFirst();
    CheckerRun run(*machine);

    run.checker.Start(&run.pool);

    ASSERT_TRUE(WaitUntil([&run] { return !run.checked.isEmpty(); }, PatientWaitMs));
    // Either method proves that the missing channel was tried; without this, a check that skipped
    // it would pass too.
    EXPECT_GE(server.CountRequests("HEAD", QStringLiteral("/gone.json")) +
                  server.CountRequests("GET", QStringLiteral("/gone.json")),
              1);
    // The failed channel must not bring a report of its own: there is one for the whole check.
    ASSERT_EQ(run.checked.size(), 1);
    EXPECT_EQ(run.checked.first().at(0).value<ExecutionStatus>(), ExecutionStatus::Success);
    EXPECT_EQ(run.checked.first().at(1).value<Updates>().size(), 1);
    EXPECT_EQ(server.CountRequests("GET", QStringLiteral("/pm-2.3.json")), 1);
}

} // namespace
} // namespace BramoInstaller::TestSupport
