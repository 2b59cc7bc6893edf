// The update checker's guards and refusals on its own thread of calls: what it answers when there is
// nothing to check, nothing to download or nothing checked to start.

#include "installer/updates/ProductUpdateChecker.h"

#include "core/download/DownloadManager.h"
#include "installer/packages/Product.h"
#include "tests/support/LogCapture.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

using InstallClient::ExecutionStatus;
using InstallClient::ProductUpdateChecker;

class ProductUpdateCheckerTest : public ::testing::Test
{
protected:
    Core::DownloadManager::DownloadManager downloads;
    ProductUpdateChecker checker{&downloads};
    InstallClient::ProductsPool pool;
    QSignalSpy checked{&checker, &ProductUpdateChecker::ProductUpdateCheckFinished};
    QSignalSpy downloaded{&checker, &ProductUpdateChecker::ProductUpdateDownloadFinished};
    QSignalSpy progress{&checker, &ProductUpdateChecker::CheckForProductUpdateInProgressChanged};
};

TEST_F(ProductUpdateCheckerTest, WithoutAChannelTheCheckSucceedsAtOnceWithNothingFound)
{
    checker.Start(&pool);
    ASSERT_EQ(checked.size(), 1);
    EXPECT_EQ(checked.first().at(0).value<ExecutionStatus>(), ExecutionStatus::Success);
    EXPECT_TRUE((checked.first().at(1).value<QMap<InstallClient::Index, DataModel::Display>>().isEmpty()));
    EXPECT_EQ(progress.size(), 2);
    EXPECT_FALSE(checker.IsInProgress());
}

TEST_F(ProductUpdateCheckerTest, StopWhileIdleCancelsOnceAndASecondStopOnlyLogs)
{
    LogCapture log;
    checker.Stop();
    checker.Stop();
    ASSERT_EQ(checked.size(), 1);
    EXPECT_EQ(checked.first().at(0).value<ExecutionStatus>(), ExecutionStatus::Cancel);
    EXPECT_EQ(progress.size(), 0);
    EXPECT_EQ(log.Messages().filter(QStringLiteral("Reqeusted cancellation")).size(), 2);
    // After a stop every request returns at its cancellation test until the next check.
    checker.DownloadUpdate(
        {QStringLiteral("bramo.sample"), Core::Version(QStringLiteral("2.0")), QStringLiteral("en-us")});
    EXPECT_EQ(downloaded.size(), 0);
    EXPECT_EQ(checker.InstallUpdate({}, false), static_cast<int>(ExecutionStatus::Cancel));
}

TEST_F(ProductUpdateCheckerTest, AnUpdateThatWasNotFoundFailsOnceAndARetryNeedsResume)
{
    LogCapture log;
    checker.Start(&pool);
    const InstallClient::Index unknown{QStringLiteral("bramo.sample"), Core::Version(QStringLiteral("2.0")),
                                       QStringLiteral("en-us")};
    checker.DownloadUpdate(unknown);
    ASSERT_EQ(downloaded.size(), 1);
    EXPECT_EQ(downloaded.first().at(0).value<ExecutionStatus>(), ExecutionStatus::Fail);
    EXPECT_TRUE(log.Contains(QStringLiteral("Requested an update for non-existing product.")));

    checker.DownloadUpdate(unknown);
    EXPECT_EQ(downloaded.size(), 1);
    EXPECT_TRUE(log.Contains(
        QStringLiteral("<ProductUpdateChecker::DownloadUpdate> product update is already launched.")));

    checker.Resume();
    checker.DownloadUpdate(unknown);
    EXPECT_EQ(downloaded.size(), 2);
}

TEST_F(ProductUpdateCheckerTest, NothingStartsWithoutADownloadedAndCheckedBootstrapper)
{
    LogCapture log;
    checker.Start(&pool);
    EXPECT_EQ(checker.InstallUpdate({QStringLiteral("--silent")}, false),
              static_cast<int>(ExecutionStatus::Fail));
    EXPECT_TRUE(log.Contains(
        QStringLiteral("<ProductUpdateChecker::InstallUpdate> failed to load bootstrapper manifest")));
    EXPECT_FALSE(log.Contains(QStringLiteral("launching")));
}

} // namespace
} // namespace BramoInstaller::TestSupport
