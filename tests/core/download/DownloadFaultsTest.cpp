#include "core/download/DownloadManager.h"
#include "tests/core/download/DownloadFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestContent.h"

#include <QFileInfo>

using namespace BramoInstaller::Core::DownloadManager;
using namespace BramoInstaller::TestSupport;

namespace {

using Manager = BramoInstaller::Core::DownloadManager::DownloadManager;
constexpr qint64 MiB = 1024 * 1024;

struct FaultCase
{
    const char* name;
    HttpFault fault;
    int times;     // requests the fault hits; -1 for all
    bool succeeds; // the list ends with RC_OK (and then the file must be right)
    ResponseCode code;
};

void PrintTo(const FaultCase& item, std::ostream* out)
{
    *out << item.name;
}

class DownloadFaultsTest : public DownloadFixture, public ::testing::WithParamInterface<FaultCase>
{
};

// Every misbehaving server ends in a failure or in the right file, never in a wrong file reported as done.
TEST_P(DownloadFaultsTest, EndsInFailureOrTheRightFile)
{
    const FaultCase& item = GetParam();
    // Only the stall needs the range time-out; for the other faults any short one would race the fault
    // itself on a loaded machine and end with a time-out instead of the fault's own code.
    DownloadTimings::SetRangeTimeout(item.fault == HttpFault::Stall ? 300 : PatientWaitMs);
    LoopbackHttpServer server;
    const QByteArray content = MakeContent(8 * MiB + 4096);
    server.AddFile(QStringLiteral("/f.bin"), content);
    server.SetFault(QStringLiteral("/f.bin"), item.fault, item.times);
    const Job job{server.Url(QStringLiteral("/f.bin")), Path(QStringLiteral("f.bin"))};
    Manager manager;

    ListRun run(manager.GetFilesAsync({job}));
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.LastCode(), item.code);
    ASSERT_EQ(run.jobs.size(), 1);
    EXPECT_EQ(run.jobs.first().second.code, item.code);
    if (item.succeeds) {
        EXPECT_EQ(Sha256HexOfFile(job.path), Sha256Hex(content));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DownloadFaultsTest,
    ::testing::Values(
        FaultCase{"NotFoundOnHead", HttpFault::NotFoundOnHead, -1, false, RC_REQUESTED_CONTENT_ERROR},
        FaultCase{"NotFoundOnHeadOnce", HttpFault::NotFoundOnHead, 2, true, RC_OK},
        FaultCase{"IgnoreRange", HttpFault::IgnoreRange, -1, true, RC_OK},
        FaultCase{"NoContentLength", HttpFault::NoContentLength, -1, true, RC_OK},
        FaultCase{"CloseEarly", HttpFault::CloseEarly, -1, false, RC_CONNECTION_SETUP_ERROR},
        FaultCase{"CloseEarlyOnce", HttpFault::CloseEarly, 1, true, RC_OK},
        FaultCase{"Stall", HttpFault::Stall, -1, false, RC_CONNECTION_SETUP_ERROR},
        FaultCase{"RangeNotSatisfiable", HttpFault::RangeNotSatisfiable, -1, false,
                  RC_REQUESTED_CONTENT_ERROR},
        FaultCase{"TooManyRequests", HttpFault::TooManyRequests, -1, false, RC_REQUESTED_CONTENT_ERROR},
        FaultCase{"TooManyRequestsOnce", HttpFault::TooManyRequests, 1, true, RC_OK},
        FaultCase{"WrongContentRange", HttpFault::WrongContentRange, -1, false, RC_REQUESTED_CONTENT_ERROR},
        FaultCase{"ResetMidBody", HttpFault::ResetMidBody, -1, false, RC_CONNECTION_SETUP_ERROR},
        FaultCase{"ResetMidBodyOnce", HttpFault::ResetMidBody, 1, true, RC_OK},
        // Plain http sent back to plain http: followed, and a redirect that never ends is given up.
        FaultCase{"RedirectToHttpOnce", HttpFault::RedirectToHttp, 1, true, RC_OK},
        FaultCase{"RedirectLoop", HttpFault::RedirectToHttp, -1, false, RC_CONNECTION_SETUP_ERROR}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// What a job allows against what the server sends; the job's size is the content's plus a shift.
struct LimitCase
{
    const char* name;
    HttpFault fault;
    qint64 sizeShift;
    ResponseCode code;
    bool fetched; // a GET is sent at all
};

void PrintTo(const LimitCase& item, std::ostream* out)
{
    *out << item.name;
}

class DownloadLimitTest : public DownloadFixture, public ::testing::WithParamInterface<LimitCase>
{
protected:
    // Were the limit not kept, a body without end would stop here rather than fill the disk.
    FileSizeLimit guard{256 * MiB};
};

// A file never gets longer than its job says; a failed one leaves nothing on disk.
TEST_P(DownloadLimitTest, AFileNeverGrowsPastTheSizeOfItsJob)
{
    const LimitCase& item = GetParam();
    ASSERT_TRUE(guard.IsActive());
    LoopbackHttpServer server;
    const QByteArray content = MakeContent(MiB + 17);
    server.AddFile(QStringLiteral("/f.bin"), content);
    server.SetFault(QStringLiteral("/f.bin"), item.fault);
    const Job job{server.Url(QStringLiteral("/f.bin")), Path(QStringLiteral("f.bin")),
                  content.size() + item.sizeShift};
    Manager manager;

    ListRun run(manager.GetFilesAsync({job}));
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.LastCode(), item.code);
    if (item.code == RC_OK) {
        EXPECT_EQ(Sha256HexOfFile(job.path), Sha256Hex(content));
    } else {
        EXPECT_FALSE(QFileInfo::exists(job.path)) << QFileInfo(job.path).size();
    }
    EXPECT_EQ(server.CountRequests("GET") > 0, item.fetched);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, DownloadLimitTest,
    ::testing::Values(LimitCase{"EndlessBodyIsCutAtTheSize", HttpFault::EndlessBody, 0,
                                RC_REQUESTED_CONTENT_ERROR, true},
                      LimitCase{"UnannouncedBodyOfTheSizePasses", HttpFault::NoContentLength, 0, RC_OK, true},
                      LimitCase{"UnannouncedBodyPastTheSizeIsCut", HttpFault::NoContentLength, -1,
                                RC_REQUESTED_CONTENT_ERROR, true},
                      LimitCase{"AnnouncedSizePastTheLimitIsRefused", HttpFault::None, -1,
                                RC_REQUESTED_CONTENT_ERROR, false},
                      LimitCase{"AFileSmallerThanTheLimitPasses", HttpFault::None, 5, RC_OK, true}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

class SingleDownloadLimitTest : public DownloadFixture
{
};

TEST_F(SingleDownloadLimitTest, ASingleFileWithoutEndIsCutAtTheSizeAndRemoved)
{
    FileSizeLimit guard(256 * MiB);
    ASSERT_TRUE(guard.IsActive());
    LoopbackHttpServer server;
    const QByteArray content = MakeContent(MiB + 17);
    server.AddFile(QStringLiteral("/f.bin"), content);
    server.SetFault(QStringLiteral("/f.bin"), HttpFault::EndlessBody);
    const Job job{server.Url(QStringLiteral("/f.bin")), Path(QStringLiteral("f.bin")), content.size()};
    Manager manager;

    EXPECT_EQ(manager.GetFile(job, true).code, RC_REQUESTED_CONTENT_ERROR);
    EXPECT_FALSE(QFileInfo::exists(job.path));

    server.SetFault(QStringLiteral("/f.bin"), HttpFault::None);
    EXPECT_EQ(manager.GetFile(job, true).code, RC_OK);
    EXPECT_EQ(Sha256HexOfFile(job.path), Sha256Hex(content));
}

class DownloadSpaceTest : public DownloadFixture
{
};

TEST_F(DownloadSpaceTest, ASingleFileThatCannotBeWrittenFailsAsFileSystemError)
{
    LoopbackHttpServer server;
    server.AddFile(QStringLiteral("/f.bin"), MakeContent(3 * MiB));
    Manager manager;
    NetResponse response;
    {
        FileSizeLimit limit(MiB);
        ASSERT_TRUE(limit.IsActive());
        response =
            manager.GetFile(Job{server.Url(QStringLiteral("/f.bin")), Path(QStringLiteral("f.bin"))}, true);
    }
    EXPECT_EQ(response.code, RC_FILE_SYSTEM_ERROR);
    EXPECT_EQ(CountLogLines(QStringLiteral("Write data to file error: received size[")), 1);
}

// A real ENOSPC from the writer: the target leads to /dev/full, where every write fails for lack of space.
TEST_F(DownloadSpaceTest, AWriteThatFindsTheDiskFullFailsAsFileSystemError)
{
    LoopbackHttpServer server;
    server.AddFile(QStringLiteral("/f.bin"), MakeContent(MiB));
    const QString target = Path(QStringLiteral("f.bin"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), target));
    Manager manager;

    EXPECT_EQ(manager.GetFile(Job{server.Url(QStringLiteral("/f.bin")), target}, true).code,
              RC_FILE_SYSTEM_ERROR);
    EXPECT_EQ(CountLogLines(QStringLiteral("Write data to file error: received size[")), 1);
    EXPECT_EQ(CountLogLines(QStringLiteral("Probably you are running out of disk space.")), 1);
}

// A target that cannot get its full size fails before any byte is fetched, and is not retried.
TEST_F(DownloadSpaceTest, AFileThatCannotBeSizedFailsBeforeAnyRange)
{
    LoopbackHttpServer server;
    server.AddFile(QStringLiteral("/f.bin"), MakeContent(8 * MiB + 1));
    const Job job{server.Url(QStringLiteral("/f.bin")), Path(QStringLiteral("f.bin"))};
    Manager manager;

    FileSizeLimit limit(MiB);
    ASSERT_TRUE(limit.IsActive());
    ListRun run(manager.GetFilesAsync({job}));
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.LastCode(), RC_FILE_SYSTEM_ERROR);
    EXPECT_EQ(server.CountRequests("GET"), 0);
    EXPECT_EQ(CountLogLines(QStringLiteral("Download file '%1' resize error.").arg(job.path)), 1);
    EXPECT_EQ(CountLogLines(QStringLiteral("Download retry required")), 0);
}

} // namespace
