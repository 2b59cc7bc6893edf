#include "installer/operations/UnifiedPackageCollector.h"

#include "core/download/UrlReplacement.h"
#include "core/log/Log.h"
#include "core/statistics/StatisticsFields.h"
#include "tests/installer/collect/CollectFixture.h"
#include "tests/support/EventWait.h"
#include "tests/support/TestContent.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <tuple>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using namespace BramoInstaller::TestSupport;

namespace {

using Report = std::tuple<QString, QString, UnifiedPackageIntegrityStatus>;

/// What one package collector reported, in order.
struct PackageRun
{
    explicit PackageRun(UnifiedPackageCollector& collector)
    {
        QObject::connect(&collector, &UnifiedPackageCollector::UnifiedPackageProcessed, &collector,
                         [this](const QString& op, const QString& obj, UnifiedPackageIntegrityStatus status) {
                             reports.append({op, obj, status});
                         });
        QObject::connect(&collector, &UnifiedPackageCollector::Finished, &collector,
                         [this](ExecutionStatus status) { finished.append(status); });
        QObject::connect(&collector, &UnifiedPackageCollector::ConnectionError, &collector,
                         [this] { ++connectionErrors; });
        QObject::connect(&collector, &UnifiedPackageCollector::PayloadDownloadFailed, &collector,
                         [this](const QString& url) { failedUrls.append(url); });
    }
    bool WaitFinished()
    {
        return WaitUntil([&] { return !finished.isEmpty(); });
    }

    QList<Report> reports;
    QList<ExecutionStatus> finished;
    QStringList failedUrls;
    int connectionErrors = 0;
};

const QString objectA = QStringLiteral("pkg.a,v=1.0.0");
const QString objectB = QStringLiteral("pkg.b,v=1.0.0");

class UnifiedPackageCollectorTest : public CollectFixture
{
protected:
    /// A request whose files are collected into "<folder>" with no separate source folder.
    PackageCollectionRequest Request(const QString& operationId,
                                     const DataModel::UnifiedPackageManifest& manifest,
                                     const QString& folder) const
    {
        PackageCollectionRequest request;
        request.operationId = operationId;
        request.localSourceDirectory = Path(folder);
        request.destinationDirectory = Path(folder);
        request.manifest = &manifest;
        return request;
    }

    /// The digest lines the checksum code wrote for the file: one per time it was read and hashed.
    QStringList DigestLines(const QString& path) const
    {
        QStringList lines;
        for (const QString& message : log.Messages()) {
            if (message.startsWith(QStringLiteral("<VerifyFileChecksum>: '%1' checksum is").arg(path))) {
                lines.append(message);
            }
        }
        return lines;
    }
};

TEST_F(UnifiedPackageCollectorTest, FilesAlreadyPresentAndCorrectNeedNoRequest)
{
    auto server = NewServer();
    const QList<TestPayloadFile> files{{QStringLiteral("a.bin"), MakeContent(4000, 1)},
                                       {QStringLiteral("b.bin"), MakeContent(9000, 2), true, true}};
    Serve(*server, QStringLiteral("pkg.a"), files);
    const auto manifest = MakeManifest(QStringLiteral("pkg.a"), files, server.get());
    for (const TestPayloadFile& file : files) {
        Lay(QStringLiteral("pkg/") + file.name, file.content);
    }

    UnifiedPackageCollector collector(&downloadManager);
    PackageRun run(collector);
    collector.Start({Request(QStringLiteral("op1"), *manifest, QStringLiteral("pkg"))});
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.finished, QList<ExecutionStatus>{ExecutionStatus::Success});
    EXPECT_EQ(run.reports,
              QList<Report>{Report(QStringLiteral("op1"), objectA, UnifiedPackageIntegrityStatus::Correct)});
    ASSERT_TRUE(
        WaitUntil([&] { return CountMessages(QStringLiteral("Nothing to download, we are done.")) == 1; }));
    EXPECT_TRUE(
        log.Messages().contains(QStringLiteral("<PayloadCollector>: Nothing to download, we are done.")));
    EXPECT_EQ(server->Requests().size(), 0);
    EXPECT_EQ(Core::Stat::FieldsSnapshot().value(QStringLiteral("OnlineFlag")), QStringLiteral("offline"));
}

// The manifest lists a sha256 that matches nothing and a sha512 that matches the served file: only the
// strongest is used, and the downloaded file is read for its digest exactly once.
TEST_F(UnifiedPackageCollectorTest, AWrongLocalFileIsFetchedAgainAndCheckedWithTheStrongestChecksum)
{
    auto server = NewServer();
    TestPayloadFile file{QStringLiteral("data.bin"), MakeContent(300000, 7)};
    file.sha512 = true;
    file.wrongSha256 = true;
    Serve(*server, QStringLiteral("pkg.a"), {file});
    const auto manifest = MakeManifest(QStringLiteral("pkg.a"), {file}, server.get());
    Lay(QStringLiteral("pkg/data.bin"), "damaged copy");

    UnifiedPackageCollector collector(&downloadManager);
    PackageRun run(collector);
    collector.Start({Request(QStringLiteral("op1"), *manifest, QStringLiteral("pkg"))});
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.reports,
              QList<Report>{Report(QStringLiteral("op1"), objectA, UnifiedPackageIntegrityStatus::Correct)});
    EXPECT_EQ(Read(QStringLiteral("pkg/data.bin")), file.content);
    EXPECT_EQ(server->CountRequests("GET", QStringLiteral("/pkg.a/data.bin")), 1);

    const QString expected =
        QString::fromLatin1(QCryptographicHash::hash(file.content, QCryptographicHash::Sha512).toHex());
    const QStringList digests = DigestLines(Path(QStringLiteral("pkg/data.bin")));
    ASSERT_EQ(digests.size(), 2) << digests.join(QLatin1Char('\n')).toStdString(); // damaged copy, download
    for (const QString& line : digests) {
        EXPECT_TRUE(line.endsWith(QStringLiteral("expected checksum: '%1'.").arg(expected)))
            << line.toStdString();
    }
    EXPECT_TRUE(digests.last().contains(QStringLiteral("checksum is '%1'").arg(expected)));
}

TEST_F(UnifiedPackageCollectorTest, ABadDownloadFailsItsPackageAndIsRemoved)
{
    auto server = NewServer();
    const TestPayloadFile good{QStringLiteral("good.bin"), MakeContent(5000, 8)};
    const TestPayloadFile bad{QStringLiteral("bad.bin"), MakeContent(6000, 9)};
    Serve(*server, QStringLiteral("pkg.a"), {good});
    server->AddFile(QStringLiteral("/pkg.a/bad.bin"), MakeContent(6000, 10));
    const auto manifest = MakeManifest(QStringLiteral("pkg.a"), {good, bad}, server.get());

    UnifiedPackageCollector collector(&downloadManager);
    PackageRun run(collector);
    collector.Start({Request(QStringLiteral("op1"), *manifest, QStringLiteral("pkg"))});
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.finished, QList<ExecutionStatus>{ExecutionStatus::Success});
    ASSERT_FALSE(run.reports.isEmpty());
    for (const Report& report : run.reports) {
        EXPECT_EQ(std::get<2>(report), UnifiedPackageIntegrityStatus::Incorrect);
    }
    const QString badPath = Path(QStringLiteral("pkg/bad.bin"));
    EXPECT_TRUE(Core::Log::GetUserInterfaceErrors().contains(
        QStringLiteral("Integrity check failed.\nChecksum of file %1 is not correct.").arg(badPath)));
    EXPECT_FALSE(Exists(QStringLiteral("pkg/bad.bin")));
    EXPECT_EQ(server->CountRequests("GET", QStringLiteral("/pkg.a/bad.bin")), 1);
}

// Packages that need no file (no payloads, or a cache-only request without cache payloads) are reported
// correct without waiting for anything, and a collection of no file at all finishes.
TEST_F(UnifiedPackageCollectorTest, PackagesWithoutFilesAreCorrectAtOnce)
{
    auto server = NewServer();
    const auto empty = MakeManifest(QStringLiteral("pkg.a"), {}, server.get());
    const auto noCache =
        MakeManifest(QStringLiteral("pkg.b"), {{QStringLiteral("x.bin"), MakeContent(100, 1)}}, server.get());
    PackageCollectionRequest cacheOnly = Request(QStringLiteral("op2"), *noCache, QStringLiteral("b"));
    cacheOnly.cacheOnly = true;

    UnifiedPackageCollector collector(&downloadManager);
    PackageRun run(collector);
    collector.Start({Request(QStringLiteral("op1"), *empty, QStringLiteral("a")), cacheOnly});
    EXPECT_TRUE(run.reports.isEmpty()); // nothing is reported before Start has returned
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.finished, QList<ExecutionStatus>{ExecutionStatus::Success});
    EXPECT_EQ(run.reports,
              (QList<Report>{{QStringLiteral("op1"), objectA, UnifiedPackageIntegrityStatus::Correct},
                             {QStringLiteral("op2"), objectB, UnifiedPackageIntegrityStatus::Correct}}));
    EXPECT_EQ(server->Requests().size(), 0);
}

// A payload that a cache folder of the request holds whole is taken from there, never downloaded; a
// package whose operation needs none of its payloads is correct without any of them, wherever they are.
TEST_F(UnifiedPackageCollectorTest, CachedCopiesServeAndAPackageWithoutPayloadsNeedsNone)
{
    auto server = NewServer();
    const TestPayloadFile file{QStringLiteral("x.bin"), MakeContent(2000, 6)};
    Serve(*server, QStringLiteral("pkg.a"), {file});
    Serve(*server, QStringLiteral("pkg.b"), {file});
    const auto a = MakeManifest(QStringLiteral("pkg.a"), {file}, server.get());
    const auto b = MakeManifest(QStringLiteral("pkg.b"), {file}, server.get());
    Lay(QStringLiteral("cache/a/x.bin"), file.content);
    PackageCollectionRequest cached = Request(QStringLiteral("op1"), *a, QStringLiteral("a"));
    cached.cachedCopyDirectories = {Path(QStringLiteral("nowhere")), Path(QStringLiteral("cache/a"))};
    PackageCollectionRequest withoutPayloads = Request(QStringLiteral("op2"), *b, QStringLiteral("b"));
    withoutPayloads.withoutPayloads = true;

    UnifiedPackageCollector collector(&downloadManager);
    PackageRun run(collector);
    collector.Start({cached, withoutPayloads});
    ASSERT_TRUE(run.WaitFinished());
    ASSERT_TRUE(WaitUntil([&] { return run.reports.size() >= 2; }));
    EXPECT_TRUE(
        run.reports.contains(Report{QStringLiteral("op1"), objectA, UnifiedPackageIntegrityStatus::Correct}));
    EXPECT_TRUE(
        run.reports.contains(Report{QStringLiteral("op2"), objectB, UnifiedPackageIntegrityStatus::Correct}));
    EXPECT_EQ(Read(QStringLiteral("a/x.bin")), file.content);
    EXPECT_FALSE(Exists(QStringLiteral("b/x.bin")));
    EXPECT_EQ(server->Requests().size(), 0);
}

TEST_F(UnifiedPackageCollectorTest, ASharedFileIsCollectedOnceForBothPackages)
{
    auto server = NewServer();
    const TestPayloadFile shared{QStringLiteral("shared.bin"), MakeContent(7000, 11)};
    Serve(*server, QStringLiteral("pkg.a"), {shared});
    const auto a = MakeManifest(QStringLiteral("pkg.a"), {shared}, server.get());
    const auto b = MakeManifest(QStringLiteral("pkg.b"), {shared}, server.get());

    UnifiedPackageCollector collector(&downloadManager);
    PackageRun run(collector);
    collector.Start({Request(QStringLiteral("op1"), *a, QStringLiteral("common")),
                     Request(QStringLiteral("op2"), *b, QStringLiteral("common"))});
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.reports,
              (QList<Report>{{QStringLiteral("op1"), objectA, UnifiedPackageIntegrityStatus::Correct},
                             {QStringLiteral("op2"), objectB, UnifiedPackageIntegrityStatus::Correct}}));
    EXPECT_EQ(server->CountRequests("GET"), 1);
}

// With a separate source folder the manifest and its signature come from there; without a local copy the
// package fails even though the destination already holds both.
TEST_F(UnifiedPackageCollectorTest, ManifestFilesComeFromTheSourceFolder)
{
    const auto manifest = MakeManifest(QStringLiteral("pkg.a"), {}, nullptr);
    Lay(QStringLiteral("source/manifest.json"), "{}");
    Lay(QStringLiteral("source/manifest.json.sig"), "sig");
    Lay(QStringLiteral("other/manifest.json"), "{}");
    Lay(QStringLiteral("other/manifest.json.sig"), "sig");
    PackageCollectionRequest copied = Request(QStringLiteral("op1"), *manifest, QStringLiteral("dest"));
    copied.localSourceDirectory = Path(QStringLiteral("source"));
    PackageCollectionRequest missing = Request(QStringLiteral("op2"), *manifest, QStringLiteral("other"));
    missing.localSourceDirectory = Path(QStringLiteral("nowhere"));

    UnifiedPackageCollector collector(&downloadManager);
    PackageRun run(collector);
    collector.Start({copied, missing});
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_TRUE(
        run.reports.contains(Report(QStringLiteral("op1"), objectA, UnifiedPackageIntegrityStatus::Correct)));
    EXPECT_TRUE(run.reports.contains(
        Report(QStringLiteral("op2"), objectA, UnifiedPackageIntegrityStatus::Incorrect)));
    EXPECT_EQ(Read(QStringLiteral("dest/manifest.json.sig")), QByteArray("sig"));
}

TEST_F(UnifiedPackageCollectorTest, StopTwiceAndResumeWithoutInterruption)
{
    UnifiedPackageCollector collector(&downloadManager);
    PackageRun run(collector);
    collector.Resume();
    collector.Stop();
    collector.Stop();
    EXPECT_EQ(run.finished, (QList<ExecutionStatus>{ExecutionStatus::Cancel, ExecutionStatus::Cancel}));
    const QStringList messages = log.LeveledMessages();
    EXPECT_TRUE(messages.contains(
        QStringLiteral("WARNING : <UnifiedPackageCollector>: can not resume, collecting is not stopped")));
    EXPECT_TRUE(messages.contains(QStringLiteral(
        "WARNING : <UnifiedPackageCollector>: can not stop, collecting is already cancelled")));
}

// The server goes away in the middle of the downloads; another one takes its place, the collection is
// resumed and every file ends whole, each package reported once.
TEST_F(UnifiedPackageCollectorTest, ALostConnectionResumedFinishesEveryFileWhole)
{
    auto server = NewServer();
    QList<TestPayloadFile> files;
    for (int i = 0; i < 4; ++i) {
        files.append({QStringLiteral("part%1.bin").arg(i), MakeContent(3 * 1024 * 1024 + i, 20 + i)});
    }
    Serve(*server, QStringLiteral("pkg.a"), files);
    server->SetStallFromOffset(QStringLiteral("/pkg.a/part3.bin"), 0);
    const auto manifest = MakeManifest(QStringLiteral("pkg.a"), files, server.get());

    UnifiedPackageCollector collector(&downloadManager);
    PackageRun run(collector);
    collector.Start({Request(QStringLiteral("op1"), *manifest, QStringLiteral("pkg"))});
    ASSERT_TRUE(
        WaitUntil([&] { return server->CountRequests("GET", QStringLiteral("/pkg.a/part3.bin")) > 0; }));
    const QString oldBase = server->Url(QString());
    server.reset();
    ASSERT_TRUE(WaitUntil([&] { return run.connectionErrors > 0 || !run.failedUrls.isEmpty(); }));
    EXPECT_TRUE(run.finished.isEmpty());

    auto replacement = NewServer();
    Serve(*replacement, QStringLiteral("pkg.a"), files);
    Core::DownloadManager::UrlReplacement::Add(oldBase, replacement->Url(QString()));
    collector.Resume();
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.finished, QList<ExecutionStatus>{ExecutionStatus::Success});
    EXPECT_EQ(run.reports,
              QList<Report>{Report(QStringLiteral("op1"), objectA, UnifiedPackageIntegrityStatus::Correct)});
    for (const TestPayloadFile& file : files) {
        EXPECT_EQ(Read(QStringLiteral("pkg/") + file.name), file.content) << file.name.toStdString();
    }
}

} // namespace
