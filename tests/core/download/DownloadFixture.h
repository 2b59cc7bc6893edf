/*
 * Gives the download tests a clean process state and a way to watch a list download. The fixture
 * sets process-wide timings, URL replacements, an environment variable and the log before each
 * test and undoes them afterwards, so tests in one process don't affect each other. ListRun takes
 * over a list's handle, stores its signals in the order they arrive and lets a test wait for the
 * answer before it looks at the stored reports.
 */
#pragma once

#include "core/download/DownloadController.h"
#include "core/download/DownloadTimings.h"
#include "core/download/ReplyJobsDownload.h"
#include "core/download/UrlReplacement.h"
#include "core/log/Log.h"
#include "tests/support/EventWait.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QList>
#include <QPair>
#include <QTemporaryDir>

#include <iostream>
#include <tuple>

namespace BramoInstaller::TestSupport {

/// Each download test runs with a main log of its own, short pauses between retries and no process-wide
/// leftovers. Its time-outs are long: the loopback server always answers, and a short time-out would race
/// the answer on a loaded machine.
class DownloadFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(dir.isValid());
        using Core::DownloadManager::DownloadTimings;
        DownloadTimings::SetRetryInterval(20);
        DownloadTimings::SetProgressInterval(20);
        DownloadTimings::SetConnectionCheckTimeout(PatientWaitMs);
        DownloadTimings::SetRequestTimeout(PatientWaitMs);
        Core::DownloadManager::UrlReplacement::Clear();
        Core::DownloadManager::DownloadController::SetConnectionCheckUrl(QString());
        qunsetenv("BRAMO_SUPPRESS_INTERNET_CONNECTION");
        ASSERT_EQ(Core::Log::OpenLogFile(LogPath(), false, false), Core::ReturnCode::Success);
    }

    void TearDown() override
    {
        // Must come before the log is closed and while the temporary directory still exists, since
        // the log is lost with it.
        if (HasFailure()) {
            Core::Log::FlushLogMessages();
            for (const QString& line : ReadLines(LogPath())) {
                if (line.contains(QStringLiteral(": ERROR :")) ||
                    line.contains(QStringLiteral(": WARNING :"))) {
                    std::cerr << line.toStdString() << "\n";
                }
            }
        }
        Core::Log::CloseLogFile(false);
        Core::Log::ClearUserInterfaceErrors();
        Core::DownloadManager::DownloadTimings::Reset();
        Core::DownloadManager::UrlReplacement::Clear();
        qunsetenv("BRAMO_SUPPRESS_INTERNET_CONNECTION");
    }

    QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QString LogPath() const { return Path(QStringLiteral("logs/main.log")); }
    // Counts lines, not occurrences: a line that holds the text twice adds one. The flush comes
    // first so that messages still buffered are in the file when it is read.
    int CountLogLines(const QString& text) const
    {
        int count = 0;
        Core::Log::FlushLogMessages();
        for (const QString& line : ReadLines(LogPath())) {
            count += line.contains(text) ? 1 : 0;
        }
        return count;
    }

    // Deletes the directory with the log and the downloads when the fixture is destroyed, which is
    // after TearDown.
    QTemporaryDir dir;
};

/// Collects what a download list reports on the test's thread.
struct ListRun
{
    // Takes ownership of the handle. The lambdas capture this, which is why copying is disabled.
    explicit ListRun(Core::DownloadManager::ReplyJobsDownload* handle) : handle(handle)
    {
        using Core::DownloadManager::Job;
        using Core::DownloadManager::NetResponse;
        using Core::DownloadManager::ReplyJobsDownload;
        QObject::connect(handle, &ReplyJobsDownload::finished, handle,
                         [this](const NetResponse& response) { finished.append(response); });
        QObject::connect(handle, &ReplyJobsDownload::onJobComplete, handle,
                         [this](const Job& job, const NetResponse& response) {
                             jobs.append({job, response});
                         });
        QObject::connect(handle, &ReplyJobsDownload::onProgress, handle,
                         [this](quint64 current, quint64 total, quint64 speed) {
                             progress.append({current, total, speed});
                         });
    }
    // The handle goes while the lists still exist, and its connections go with it, so no signal
    // can reach a destroyed ListRun.
    ~ListRun() { delete handle; }
    ListRun(const ListRun&) = delete;
    ListRun& operator=(const ListRun&) = delete;

    // Counts all answers since construction, as the list is not cleared: waiting for a second
    // answer takes a count of 2.
    bool WaitFinished(int count = 1, int timeoutMs = PatientWaitMs)
    {
        return WaitUntil([this, count] { return finished.size() >= count; }, timeoutMs);
    }
    // Before the first answer this is RC_ERROR, so a missing answer does not read as success.
    Core::DownloadManager::ResponseCode LastCode() const
    {
        return finished.isEmpty() ? Core::DownloadManager::RC_ERROR : finished.last().code;
    }

    Core::DownloadManager::ReplyJobsDownload* handle;
    QList<Core::DownloadManager::NetResponse> finished;
    QList<QPair<Core::DownloadManager::Job, Core::DownloadManager::NetResponse>> jobs;
    QList<std::tuple<quint64, quint64, quint64>> progress;
};

} // namespace BramoInstaller::TestSupport
