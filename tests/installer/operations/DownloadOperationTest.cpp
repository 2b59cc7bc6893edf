#include "OperationRun.h"
#include "StandInPackageManager.h"

#include "core/download/DownloadManager.h"
#include "core/download/DownloadTimings.h"
#include "core/log/Log.h"
#include "installer/operations/DownloadBootstrapperOperation.h"
#include "installer/operations/DownloadOnlyOperation.h"
#include "installer/operations/ProtectDownloadLocationOperation.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::InstallClient::Operations {
namespace {

using Status = OperationCompletionStatus;

class DownloadOperationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsListening());
        Core::DownloadManager::DownloadTimings::SetRetryInterval(20);
        // The loopback server always answers: a short time-out would only race its answer on a busy machine.
        Core::DownloadManager::DownloadTimings::SetRequestTimeout(TestSupport::PatientWaitMs);
        Core::DownloadManager::DownloadTimings::SetConnectionCheckTimeout(TestSupport::PatientWaitMs);
        qunsetenv("BRAMO_SUPPRESS_INTERNET_CONNECTION");
        Core::Log::ClearUserInterfaceErrors();
        // The bootstrapper as a download-only run fetches it: a real gzip-compressed tar archive.
        TestSupport::WriteArchive(
            Path(QStringLiteral("bootstrapper.tgz")),
            {TestSupport::ArchiveItem::File(QStringLiteral("bootstrapper"), "#!/bin/sh\n", 0755),
             TestSupport::ArchiveItem::File(QStringLiteral("bootstrapper.json"), "{}")});
        QFile archive(Path(QStringLiteral("bootstrapper.tgz")));
        ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
        bytes = archive.readAll();
        server.AddFile(QStringLiteral("/bootstrapper.tgz"), bytes);
    }

    QString Path(const QString& relative) const { return scratch.filePath(relative); }
    QList<DataModel::CheckSum> Checksums(const QByteArray& content) const
    {
        return {TestSupport::MakeCheckSum(
            Core::ChecksumAlgorithm::sha256,
            QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex()))};
    }
    std::unique_ptr<DownloadBootstrapperOperation> Bootstrapper(const QList<DataModel::CheckSum>& checksums)
    {
        return std::make_unique<DownloadBootstrapperOperation>(
            server.Url(QStringLiteral("/bootstrapper.tgz")), Path(QStringLiteral("downloads")), checksums,
            &manager);
    }

    QTemporaryDir scratch;
    TestSupport::LogCapture log;
    TestSupport::LoopbackHttpServer server;
    Core::DownloadManager::DownloadManager manager;
    QByteArray bytes;
};

TEST_F(DownloadOperationTest, ADownloadOnlyRunLaysTheFolderAndNeverStartsThePackageManager)
{
    TestSupport::StandInPackageManager standIn(Path(QStringLiteral("pm")));
    ProtectDownloadLocationOperation protect(QStringLiteral("protect"), QStringLiteral("Protecting..."),
                                             Path(QStringLiteral("downloads")));
    const std::unique_ptr<DownloadBootstrapperOperation> bootstrapper = Bootstrapper(Checksums(bytes));
    TestSupport::ProductGraphFixture graph;
    ComponentNode* node =
        graph.Add(QStringLiteral("bramo.pkg"), QStringLiteral("1.0"),
                  QStringLiteral(R"("display":{"localized":{"language":"en-us","title":"Tool"}})"));
    DownloadOnlyOperation package(QStringLiteral("7"), nullptr, nullptr);
    package.SetPackageManagerPath(standIn.Path());
    package.SetPackageManagerChecksums(standIn.Checksums());
    package.SetComponentManifest(node->GetManifest(), node->GetManifestPath());
    package.SetGroup(std::make_shared<int>(0));

    for (IOperation* operation : std::initializer_list<IOperation*>{&protect, bootstrapper.get(), &package}) {
        TestSupport::OperationRun run(*operation);
        EXPECT_EQ(run.Execute(), QList<Status>{Status::Success}) << operation->GetName().toStdString();
    }
    EXPECT_EQ(TestSupport::ReadLines(Path(QStringLiteral("downloads/bootstrapper"))),
              QStringList{"#!/bin/sh"});
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("downloads/bootstrapper.json"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("downloads/bootstrapper_archive"))));
    EXPECT_FALSE(standIn.WasStarted());
    EXPECT_TRUE(log.Contains(QStringLiteral("Downloaded 'bramo.pkg'.")));
    EXPECT_EQ(package.GetProgressInfo()->GetText(), QStringLiteral("Downloading 1 of 1: Tool"));
    EXPECT_EQ(bootstrapper->GetProgressInfo()->GetText(), QStringLiteral("Downloading bootstrapper"));
    EXPECT_EQ(bootstrapper->GetName(),
              QStringLiteral("Download %1").arg(server.Url(QStringLiteral("/bootstrapper.tgz"))));
    TestSupport::OperationRun rollback(package);
    EXPECT_EQ(rollback.Rollback(), QList<Status>{Status::Success});
}

TEST_F(DownloadOperationTest, AnArchiveThatFailsItsChecksumIsDeletedUnpacked)
{
    const std::unique_ptr<DownloadBootstrapperOperation> bootstrapper =
        Bootstrapper(Checksums("other bytes"));
    TestSupport::OperationRun run(*bootstrapper);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Fail});
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("downloads/bootstrapper"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("downloads/bootstrapper_archive"))));
}

TEST_F(DownloadOperationTest, ABrokenArchiveFailsAndStays)
{
    const QByteArray cut = bytes.left(bytes.size() / 2);
    server.AddFile(QStringLiteral("/bootstrapper.tgz"), cut);
    const std::unique_ptr<DownloadBootstrapperOperation> bootstrapper = Bootstrapper(Checksums(cut));
    TestSupport::OperationRun run(*bootstrapper);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Fail});
    EXPECT_TRUE(log.Contains(QStringLiteral("Exception occured during extraction of bootstrapper archive:")));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("downloads/bootstrapper_archive"))));
}

TEST_F(DownloadOperationTest, ALostConnectionWaitsToBeRunAgain)
{
    server.SetFault(QStringLiteral("/bootstrapper.tgz"), TestSupport::HttpFault::InternalError, -1);
    const std::unique_ptr<DownloadBootstrapperOperation> bootstrapper = Bootstrapper({});
    TestSupport::OperationRun run(*bootstrapper);
    int connectionErrors = 0;
    QObject::connect(bootstrapper.get(), &IOperation::ConnectionError,
                     [&connectionErrors] { ++connectionErrors; });
    bootstrapper->Execute();
    ASSERT_TRUE(TestSupport::WaitUntil([&connectionErrors] { return connectionErrors == 1; }));
    EXPECT_TRUE(run.Reports().isEmpty());
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Bootstrapper downloading failed. Emit ConnectionError signal.")));

    // Run again, as the executor does on resume; an empty checksum list lets the archive pass.
    server.SetFault(QStringLiteral("/bootstrapper.tgz"), TestSupport::HttpFault::None, -1);
    bootstrapper->SetExecuted(false);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("downloads/bootstrapper.json"))));
}

TEST_F(DownloadOperationTest, AStoppedDownloadIsCancelledAtOnce)
{
    server.SetResponseDelay(2000);
    const std::unique_ptr<DownloadBootstrapperOperation> bootstrapper = Bootstrapper(Checksums(bytes));
    TestSupport::OperationRun run(*bootstrapper);
    int connectionErrors = 0;
    QObject::connect(bootstrapper.get(), &IOperation::ConnectionError,
                     [&connectionErrors] { ++connectionErrors; });
    bootstrapper->Execute();
    bootstrapper->Stop();
    EXPECT_EQ(run.Reports(), QList<Status>{Status::Cancel});
    // The cancelled list's own end is not a second report.
    EXPECT_FALSE(run.WaitForReports(2, 3000));
    EXPECT_EQ(connectionErrors, 0);
}

TEST_F(DownloadOperationTest, ASuppressedConnectionFailsWithTheUserInterfaceError)
{
    TestSupport::ScopedEnvironment environment;
    environment.Set("BRAMO_SUPPRESS_INTERNET_CONNECTION", "TRUE");
    const std::unique_ptr<DownloadBootstrapperOperation> bootstrapper = Bootstrapper(Checksums(bytes));
    TestSupport::OperationRun run(*bootstrapper);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Fail});
    EXPECT_EQ(Core::Log::GetUserInterfaceErrors(),
              QList<QString>{
                  QStringLiteral("Because environment variable BRAMO_SUPPRESS_INTERNET_CONNECTION is set "
                                 "to true, file download was cancelled")});
    EXPECT_EQ(server.CountRequests("GET"), 0);
}

// A package in a local folder brings the archive along: it is checked and unpacked from there with the
// network switched off, and stays where it is; a copy that is named but missing is downloaded.
TEST_F(DownloadOperationTest, AnArchiveInThePackageFolderIsTakenFromThereAndStays)
{
    const QString archive = Path(QStringLiteral("bootstrapper.tgz"));
    const struct
    {
        const char* name;
        QString localSource;
        bool suppressed;
        QByteArray checksumOf;
        Status status;
        int requests;
    } cases[] = {
        {"the package's copy", archive, true, bytes, Status::Success, 0},
        {"a copy that fails its checksum", archive, true, "other bytes", Status::Fail, 0},
        {"a missing copy", Path(QStringLiteral("absent.tgz")), false, bytes, Status::Success, 1},
    };
    for (const auto& c : cases) {
        QDir(Path(QStringLiteral("downloads"))).removeRecursively();
        const int before = server.CountRequests("GET");
        TestSupport::ScopedEnvironment environment;
        if (c.suppressed) {
            environment.Set("BRAMO_SUPPRESS_INTERNET_CONNECTION", "1");
        }
        const std::unique_ptr<DownloadBootstrapperOperation> bootstrapper =
            Bootstrapper(Checksums(c.checksumOf));
        bootstrapper->SetLocalSource(c.localSource);
        TestSupport::OperationRun run(*bootstrapper);
        EXPECT_EQ(run.Execute(), QList<Status>{c.status}) << c.name;
        EXPECT_EQ(QFileInfo::exists(Path(QStringLiteral("downloads/bootstrapper.json"))),
                  c.status == Status::Success)
            << c.name;
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("downloads/bootstrapper_archive")))) << c.name;
        EXPECT_EQ(server.CountRequests("GET") - before, c.requests) << c.name;
        QFile kept(archive);
        EXPECT_TRUE(kept.open(QIODevice::ReadOnly) && kept.readAll() == bytes) << c.name;
    }
    EXPECT_TRUE(Core::Log::GetUserInterfaceErrors().isEmpty());
}

} // namespace
} // namespace BramoInstaller::InstallClient::Operations
