#include "OperationRun.h"
#include "StandInPackageManager.h"

#include "core/cachedb/SessionId.h"
#include "core/log/Log.h"
#include "core/statistics/StatisticsFields.h"
#include "installer/operations/CompleteOperation.h"
#include "tests/support/LogCapture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::InstallClient::Operations {
namespace {

using Status = OperationCompletionStatus;
using TestSupport::StandInPackageManager;

const QString Session = QStringLiteral("bramo.sessionmanifest.42");

class CompleteOperationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(log.IsOpen());
        Core::Log::ClearUserInterfaceErrors();
    }

    std::unique_ptr<CompleteOperation> Make(const StandInPackageManager& standIn, bool warnOnly,
                                            bool onExecution, bool reportDuration,
                                            const QString& session = Session)
    {
        auto operation = std::make_unique<CompleteOperation>(
            QStringLiteral("complete.operation.%1").arg(session),
            QStringLiteral("Finalizing installation..."), warnOnly, onExecution, reportDuration);
        operation->SetSessionId(session);
        operation->SetPackageManagerPath(standIn.Path());
        operation->SetPackageManagerChecksums(standIn.Checksums());
        return operation;
    }
    QString Folder(const QString& name) const { return scratch.filePath(name); }
    QString LogFolder() const { return QFileInfo(Core::Log::GetLogFilePath(false)).absolutePath(); }

    QTemporaryDir scratch;
    TestSupport::LogCapture log;
};

TEST_F(CompleteOperationTest, CompletionRunsTheVerbWithTheLogFolderAndTheSession)
{
    StandInPackageManager standIn(Folder(QStringLiteral("pm")));
    const std::unique_ptr<CompleteOperation> operation = Make(standIn, false, true, false);
    TestSupport::OperationRun run(*operation);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    EXPECT_EQ(standIn.Arguments(),
              (QStringList{QStringLiteral("--action"), QStringLiteral("complete-session"),
                           QStringLiteral("--log-dir"), LogFolder(), QStringLiteral("--session"), Session}));
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Complete installation of 'complete.operation.%1'.").arg(Session)));
    EXPECT_TRUE(
        log.Contains(QStringLiteral("<CompleteOperation> CompleteOperation '%1', launched '%2'")
                         .arg(PackageManagerCommon::GetSessionManifestObjectId(Session), standIn.Path())));
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Complete session process finished with status 0 and exit code 0.")));
    EXPECT_EQ(operation->GetName(), QStringLiteral("Finalizing installation..."));
    EXPECT_EQ(operation->GetProgressInfo()->GetText(), QStringLiteral("Finalizing installation..."));

    // Rolling an execution-time completion back starts nothing.
    EXPECT_EQ(run.Rollback(), QList<Status>{Status::Success});
    EXPECT_EQ(standIn.Runs().size(), 1);
}

TEST_F(CompleteOperationTest, AnEmptySessionGivesNoSessionOption)
{
    StandInPackageManager standIn(Folder(QStringLiteral("pm")));
    const std::unique_ptr<CompleteOperation> operation = Make(standIn, false, true, false, QString());
    TestSupport::OperationRun run(*operation);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    EXPECT_EQ(standIn.Arguments(),
              (QStringList{QStringLiteral("--action"), QStringLiteral("complete-session"),
                           QStringLiteral("--log-dir"), LogFolder()}));
    EXPECT_TRUE(log.Contains(QStringLiteral("<CompleteOperation> CompleteOperation ',v=1.0', launched")));
}

TEST_F(CompleteOperationTest, ARollbackCompletionRunsOnlyWhenRolledBack)
{
    StandInPackageManager standIn(Folder(QStringLiteral("pm")));
    const std::unique_ptr<CompleteOperation> operation = Make(standIn, false, false, false);
    TestSupport::OperationRun run(*operation);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    EXPECT_FALSE(standIn.WasStarted());
    EXPECT_EQ(run.Rollback(), QList<Status>{Status::Success});
    EXPECT_EQ(standIn.Runs().size(), 1);
}

TEST_F(CompleteOperationTest, FailuresFailTheRunOrOnlyWarn)
{
    struct Case
    {
        const char* ending;
        bool warnOnly;
        Status status;
        const char* reason;
    };
    const QList<Case> cases{
        {"exit 1", false, Status::Fail, "Error"},
        {"exit 8", true, Status::SuccessWithFail, "PackageManagerIDEIntegrationError"},
        {"kill -SEGV $$", false, Status::Fail, "PackageManagerCrashed"},
        {"exit 22", false, Status::Fail, "PackageManagerInstallUnitProcessingRebootRequiredError"},
        {"exit 102", false, Status::Success, ""},
        {"exit 200", true, Status::SuccessWithFail, "200"},
    };
    const QString failed =
        QStringLiteral("Failed to install the product. An error occurred during IDE integration "
                       "or post-install/remove actions execution.\nDetails: stand-in output\n");
    int number = 0;
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.ending);
        Core::Log::ClearUserInterfaceErrors();
        StandInPackageManager standIn(Folder(QString::number(++number)), entry.ending);
        const std::unique_ptr<CompleteOperation> operation = Make(standIn, entry.warnOnly, true, true);
        TestSupport::OperationRun run(*operation);
        EXPECT_EQ(run.Execute(), QList<Status>{entry.status});
        EXPECT_EQ(operation->GetFailureReason(), QString::fromLatin1(entry.reason));
        // The duration is reported whatever the outcome.
        EXPECT_TRUE(Core::Stat::FieldsSnapshot().contains(QStringLiteral("completeSessionDuration")));
        const QList<QString> errors = Core::Log::GetUserInterfaceErrors();
        if (entry.status == Status::Fail) {
            EXPECT_EQ(errors, QList<QString>{failed});
        } else {
            EXPECT_TRUE(errors.isEmpty());
        }
    }
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Product configuration is not finished successfully. Integration in "
                                    "IDE(s) might be in incomplete state or custom post-install/remove "
                                    "actions might fail.")));
}

TEST_F(CompleteOperationTest, ATamperedPackageManagerFailsTheCompletionUnstarted)
{
    StandInPackageManager standIn(Folder(QStringLiteral("pm")));
    const std::unique_ptr<CompleteOperation> operation = Make(standIn, true, true, false);
    operation->SetPackageManagerChecksums(
        StandInPackageManager(Folder(QStringLiteral("other")), "exit 3").Checksums());
    TestSupport::OperationRun run(*operation);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Fail});
    EXPECT_FALSE(standIn.WasStarted());
    EXPECT_TRUE(log.Contains(QStringLiteral("Mervik is missing or corrupted.")));
}

} // namespace
} // namespace BramoInstaller::InstallClient::Operations
