// Real steps on a controller of the test's own, for what a whole run cannot show from outside: the
// progress a download reports and a cleaning whose backup removal fails.
#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/DataManager.h"
#include "bootstrapper/InstallUnitData.h"
#include "bootstrapper/steps/CleaningStep.h"
#include "bootstrapper/steps/DownloadStep.h"
#include "core/download/DownloadManager.h"
#include "core/download/DownloadTimings.h"
#include "tests/support/BootstrapperMachine.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestContent.h"

#include <gtest/gtest.h>

namespace BramoInstaller::Bootstrapper {
namespace {

using namespace TestSupport;

class StepInProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString();
        ASSERT_TRUE(log.IsOpen());
    }
    void TearDown() override { Core::DownloadManager::DownloadTimings::Reset(); }

    std::shared_ptr<InstallUnitData> LoadInstaller(const BootstrapperManifestOptions& options = {})
    {
        EXPECT_TRUE(machine.WriteManifest(options));
        EXPECT_TRUE(bootstrapper.LoadDataFrom(machine.ManifestPath()));
        const auto units = bootstrapper.GetDataManager().GetInstallUnits();
        return units.isEmpty() ? nullptr : units.first();
    }

    // Runs the step to its one result: "finish", "error" or "cancel".
    static QString RunToResult(Step& step)
    {
        QString result;
        QObject::connect(&step, &Step::Finish, [&] { result = QStringLiteral("finish"); });
        QObject::connect(&step, &Step::Error, [&] { result = QStringLiteral("error"); });
        QObject::connect(&step, &Step::Cancel, [&] { result = QStringLiteral("cancel"); });
        step.Start();
        WaitUntil([&] { return !result.isEmpty(); }, 60000);
        return result;
    }

    BootstrapperMachine machine;
    LogCapture log{true};
    Bootstrapper bootstrapper;
};

TEST_F(StepInProcessTest, TheIncrementsADownloadReportsAddUpToTheBytesReceived)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.IsListening());
    const QByteArray payload = MakeContent(24 * 1024 * 1024 + 17);
    server.AddFile(QStringLiteral("/setup/installer.tar.gz"), payload);
    machine.Machine().Environment().Set("BRAMO_SUPPRESS_INTERNET_CONNECTION", "false");
    BootstrapperManifestOptions options;
    options.payloadSha256 = {Sha256Hex(payload)};
    options.payloadBaseUrl = server.Url(QStringLiteral("/setup/"));
    const std::shared_ptr<InstallUnitData> installer = LoadInstaller(options);
    ASSERT_TRUE(installer);
    ASSERT_FALSE(installer->IsInstalled());

    // Reports often enough that a loopback download gives several.
    Core::DownloadManager::DownloadTimings::SetProgressInterval(5);
    Core::DownloadManager::DownloadManager manager;
    DownloadStep step(installer, 10, &manager);
    QList<qulonglong> increments;
    QObject::connect(&step, &Step::InnerProgressChanged, [&](qulonglong value) { increments << value; });
    ASSERT_EQ(RunToResult(step), QStringLiteral("finish")) << log.Lines().join('\n').toStdString();

    // Several reports, so a cumulative count passed on as it is would show.
    EXPECT_GT(increments.size(), 1);
    qulonglong sum = 0;
    for (const qulonglong increment : increments) {
        EXPECT_LE(increment, static_cast<qulonglong>(payload.size()));
        sum += increment;
    }
    EXPECT_EQ(sum, static_cast<qulonglong>(payload.size()));
}

TEST_F(StepInProcessTest, ABackupRemovalThatFailsDoesNotFailTheCleaning)
{
    ASSERT_TRUE(machine.InstallRecordingInstaller(42));
    const std::shared_ptr<InstallUnitData> installer = LoadInstaller();
    ASSERT_TRUE(installer && installer->IsInstalled() && installer->GetBackupManager());
    // As after a repair whose backup has gone missing before the cleaning.
    installer->MarkDamaged();

    CleaningStep step(installer, 10);
    EXPECT_FALSE(step.RollbackAvailable());
    EXPECT_EQ(RunToResult(step), QStringLiteral("finish"));
    EXPECT_TRUE(log.Contains(QStringLiteral("<Bootstrapper> Step 'Cleaning:Install Client' has error but "
                                            "this step doesn't need to be rolled back")));
}

} // namespace
} // namespace BramoInstaller::Bootstrapper
