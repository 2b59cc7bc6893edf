#include "core/download/DownloadManager.h"
#include "tests/core/download/DownloadFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestContent.h"

#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>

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
        FaultCase{"WrongContentRange", HttpFault::WrongContentRange, -1, false, RC_REQUESTED_CONTENT_ERROR}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Lowers the largest file this process may write, as a full disk would, for the life of the object.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = previous;
        lowered.rlim_cur = bytes;
        active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    bool IsActive() const { return active; }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
    bool active = false;
};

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
