/*
 * Runs the download manager against a loopback HTTP server that can delay, stall, hold back or
 * refuse its answers, and checks both what was requested and what reached the disk. A test
 * registers content with the server, starts a list with GetFilesAsync and follows it through
 * ListRun, which gathers the progress reports, the result of each job and the finish of the list.
 * Cancelling and resuming are done by emitting signals on the returned handle, and a list can
 * finish again after a resume. Server faults have to be set before the list starts, and the
 * records cleared before a resume, so that later counts cover the resumed part alone.
 */
#include "core/download/DownloadManager.h"
#include "tests/core/download/DownloadFixture.h"
#include "tests/support/EventWait.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestContent.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <QTcpServer>
#include <QThread>

using namespace BramoInstaller::Core::DownloadManager;
using namespace BramoInstaller::TestSupport;

namespace {

using Manager = BramoInstaller::Core::DownloadManager::DownloadManager;
constexpr qint64 MiB = 1024 * 1024;

class DownloadControllerTest : public DownloadFixture
{
protected:
    // Publishes the content under the given name and returns the job that fetches it into the out
    // directory. The job carries no size here; a test that needs one sets it afterwards.
    Job Serve(const QString& name, const QByteArray& content)
    {
        server.AddFile(QLatin1Char('/') + name, content);
        return Job{server.Url(QLatin1Char('/') + name), Path(QStringLiteral("out/") + name)};
    }

    // Declared before the manager so that it is destroyed after it, and the server is still there
    // while the manager shuts down.
    LoopbackHttpServer server;
    Manager manager;
};

TEST_F(DownloadControllerTest, AFileOneByteOverARangeComesInTwoRanges)
{
    // A range covers 8 MiB, which is 8388608 bytes, and its end is inclusive. One byte more gives
    // 0-8388607 and then 8388608-8388608, a range of a single byte; the exact size must not
    // produce an empty second range.
    const QByteArray content = MakeContent(8 * MiB + 1);
    const QByteArray exact = MakeContent(8 * MiB, 2);
    const Job job = Serve(QStringLiteral("big.bin"), content);
    const Job exactJob = Serve(QStringLiteral("exact.bin"), exact);
    const Job empty = Serve(QStringLiteral("empty.bin"), QByteArray());

    ListRun run(manager.GetFilesAsync({job, exactJob, empty}));
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.LastCode(), RC_OK);

    QStringList ranges = server.RangeHeaders(QStringLiteral("/big.bin"));
    // The ranges are fetched in parallel and may arrive in either order, so they are sorted before
    // the comparison.
    ranges.sort();
    EXPECT_EQ(ranges,
              QStringList({QStringLiteral("bytes=0-8388607"), QStringLiteral("bytes=8388608-8388608")}));
    EXPECT_EQ(server.RangeHeaders(QStringLiteral("/exact.bin")),
              QStringList({QStringLiteral("bytes=0-8388607")}));
    // There is no byte to ask for in an empty file, so no GET is sent, but the target file must
    // still be created.
    EXPECT_EQ(server.CountRequests("GET", QStringLiteral("/empty.bin")), 0);
    EXPECT_EQ(Sha256HexOfFile(job.path), Sha256Hex(content));
    EXPECT_EQ(Sha256HexOfFile(exactJob.path), Sha256Hex(exact));
    EXPECT_EQ(CountLogLines(QStringLiteral("Finished job [%1] status [RC_OK]").arg(job.url)), 1);
    EXPECT_TRUE(QFileInfo::exists(empty.path));
    EXPECT_EQ(QFileInfo(empty.path).size(), 0);
    EXPECT_EQ(run.jobs.size(), 3);
    for (const auto& reported : run.jobs) {
        EXPECT_EQ(reported.second.code, RC_OK);
    }
    // The last sample reports everything received of the announced total.
    ASSERT_FALSE(run.progress.isEmpty());
    // 8388609 + 8388608 = 16777217 bytes; the empty file adds nothing.
    const quint64 total = static_cast<quint64>(content.size() + exact.size());
    EXPECT_EQ(std::get<0>(run.progress.last()), total);
    EXPECT_EQ(std::get<1>(run.progress.last()), total);
    for (const RecordedRequest& request : server.Requests()) {
        // With a compressed answer, offsets and lengths would refer to the encoded bytes and the
        // ranges would not fit the file being assembled.
        EXPECT_EQ(request.headers.value("accept-encoding"), QByteArray("identity"));
    }
}

// The list's total is every file's from the first report on, before the first byte and before any size
// answer: a file the server has not sized yet, or refuses, counts with the size its job gives.
TEST_F(DownloadControllerTest, TheTotalCountsEveryFileFromTheFirstReport)
{
    // Delayed answers leave time for progress reports before the server has given a size.
    server.SetResponseDelay(30);
    const QByteArray content = MakeContent(3000);
    Job present = Serve(QStringLiteral("present.bin"), content);
    present.size = content.size();
    Job refused = Serve(QStringLiteral("refused.bin"), MakeContent(1200, 2));
    refused.size = 1200;
    server.SetFault(QStringLiteral("/refused.bin"), HttpFault::NotFoundOnHead);

    ListRun run(manager.GetFilesAsync({present, refused}));
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.LastCode(), RC_REQUESTED_CONTENT_ERROR);
    ASSERT_FALSE(run.progress.isEmpty());
    EXPECT_EQ(std::get<0>(run.progress.first()), 0U);
    QSet<quint64> totals;
    for (const auto& report : std::as_const(run.progress)) {
        totals.insert(std::get<1>(report));
    }
    // 3000 + 1200 = 4200. A set with one element means that no report showed another total,
    // neither before the sizes were known nor after the refusal.
    EXPECT_EQ(totals, QSet<quint64>{4200});
    // The refused file brings no bytes but stays in the total, so the list ends at 3000 of 4200.
    EXPECT_EQ(std::get<0>(run.progress.last()), 3000U);
}

TEST_F(DownloadControllerTest, AtMostThreeFilesAndSixRangesPerFileAreInFlight)
{
    server.SetResponseDelay(30);
    // Six full ranges and one of 5 bytes make seven, one more than may run at once, so the limit
    // per file is really put to use.
    const QByteArray large = MakeContent(6 * 8 * MiB + 5);
    QList<Job> jobs = {Serve(QStringLiteral("large.bin"), large)};
    QList<QByteArray> small;
    for (int i = 0; i < 5; ++i) {
        // Each small file has its own length, so content written to the wrong path would fail the
        // hash check.
        small.append(MakeContent(64 * 1024 + i, 10 + i));
        jobs.append(Serve(QStringLiteral("small%1.bin").arg(i), small.last()));
    }

    ListRun run(manager.GetFilesAsync(jobs));
    ASSERT_TRUE(run.WaitFinished());
    ASSERT_EQ(run.LastCode(), RC_OK);

    // Equality checks two things at once: the limit is not exceeded, and it is actually reached
    // with six files waiting.
    EXPECT_EQ(server.MaxConcurrentPaths(), 3);
    EXPECT_EQ(server.MaxConcurrentGets(QStringLiteral("/large.bin")), 6);
    EXPECT_EQ(server.RangeHeaders(QStringLiteral("/large.bin")).size(), 7);
    EXPECT_EQ(Sha256HexOfFile(jobs.first().path), Sha256Hex(large));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Sha256HexOfFile(jobs.at(i + 1).path), Sha256Hex(small.at(i)));
    }
}

TEST_F(DownloadControllerTest, ANotFoundSizeIsRetriedTwiceThenReported)
{
    const Job job = Serve(QStringLiteral("gone.bin"), "x");
    server.SetFault(QStringLiteral("/gone.bin"), HttpFault::NotFoundOnHead);

    ListRun run(manager.GetFilesAsync({job}));
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.LastCode(), RC_REQUESTED_CONTENT_ERROR);
    ASSERT_EQ(run.jobs.size(), 1);
    EXPECT_EQ(run.jobs.first().first, job);
    EXPECT_EQ(run.jobs.first().second.code, RC_REQUESTED_CONTENT_ERROR);

    // One connection check, then the size asked three times.
    EXPECT_EQ(server.CountRequests("HEAD"), 4);
    EXPECT_EQ(server.CountRequests("GET"), 0);
    // The first message gives the attempts left before the retry is taken and the timer message
    // those left after it, so the two rounds read 2 then 1, and 1 then 0.
    EXPECT_EQ(
        CountLogLines(QStringLiteral("DownloadManager: Download retry required. remaining attempts: 2")), 1);
    EXPECT_EQ(
        CountLogLines(QStringLiteral("DownloadManager: Download retry required. remaining attempts: 1")), 1);
    EXPECT_EQ(
        CountLogLines(QStringLiteral("DownloadManager: Start Retry download timer for 20 ms .Download retry "
                                     "remaining attempts: 1")),
        1);
    EXPECT_EQ(
        CountLogLines(QStringLiteral("DownloadManager: Start Retry download timer for 20 ms .Download retry "
                                     "remaining attempts: 0")),
        1);
    // Logged once for each of the two retries. The first size request does not come through this
    // path, which is why three requests give two lines.
    EXPECT_EQ(CountLogLines(QStringLiteral("Resume: file size unknown, request file size [%1]").arg(job.url)),
              2);
    // Stopping the list after the last failure does not report the job a second time.
    WaitUntil([] { return false; }, 100);
    // The condition in the wait above cannot become true, so it lasts its full time before the
    // count is checked again.
    EXPECT_EQ(run.jobs.size(), 1);
}

// One file that the server refuses is retried and given up on its own: the slow transfers of the others are
// neither cut nor asked for again, and the progress counts what they have brought so far.
TEST_F(DownloadControllerTest, ARefusedFileLeavesTheOtherTransfersRunning)
{
    const QByteArray first = MakeContent(702, 3);
    const QByteArray second = MakeContent(640, 4);
    const Job firstJob = Serve(QStringLiteral("hello.zip"), first);
    const Job secondJob = Serve(QStringLiteral("runtime.msi"), second);
    // This path is not registered with the server, and the job gives no size, so the file adds
    // nothing to the total expected below.
    const Job refused{server.Url(QStringLiteral("/missing.cab")), Path(QStringLiteral("out/missing.cab"))};
    server.HoldSecondHalves(QStringLiteral("/hello.zip"));
    server.HoldSecondHalves(QStringLiteral("/runtime.msi"));

    ListRun run(manager.GetFilesAsync({firstJob, refused, secondJob}));
    // Looks through the results gathered so far each time it is called. RC_ERROR here means that
    // the job has not been reported yet, and it differs from the codes the test waits for.
    const auto reported = [&run](const Job& job) {
        for (const auto& entry : run.jobs) {
            if (entry.first == job) {
                return entry.second.code;
            }
        }
        return RC_ERROR;
    };
    ASSERT_TRUE(WaitUntil([&] { return reported(refused) == RC_REQUESTED_CONTENT_ERROR; }));
    // 702 / 2 + 640 / 2 = 351 + 320 = 671 bytes are in, of 1342 in total, while the second halves
    // are held back.
    const quint64 halves = static_cast<quint64>(first.size() / 2 + second.size() / 2);
    ASSERT_TRUE(
        WaitUntil([&] { return !run.progress.isEmpty() && std::get<0>(run.progress.last()) == halves; }));
    EXPECT_EQ(std::get<1>(run.progress.last()), static_cast<quint64>(first.size() + second.size()));
    // Given up on, the refused file does not end the list while the others still come in.
    EXPECT_TRUE(run.finished.isEmpty());
    // The first try and two retries. The connection check goes to the first job, hello.zip, so it
    // does not add a fourth request here.
    EXPECT_EQ(server.CountRequests("HEAD", QStringLiteral("/missing.cab")), 3);

    server.ReleaseHeld(QStringLiteral("/hello.zip"));
    server.ReleaseHeld(QStringLiteral("/runtime.msi"));
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.LastCode(), RC_REQUESTED_CONTENT_ERROR);
    // The list ends with the status of the refused file, even though the transfers that finished
    // after it succeeded.
    EXPECT_EQ(run.finished.last().httpStatus, 404);
    EXPECT_EQ(reported(firstJob), RC_OK);
    EXPECT_EQ(reported(secondJob), RC_OK);
    EXPECT_EQ(run.jobs.size(), 3);
    // One range request for the whole file shows that the transfer was not cut and started again
    // when the other file was given up.
    EXPECT_EQ(server.RangeHeaders(QStringLiteral("/hello.zip")), QStringList{QStringLiteral("bytes=0-701")});
    EXPECT_EQ(server.RangeHeaders(QStringLiteral("/runtime.msi")),
              QStringList{QStringLiteral("bytes=0-639")});
    EXPECT_EQ(Sha256HexOfFile(firstJob.path), Sha256Hex(first));
    EXPECT_EQ(Sha256HexOfFile(secondJob.path), Sha256Hex(second));
    EXPECT_EQ(std::get<0>(run.progress.last()), static_cast<quint64>(first.size() + second.size()));

    // A resume asks again for the refused file alone.
    server.ClearRecords();
    Q_EMIT run.handle->resumeDownload();
    ASSERT_TRUE(run.WaitFinished(2));
    EXPECT_EQ(run.LastCode(), RC_REQUESTED_CONTENT_ERROR);
    // The resume starts with a full set of attempts again: one try and two retries.
    EXPECT_EQ(server.CountRequests("HEAD", QStringLiteral("/missing.cab")), 3);
    EXPECT_EQ(server.CountRequests("GET"), 0);
    // Together with the count above, this shows that the files already complete are not sized
    // again and that no new connection check is made.
    EXPECT_EQ(server.CountRequests("HEAD"), 3);
}

TEST_F(DownloadControllerTest, AnUnreachableFirstUrlStopsTheListBeforeAnyRequest)
{
    // Listening on port 0 lets the system pick a free port. Closing the probe leaves a port number
    // on which nothing listens, so the connection is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closed = probe.serverPort();
    probe.close();
    const Job unreachable{QStringLiteral("http://127.0.0.1:%1/a.bin").arg(closed),
                          Path(QStringLiteral("a.bin"))};
    const Job other = Serve(QStringLiteral("b.bin"), "content");

    // The job without a URL is passed over for the connection check, so the unreachable one is
    // tried first. The last job could be served, which makes the request count of 0 at the end
    // meaningful.
    ListRun run(manager.GetFilesAsync({Job{QString(), Path(QStringLiteral("skipped"))}, unreachable, other}));
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.LastCode(), RC_CONNECTION_SETUP_ERROR);
    // A failed connection check is reported for the list as a whole, not job by job.
    EXPECT_TRUE(run.jobs.isEmpty());
    EXPECT_EQ(CountLogLines(QStringLiteral("DownloadManager stop execution due to connection error")), 1);

    // A resume checks the connection again, and still sends nothing for the other jobs.
    Q_EMIT run.handle->resumeDownload();
    ASSERT_TRUE(run.WaitFinished(2));
    EXPECT_EQ(run.LastCode(), RC_CONNECTION_SETUP_ERROR);
    EXPECT_EQ(CountLogLines(QStringLiteral("Resume download after network setup error")), 1);
    EXPECT_EQ(server.Requests().size(), 0);
}

TEST_F(DownloadControllerTest, CancelThenResumeFetchesOnlyTheMissingRanges)
{
    // 5 * 8388608 - 3 = 41943037 bytes, so the file has five ranges and the last one ends at
    // 41943036 instead of on a full boundary.
    const QByteArray content = MakeContent(5 * 8 * MiB - 3);
    const Job job = Serve(QStringLiteral("five.bin"), content);
    const QByteArray side = MakeContent(1000, 7);
    const Job sideJob = Serve(QStringLiteral("side.bin"), side);
    // The stall begins at 25165824, the start of the fourth range: three ranges can complete and
    // two hang.
    server.SetStallFromOffset(QStringLiteral("/five.bin"), 3 * 8 * MiB);

    ListRun run(manager.GetFilesAsync({sideJob, job}));
    // Cancelling has to wait until three ranges are stored and the side file is reported. An
    // earlier cancel would leave more to fetch and break the exact ranges expected after the
    // resume.
    ASSERT_TRUE(WaitUntil([&] {
        return CountLogLines(QStringLiteral("to '%1' remaining chunks [2].").arg(job.path)) == 1 &&
               run.jobs.size() == 1;
    }));
    Q_EMIT run.handle->cancelDownload();
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.LastCode(), RC_CANCELED);
    // The stopped file reports after the list.
    ASSERT_TRUE(WaitUntil([&] { return run.jobs.size() == 2; }));
    EXPECT_EQ(run.jobs.last().first, job);
    EXPECT_EQ(run.jobs.last().second.code, RC_CANCELED);

    // An offset of -1 lifts the stall, so the remaining ranges can be served.
    server.SetStallFromOffset(QStringLiteral("/five.bin"), -1);
    server.ClearRecords();
    Q_EMIT run.handle->resumeDownload();
    ASSERT_TRUE(run.WaitFinished(2));
    EXPECT_EQ(run.LastCode(), RC_OK);

    QStringList ranges = server.RangeHeaders(QStringLiteral("/five.bin"));
    ranges.sort();
    EXPECT_EQ(ranges, QStringList({QStringLiteral("bytes=25165824-33554431"),
                                   QStringLiteral("bytes=33554432-41943036")}));
    EXPECT_EQ(server.CountRequests("GET", QStringLiteral("/side.bin")), 0);
    // The size learned before the cancel is kept, so the resume goes straight to the missing
    // ranges.
    EXPECT_EQ(server.CountRequests("HEAD"), 0);
    EXPECT_EQ(Sha256HexOfFile(job.path), Sha256Hex(content));
    EXPECT_EQ(Sha256HexOfFile(sideJob.path), Sha256Hex(side));
}

TEST_F(DownloadControllerTest, AResumedListStillRunsAtMostThreeFiles)
{
    server.SetResponseDelay(40);
    QList<Job> jobs;
    QList<QByteArray> contents;
    for (int i = 0; i < 5; ++i) {
        contents.append(MakeContent(MiB + i, 20 + i));
        jobs.append(Serve(QStringLiteral("f%1.bin").arg(i), contents.last()));
        // A stall from offset 0 keeps the started files from finishing, so no slot becomes free
        // for a fourth. Each file is just over 1 MiB and needs a single range, which lets the
        // number of GET requests stand for the number of files.
        server.SetStallFromOffset(QStringLiteral("/f%1.bin").arg(i), 0);
    }
    ListRun run(manager.GetFilesAsync(jobs));
    ASSERT_TRUE(WaitUntil([&] { return server.CountRequests("GET") >= 3; }));
    WaitUntil([] { return false; }, 100);
    // Checked after an extra wait, because the condition above is already met by the third request
    // and a fourth might follow a little later.
    EXPECT_EQ(server.CountRequests("GET"), 3);
    EXPECT_EQ(server.MaxConcurrentPaths(), 3);
    Q_EMIT run.handle->cancelDownload();
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.LastCode(), RC_CANCELED);
    // The two files that had not started are reported as well, so all five jobs get a result after
    // the cancel.
    ASSERT_TRUE(WaitUntil([&] { return run.jobs.size() == 5; }));

    for (int i = 0; i < 5; ++i) {
        server.SetStallFromOffset(QStringLiteral("/f%1.bin").arg(i), -1);
    }
    server.ClearRecords();
    Q_EMIT run.handle->resumeDownload();
    ASSERT_TRUE(run.WaitFinished(2));
    EXPECT_EQ(run.LastCode(), RC_OK);
    EXPECT_EQ(server.MaxConcurrentPaths(), 3);
    // One request per file: the three interrupted ones and the two that were still waiting.
    EXPECT_EQ(server.CountRequests("GET"), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Sha256HexOfFile(jobs.at(i).path), Sha256Hex(contents.at(i)));
    }
}

TEST_F(DownloadControllerTest, AnEmptyListFinishesAtOnce)
{
    ListRun run(manager.GetFilesAsync({}));
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.LastCode(), RC_OK);
    EXPECT_EQ(
        CountLogLines(QStringLiteral("DownloadManager no url to check connection. Incorrect user input")), 1);
    // An empty list counts as success in the direct call as well, although the missing URL is
    // logged.
    EXPECT_EQ(manager.GetFiles({}).code, RC_OK);
}

// A list cancelled and let go of while it still waits for its connection check ends without touching
// the controller, network managers or replies that its end freed.
TEST_F(DownloadControllerTest, ACancelDuringTheConnectionCheckEndsTheListCleanly)
{
    // The answer takes much longer than the 200 ms pause before the cancel, so the cancel falls
    // while the check is still pending.
    server.SetResponseDelay(1500);
    const Job job = Serve(QStringLiteral("slow.bin"), MakeContent(1024));
    ReplyJobsDownload* handle = manager.GetFilesAsync({job});
    QList<ResponseCode> codes;
    // The handle is connected directly, without ListRun, because this test gives it up itself.
    // deleteLater is used since the slot runs inside the handle's own signal, where an immediate
    // delete would destroy the sender.
    QObject::connect(handle, &ReplyJobsDownload::finished, handle,
                     [&codes, handle](const NetResponse& response) {
                         codes.append(response.code);
                         handle->deleteLater();
                     });
    QThread::msleep(200);
    Q_EMIT handle->cancelDownload();
    // From here on just the collected codes are used, as the handle may already be deleted.
    ASSERT_TRUE(WaitUntil([&codes] { return !codes.isEmpty(); }));
    EXPECT_EQ(codes.first(), RC_CANCELED);
    // Long enough for the check's answer to arrive after the list is gone.
    QThread::msleep(2000);
    // Delivers what was queued for this thread during the sleep, so a late event for a freed
    // object would show up inside the test.
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFileInfo::exists(job.path));
}

} // namespace
