#include "installer/operations/PayloadCollector.h"

#include "core/download/DownloadTimings.h"
#include "core/log/Log.h"
#include "core/statistics/StatisticsFields.h"
#include "tests/installer/collect/CollectFixture.h"
#include "tests/support/EventWait.h"
#include "tests/support/TestContent.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QPair>

#include <sys/stat.h>

#include <algorithm>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using namespace BramoInstaller::TestSupport;

namespace {

/// What one collector reported, in order.
struct CollectorRun
{
    explicit CollectorRun(PayloadCollector& collector)
    {
        QObject::connect(&collector, &PayloadCollector::ChecksumVerified, &collector,
                         [this](const QString& path, bool ok) {
                             results.append({path, ok});
                         });
        QObject::connect(&collector, &PayloadCollector::Done, &collector,
                         [this](ExecutionStatus status) { done.append(status); });
        QObject::connect(&collector, &PayloadCollector::DownloadSuppressed, &collector,
                         [this](ExecutionStatus status) { suppressed.append(status); });
        QObject::connect(&collector, &PayloadCollector::PayloadDownloadFailed, &collector,
                         [this](const QString& url, int httpStatus) {
                             failedUrls.append(url);
                             httpStatuses.append(httpStatus);
                         });
        QObject::connect(&collector, &PayloadCollector::ConnectionError, &collector,
                         [this] { ++connectionErrors; });
    }
    bool WaitResults(int count)
    {
        return WaitUntil([&] { return results.size() >= count; });
    }

    QList<QPair<QString, bool>> results;
    QList<ExecutionStatus> done;
    QList<ExecutionStatus> suppressed;
    QStringList failedUrls;
    QList<int> httpStatuses;
    int connectionErrors = 0;
};

QString Sha256(const QByteArray& content)
{
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
}

QString Field(const QString& name)
{
    return Core::Stat::FieldsSnapshot().value(name);
}

class PayloadCollectorTest : public CollectFixture
{
protected:
    PayloadData Payload(const QString& relative, const QByteArray& content,
                        const QString& url = QString()) const
    {
        PayloadData payload;
        payload.url = url;
        payload.destination = Path(relative);
        payload.checksum = Sha256(content);
        payload.algorithm = Core::ChecksumAlgorithm::sha256;
        return payload;
    }
};

TEST_F(PayloadCollectorTest, AnEmptyListIsDoneAtOnceAndStaysOffline)
{
    PayloadCollector collector(&downloadManager);
    CollectorRun run(collector);
    collector.Start({});
    EXPECT_EQ(run.done, QList<ExecutionStatus>{ExecutionStatus::Success});
    EXPECT_TRUE(log.LeveledMessages().contains(
        QStringLiteral("WARNING : <PayloadCollector>: No payloads to collect. Done.")));
    EXPECT_EQ(Field(QStringLiteral("OnlineFlag")), QStringLiteral("offline"));
    EXPECT_EQ(Field(QStringLiteral("networkMode")), QStringLiteral("offline"));
}

// Files that can only come from disk and are not there fail without any request.
TEST_F(PayloadCollectorTest, AFileWithoutUrlOrSourceFailsWithoutARequest)
{
    auto server = NewServer();
    PayloadCollector collector(&downloadManager);
    CollectorRun run(collector);
    collector.Start({Payload(QStringLiteral("missing.bin"), "abc")});
    ASSERT_TRUE(run.WaitResults(1));
    EXPECT_EQ(run.results.first(), qMakePair(Path(QStringLiteral("missing.bin")), false));
    EXPECT_TRUE(Core::Log::GetUserInterfaceErrors().contains(
        QStringLiteral("Integrity check failed.\nChecksum of file %1 is not correct.")
            .arg(Path(QStringLiteral("missing.bin")))));
    EXPECT_EQ(server->Requests().size(), 0);
    EXPECT_EQ(run.done, QList<ExecutionStatus>{ExecutionStatus::Success});
}

// A file on disk is never taken on its word: without a checksum to compare it is fetched again, and the
// fresh download is then accepted as it is.
TEST_F(PayloadCollectorTest, APresentFileWithoutChecksumIsDownloadedAgain)
{
    auto server = NewServer();
    const QByteArray content = MakeContent(5000, 3);
    server->AddFile(QStringLiteral("/nosum.bin"), content);
    Lay(QStringLiteral("nosum.bin"), "stale");
    PayloadData payload =
        Payload(QStringLiteral("nosum.bin"), content, server->Url(QStringLiteral("/nosum.bin")));
    payload.checksum.clear();

    PayloadCollector collector(&downloadManager);
    CollectorRun run(collector);
    collector.Start({payload});
    ASSERT_TRUE(run.WaitResults(1));
    EXPECT_EQ(run.results.first(), qMakePair(payload.destination, true));
    EXPECT_EQ(Read(QStringLiteral("nosum.bin")), content);
    EXPECT_EQ(server->CountRequests("GET", QStringLiteral("/nosum.bin")), 1);
    EXPECT_EQ(Field(QStringLiteral("OnlineFlag")), QStringLiteral("online"));
}

// A verified local source replaces a wrong destination; a local source that fails its digest does not.
TEST_F(PayloadCollectorTest, AMatchingLocalSourceReplacesAWrongDestination)
{
    const QByteArray good = MakeContent(3000, 4);
    Lay(QStringLiteral("dest/a.bin"), "wrong");
    Lay(QStringLiteral("source/a.bin"), good);
    Lay(QStringLiteral("dest/b.bin"), "wrong");
    Lay(QStringLiteral("source/b.bin"), "also wrong");
    PayloadData a = Payload(QStringLiteral("dest/a.bin"), good);
    a.localSource = Path(QStringLiteral("source/a.bin"));
    PayloadData b = Payload(QStringLiteral("dest/b.bin"), good);
    b.localSource = Path(QStringLiteral("source/b.bin"));

    PayloadCollector collector(&downloadManager);
    CollectorRun run(collector);
    collector.Start({a, b});
    ASSERT_TRUE(run.WaitResults(2));
    EXPECT_EQ(run.results, (QList<QPair<QString, bool>>{{a.destination, true}, {b.destination, false}}));
    EXPECT_EQ(Read(QStringLiteral("dest/a.bin")), good);
    EXPECT_EQ(Read(QStringLiteral("dest/b.bin")), QByteArray("wrong"));
}

// The caches of the machine are tried in order once the destination and the local source are wrong: the
// first copy that matches is taken and nothing is downloaded; a file no copy holds whole is fetched. Once a
// file is verified, the copies the run mends are whole too, however the file was had.
TEST_F(PayloadCollectorTest, ACachedCopyThatMatchesIsTakenAndTheCopiesToMendAreReplaced)
{
    auto server = NewServer();
    const QByteArray good = MakeContent(3000, 5);
    server->AddFile(QStringLiteral("/b.bin"), good);
    Lay(QStringLiteral("dest/a.bin"), "wrong");
    Lay(QStringLiteral("first/a.bin"), "also wrong");
    Lay(QStringLiteral("second/a.bin"), good);
    Lay(QStringLiteral("mended/a.bin"), "spoilt");
    Lay(QStringLiteral("first/b.bin"), "wrong");
    Lay(QStringLiteral("mended/b.bin"), "spoilt");
    PayloadData a = Payload(QStringLiteral("dest/a.bin"), good, server->Url(QStringLiteral("/a.bin")));
    a.cachedCopies = {Path(QStringLiteral("first/a.bin")), Path(QStringLiteral("second/a.bin"))};
    a.copiesToMend = {Path(QStringLiteral("mended/a.bin"))};
    PayloadData b = Payload(QStringLiteral("dest/b.bin"), good, server->Url(QStringLiteral("/b.bin")));
    b.cachedCopies = {Path(QStringLiteral("first/b.bin"))};
    b.copiesToMend = {Path(QStringLiteral("mended/b.bin"))};

    PayloadCollector collector(&downloadManager);
    CollectorRun run(collector);
    collector.Start({a, b});
    ASSERT_TRUE(run.WaitResults(2));
    EXPECT_TRUE(run.results.contains(qMakePair(a.destination, true)));
    EXPECT_TRUE(run.results.contains(qMakePair(b.destination, true)));
    for (const char* file : {"dest/a.bin", "mended/a.bin", "dest/b.bin", "mended/b.bin"}) {
        EXPECT_EQ(Read(QString::fromLatin1(file)), good) << file;
    }
    EXPECT_EQ(Read(QStringLiteral("first/a.bin")), QByteArray("also wrong"));
    EXPECT_EQ(server->CountRequests("GET", QStringLiteral("/a.bin")), 0);
    EXPECT_EQ(server->CountRequests("GET", QStringLiteral("/b.bin")), 1);
}

struct DownloadedCase
{
    const char* name;
    qint64 size;
    qint64 tamperedAt; // the served body differs from the listed digest at this offset; -1 when it does not
    HttpFault fault;
};

void PrintTo(const DownloadedCase& item, std::ostream* out)
{
    *out << item.name;
}

class PayloadCollectorDownloadTest : public PayloadCollectorTest,
                                     public ::testing::WithParamInterface<DownloadedCase>
{
protected:
    int CountDigestLines(const QString& path) const
    {
        return CountMessages(QStringLiteral("<VerifyFileChecksum>: '%1' checksum is").arg(path));
    }
};

// A download is hashed once, while its ranges are written over HTTPS, and judged by that digest: the right
// body is accepted without reading the file again, a tampered one is refused and removed as before.
TEST_P(PayloadCollectorDownloadTest, IsHashedOnceWhileWrittenAndJudgedByThatDigest)
{
    const DownloadedCase& item = GetParam();
    auto server = NewServer();
    const QByteArray content = MakeContent(item.size, 11);
    QByteArray served = content;
    if (item.tamperedAt >= 0) {
        served[item.tamperedAt] = static_cast<char>(served.at(item.tamperedAt) ^ 0x5a);
    }
    server->AddFile(QStringLiteral("/p.bin"), served);
    if (item.fault != HttpFault::None) {
        server->SetFault(QStringLiteral("/p.bin"), item.fault);
    }
    const PayloadData payload =
        Payload(QStringLiteral("p.bin"), content, server->Url(QStringLiteral("/p.bin")));

    PayloadCollector collector(&downloadManager);
    CollectorRun run(collector);
    collector.Start({payload});
    ASSERT_TRUE(run.WaitResults(1));
    const bool good = item.tamperedAt < 0;
    EXPECT_EQ(run.results.first(), qMakePair(payload.destination, good));
    EXPECT_EQ(CountMessages(QStringLiteral("<ChecksumWorker>: '%1' was hashed while it was downloaded.")
                                .arg(payload.destination)),
              1);
    EXPECT_EQ(CountDigestLines(payload.destination), 1);
    if (good) {
        EXPECT_EQ(Read(QStringLiteral("p.bin")), content);
    } else {
        EXPECT_FALSE(QFile::exists(payload.destination));
        EXPECT_TRUE(Core::Log::GetUserInterfaceErrors().contains(
            QStringLiteral("Integrity check failed.\nChecksum of file %1 is not correct.")
                .arg(payload.destination)));
    }
    EXPECT_EQ(run.done, QList<ExecutionStatus>{ExecutionStatus::Success});
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, PayloadCollectorDownloadTest,
    ::testing::Values(DownloadedCase{"Small", 5000, -1, HttpFault::None},
                      DownloadedCase{"SmallTampered", 5000, 4999, HttpFault::None},
                      DownloadedCase{"ThreeRanges", 2 * 8 * 1024 * 1024 + 333, -1, HttpFault::None},
                      DownloadedCase{"ThreeRangesTamperedInTheSecond", 2 * 8 * 1024 * 1024 + 333,
                                     8 * 1024 * 1024 + 77, HttpFault::None},
                      DownloadedCase{"RangesIgnored", 9 * 1024 * 1024, -1, HttpFault::IgnoreRange},
                      DownloadedCase{"RangesIgnoredTampered", 9 * 1024 * 1024, 12, HttpFault::IgnoreRange}),
    [](const ::testing::TestParamInfo<DownloadedCase>& info) { return std::string(info.param.name); });

TEST_F(PayloadCollectorTest, TwoFailedDownloadsAreReportedOnceUntilResume)
{
    auto server = NewServer();
    PayloadCollector collector(&downloadManager);
    CollectorRun run(collector);
    collector.Start({Payload(QStringLiteral("one.bin"), "1", server->Url(QStringLiteral("/one.bin"))),
                     Payload(QStringLiteral("two.bin"), "2", server->Url(QStringLiteral("/two.bin")))});
    ASSERT_TRUE(
        WaitUntil([&] { return CountMessages(QStringLiteral("No need to verify the checksum")) >= 2; }));
    EXPECT_EQ(run.failedUrls.size(), 1);
    EXPECT_TRUE(run.results.isEmpty());

    // Resume forgets the reported failure: the next one is reported again.
    collector.Resume();
    ASSERT_TRUE(WaitUntil([&] { return run.failedUrls.size() >= 2; }));
    collector.Stop();
    EXPECT_EQ(run.done.last(), ExecutionStatus::Cancel);
}

// The retry question says why the file failed: what the server answered.
TEST_F(PayloadCollectorTest, AFileTheServerRefusesIsReportedWithTheServersStatus)
{
    auto server = NewServer();
    PayloadCollector collector(&downloadManager);
    CollectorRun run(collector);
    collector.Start({Payload(QStringLiteral("gone.bin"), "1", server->Url(QStringLiteral("/gone.bin")))});
    ASSERT_TRUE(WaitUntil([&] { return !run.failedUrls.isEmpty(); }));
    EXPECT_EQ(run.failedUrls, QStringList{server->Url(QStringLiteral("/gone.bin"))});
    EXPECT_EQ(run.httpStatuses, QList<int>{404});
    collector.Stop();
}

// A refused payload waits for the user's answer while the slow downloads of the others go on: they are
// asked for once, across the retries and the user's retry too, and the progress counts what has come in.
TEST_F(PayloadCollectorTest, ARefusedPayloadLeavesTheOtherDownloadsRunning)
{
    auto server = NewServer();
    const QByteArray hello = MakeContent(702, 21);
    const QByteArray runtime = MakeContent(640, 22);
    server->AddFile(QStringLiteral("/hello.zip"), hello);
    server->AddFile(QStringLiteral("/runtime.msi"), runtime);
    server->HoldSecondHalves(QStringLiteral("/hello.zip"));
    server->HoldSecondHalves(QStringLiteral("/runtime.msi"));
    PayloadCollector collector(&downloadManager);
    CollectorRun run(collector);
    QList<quint64> received;
    QObject::connect(&collector, &PayloadCollector::DownloadProgress, &collector,
                     [&received](quint64 current, quint64, quint64) { received.append(current); });
    collector.Start(
        {Payload(QStringLiteral("hello.zip"), hello, server->Url(QStringLiteral("/hello.zip"))),
         Payload(QStringLiteral("gone.cab"), "gone", server->Url(QStringLiteral("/gone.cab"))),
         Payload(QStringLiteral("runtime.msi"), runtime, server->Url(QStringLiteral("/runtime.msi")))});

    ASSERT_TRUE(WaitUntil([&] { return !run.failedUrls.isEmpty(); }));
    EXPECT_EQ(run.failedUrls, QStringList{server->Url(QStringLiteral("/gone.cab"))});
    const auto halves = static_cast<quint64>(hello.size() / 2 + runtime.size() / 2);
    ASSERT_TRUE(WaitUntil([&] { return !received.isEmpty() && received.last() == halves; }));

    server->ReleaseHeld(QStringLiteral("/hello.zip"));
    server->ReleaseHeld(QStringLiteral("/runtime.msi"));
    ASSERT_TRUE(run.WaitResults(2));
    QList<QPair<QString, bool>> results = run.results;
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (QList<QPair<QString, bool>>{{Path(QStringLiteral("hello.zip")), true},
                                                    {Path(QStringLiteral("runtime.msi")), true}}));
    EXPECT_EQ(received.last(), static_cast<quint64>(hello.size() + runtime.size()));

    // The user's retry asks for the refused file again, and for nothing else.
    collector.Resume();
    ASSERT_TRUE(WaitUntil([&] { return run.failedUrls.size() == 2; }));
    EXPECT_EQ(server->RangeHeaders(QStringLiteral("/hello.zip")), QStringList{QStringLiteral("bytes=0-701")});
    EXPECT_EQ(server->RangeHeaders(QStringLiteral("/runtime.msi")),
              QStringList{QStringLiteral("bytes=0-639")});
    EXPECT_EQ(server->CountRequests("HEAD", QStringLiteral("/gone.cab")), 6);
    EXPECT_EQ(Read(QStringLiteral("hello.zip")), hello);
    EXPECT_EQ(Read(QStringLiteral("runtime.msi")), runtime);
    collector.Stop();
    EXPECT_EQ(run.done.last(), ExecutionStatus::Cancel);
}

// The file and the list it ends fail with the connection together: one failure, answered once, so the run
// does not both retry the file and give up on the connection.
TEST_F(PayloadCollectorTest, AFileLostWithTheConnectionIsReportedOnceAsTheConnectionError)
{
    auto server = NewServer();
    const QByteArray content = MakeContent(256 * 1024, 7);
    server->AddFile(QStringLiteral("/cut.bin"), content);
    server->SetFault(QStringLiteral("/cut.bin"), HttpFault::CloseEarly);
    PayloadCollector collector(&downloadManager);
    CollectorRun run(collector);
    collector.Start({Payload(QStringLiteral("cut.bin"), content, server->Url(QStringLiteral("/cut.bin")))});
    // The file's own report comes before the end of its list.
    ASSERT_TRUE(WaitUntil([&] { return run.connectionErrors > 0 || !run.failedUrls.isEmpty(); }));
    ASSERT_TRUE(WaitUntil([&] { return run.connectionErrors > 0; }));
    EXPECT_EQ(run.connectionErrors, 1);
    EXPECT_TRUE(run.failedUrls.isEmpty());
    EXPECT_TRUE(run.results.isEmpty());
    collector.Stop();
}

TEST_F(PayloadCollectorTest, SuppressedInternetCancelsWhenADownloadIsNeeded)
{
    qputenv("BRAMO_SUPPRESS_INTERNET_CONNECTION", "true");
    auto server = NewServer();
    PayloadCollector collector(&downloadManager);
    CollectorRun run(collector);
    collector.Start({Payload(QStringLiteral("one.bin"), "1", server->Url(QStringLiteral("/one.bin")))});
    EXPECT_EQ(run.suppressed, QList<ExecutionStatus>{ExecutionStatus::Cancel});
    EXPECT_EQ(Field(QStringLiteral("OnlineFlag")), QStringLiteral("online"));
    EXPECT_TRUE(Core::Log::GetUserInterfaceErrors().contains(
        QStringLiteral("Because environment variable BRAMO_SUPPRESS_INTERNET_CONNECTION is set to true, file "
                       "download was cancelled")));
    EXPECT_EQ(server->Requests().size(), 0);
}

// The checksum thread is held up on a file on disk (a FIFO that nobody writes yet); the missing file is
// downloaded meanwhile, and its check follows once the held-up one is done.
TEST_F(PayloadCollectorTest, DownloadsRunWhileFilesOnDiskAreStillBeingChecked)
{
    auto server = NewServer();
    const QByteArray missing = MakeContent(20000, 5);
    server->AddFile(QStringLiteral("/missing.bin"), missing);
    const QString fifo = Path(QStringLiteral("slow.bin"));
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QByteArray slowContent("content that arrives late");

    PayloadCollector collector(&downloadManager);
    CollectorRun run(collector);
    collector.Start(
        {Payload(QStringLiteral("slow.bin"), slowContent),
         Payload(QStringLiteral("missing.bin"), missing, server->Url(QStringLiteral("/missing.bin")))});
    ASSERT_TRUE(WaitUntil([&] {
        return CountMessages(QStringLiteral("<PayloadCollector>: Download of '%1' to '%2' is done.")
                                 .arg(server->Url(QStringLiteral("/missing.bin")),
                                      Path(QStringLiteral("missing.bin")))) == 1;
    }));
    EXPECT_TRUE(run.results.isEmpty());
    EXPECT_EQ(CountMessages(QStringLiteral("All existing files are verified.")), 0);

    QFile writer(fifo);
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    writer.write(slowContent);
    writer.close();
    ASSERT_TRUE(run.WaitResults(2));
    EXPECT_EQ(run.results,
              (QList<QPair<QString, bool>>{{fifo, true}, {Path(QStringLiteral("missing.bin")), true}}));
    EXPECT_EQ(Read(QStringLiteral("missing.bin")), missing);
    EXPECT_EQ(run.done, QList<ExecutionStatus>{ExecutionStatus::Success});
}

// A file found wrong on disk is downloaded in a list of its own while the missing file still comes in. The
// reports count both lists as one download: the amount never goes back, and the last report has every byte
// of both in.
TEST_F(PayloadCollectorTest, TheReportsCountEveryDownloadOfTheCollectionAsOne)
{
    auto server = NewServer();
    const QByteArray missing = MakeContent(20000, 5);
    const QByteArray stale = MakeContent(7000, 6);
    server->AddFile(QStringLiteral("/missing.bin"), missing);
    server->AddFile(QStringLiteral("/stale.bin"), stale);
    server->HoldResponses(QStringLiteral("/missing.bin"));
    Lay(QStringLiteral("stale.bin"), "wrong");

    PayloadCollector collector(&downloadManager);
    CollectorRun run(collector);
    QList<QPair<quint64, quint64>> reports; // current, total
    QObject::connect(&collector, &PayloadCollector::DownloadProgress, &collector,
                     [&](quint64 current, quint64 total, quint64) {
                         reports.append({current, total});
                     });
    collector.Start(
        {Payload(QStringLiteral("missing.bin"), missing, server->Url(QStringLiteral("/missing.bin"))),
         Payload(QStringLiteral("stale.bin"), stale, server->Url(QStringLiteral("/stale.bin")))});
    ASSERT_TRUE(run.WaitResults(1));
    ASSERT_TRUE(WaitUntil([&] {
        return std::any_of(reports.cbegin(), reports.cend(), [&](const QPair<quint64, quint64>& report) {
            return report.first >= static_cast<quint64>(stale.size());
        });
    }));
    server->ReleaseHeld(QStringLiteral("/missing.bin"));
    ASSERT_TRUE(run.WaitResults(2));

    const auto all = static_cast<quint64>(missing.size() + stale.size());
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last(), qMakePair(all, all));
    for (qsizetype i = 1; i < reports.size(); ++i) {
        EXPECT_GE(reports.at(i).first, reports.at(i - 1).first) << "report " << i;
    }
    EXPECT_EQ(run.results.size(), 2);
}

// The amount counts a file's bytes when they are in, not at the next sample, and before the file's result:
// a page that follows the reports shows the whole amount before it says that every file is checked. The
// samples here come too seldom to show anything.
TEST_F(PayloadCollectorTest, TheAmountCountsEachFileBeforeItsResult)
{
    Core::DownloadManager::DownloadTimings::SetProgressInterval(PatientWaitMs * 10);
    auto server = NewServer();
    server->SetResponseDelay(300);
    const QList<QByteArray> contents{MakeContent(9000, 7), MakeContent(4000, 8)};
    QList<PayloadData> payloads;
    for (qsizetype i = 0; i < contents.size(); ++i) {
        const QString name = QStringLiteral("file%1.bin").arg(i);
        server->AddFile('/' + name, contents.at(i));
        payloads << Payload(name, contents.at(i), server->Url('/' + name));
    }

    PayloadCollector collector(&downloadManager);
    CollectorRun run(collector);
    quint64 reported = 0;
    quint64 reportedTotal = 0;
    quint64 checked = 0;
    QStringList events;
    QObject::connect(&collector, &PayloadCollector::DownloadProgress, &collector,
                     [&](quint64 current, quint64 total, quint64) {
                         reported = current;
                         reportedTotal = total;
                         events << QStringLiteral("%1 of %2").arg(current).arg(total);
                     });
    QObject::connect(&collector, &PayloadCollector::ChecksumVerified, &collector,
                     [&](const QString& path, bool) {
                         checked += static_cast<quint64>(QFileInfo(path).size());
                         events << QFileInfo(path).fileName();
                         EXPECT_GE(reported, checked) << events.join(QLatin1Char(',')).toStdString();
                     });
    collector.Start(payloads);
    ASSERT_TRUE(run.WaitResults(2));
    const auto all = static_cast<quint64>(contents.at(0).size() + contents.at(1).size());
    EXPECT_EQ(reported, all) << events.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(reportedTotal, all) << events.join(QLatin1Char(',')).toStdString();
}

} // namespace
