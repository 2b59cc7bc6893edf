// Downloads into a folder whose volume is full: the disk refuses the bytes (at the write, at the flush of
// what was buffered, or at the close), and the download fails as a file-system error that names the file,
// never as a download that succeeded with an empty file.

#include "core/download/DownloadManager.h"
#include "tests/core/download/DownloadFixture.h"
#include "tests/support/FullVolume.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SelfTestChild.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TestContent.h"
#include "tests/support/TlsServerIdentity.h"

#include <QFileInfo>

using namespace BramoInstaller::Core::DownloadManager;
using namespace BramoInstaller::TestSupport;
using BramoInstaller::Core::Log;

namespace {

using Manager = BramoInstaller::Core::DownloadManager::DownloadManager;

const char* const fullFolderVariable = "BRAMO_TEST_FULL_DOWNLOAD_FOLDER";

struct FullDiskCase
{
    const char* name;
    bool list;   // a download list (ranges written unbuffered) rather than a single-stream download
    qint64 size; // the body: smaller than the file's write buffer or larger
};

const FullDiskCase fullDiskCases[] = {
    {"single-small", false, 2500},
    {"single-large", false, 96 * 1024},
    {"list-small", true, 2500},
    {"list-large", true, 96 * 1024},
};

class FullDiskDownloadTest : public DownloadFixture
{
};

// Runs in a child of the test below, whose folder is covered there by a full volume.
TEST_F(FullDiskDownloadTest, ChildDownloadsIntoTheFullFolder)
{
    if (!qEnvironmentVariableIsSet(fullFolderVariable)) {
        GTEST_SKIP() << "only runs over a full folder for another test";
    }
    const QString full = qEnvironmentVariable(fullFolderVariable);
    TestCertificateAuthority authority(Path(QStringLiteral("ca")));
    ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
    TrustTestRoot(authority);
    LoopbackHttpServer server(LoopbackTlsIdentity(authority));
    ASSERT_TRUE(server.IsListening());
    Manager manager;

    for (const FullDiskCase& c : fullDiskCases) {
        const QString name = QString::fromLatin1(c.name);
        server.AddFile(QLatin1Char('/') + name, MakeContent(c.size));
        const Job job{server.Url(QLatin1Char('/') + name),
                      full + QLatin1Char('/') + name + "/manifest.json.sig"};
        Log::ClearUserInterfaceErrors();

        const NetResponse response = c.list ? manager.GetFiles({job}) : manager.GetFile(job, true);

        EXPECT_EQ(response.code, RC_FILE_SYSTEM_ERROR) << c.name;
        const QString diskText =
            QStringLiteral("Failed to save file %1 on disk").arg(QFileInfo(job.path).absoluteFilePath());
        bool named = false;
        for (const QString& error : Log::GetUserInterfaceErrors()) {
            named = named || error.contains(diskText);
        }
        EXPECT_TRUE(named) << c.name << ": "
                           << Log::GetUserInterfaceErrors().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(FullDiskDownloadTest, ADownloadIntoAFullVolumeFailsAsAFileSystemErrorNamingTheFile)
{
    if (!FullVolume::IsAvailable()) {
        GTEST_SKIP() << "this machine makes no user and mount namespaces, so no full volume";
    }
    const QString full = Path(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkpath(full));
    const ProcessResult child = RunTestInChildOnFullVolume(
        full, QStringLiteral("FullDiskDownloadTest.ChildDownloadsIntoTheFullFolder"),
        {{QString::fromLatin1(fullFolderVariable), full}});
    EXPECT_TRUE(ChildTestPassed(child)) << ResultReport(child);
}

} // namespace
