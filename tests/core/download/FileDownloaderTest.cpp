#include "core/download/FileDownloader.h"
#include "core/download/NetworkAccessManager.h"
#include "tests/core/download/DownloadFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestContent.h"

using namespace BramoInstaller::Core::DownloadManager;
using namespace BramoInstaller::TestSupport;

namespace {

class FileDownloaderTest : public DownloadFixture
{
protected:
    LoopbackHttpServer server;
    NetworkAccessManager network;
};

TEST_F(FileDownloaderTest, ResumeOfARunningFileAndCancelOfAStoppedOneChangeNothing)
{
    const qint64 size = 2 * FileDownloader::chunkSize + 10;
    const QByteArray content = MakeContent(size);
    server.AddFile(QStringLiteral("/f.bin"), content);
    server.SetStallFromOffset(QStringLiteral("/f.bin"), FileDownloader::chunkSize);
    FileDownloader file(Job{server.Url(QStringLiteral("/f.bin")), Path(QStringLiteral("f.bin"))}, 0,
                        [this]() -> QNetworkAccessManager& { return network; });
    QList<ResponseCode> results;
    QObject::connect(&file, &FileDownloader::finished, &file,
                     [&](const NetResponse& response) { results.append(response.code); });
    file.SetSize(size);
    file.Start();
    EXPECT_EQ(file.ActiveChunks(), 3);
    ASSERT_TRUE(WaitUntil([&] { return file.PendingChunks().size() == 2; }));

    file.Resume();
    EXPECT_EQ(CountLogLines(QStringLiteral("Resume download file: download was not stopped")), 1);
    EXPECT_EQ(file.PendingChunks().size(), 2);
    EXPECT_TRUE(results.isEmpty());

    file.Cancel(RC_CANCELED);
    file.Cancel(RC_CANCELED);
    EXPECT_EQ(results, QList<ResponseCode>({RC_CANCELED}));
    EXPECT_GE(
        CountLogLines(QStringLiteral("Cancel download file called, but file download is already stopped")),
        1);

    // Resuming starts the count at the bytes of the ranges already written.
    server.SetStallFromOffset(QStringLiteral("/f.bin"), -1);
    file.Resume();
    EXPECT_EQ(file.ReceivedBytes(), FileDownloader::chunkSize);
    ASSERT_TRUE(WaitUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results.last(), RC_OK);
    EXPECT_EQ(file.ReceivedBytes(), size);
    EXPECT_EQ(Sha256HexOfFile(Path(QStringLiteral("f.bin"))), Sha256Hex(content));
}

} // namespace
