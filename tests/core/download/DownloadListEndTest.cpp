// A download list answers once: a cancel that comes while the completions of its last files are still
// queued ends it with the cancel alone, and nothing it reports comes after that answer, not a size that
// the server gives late either. A resume then goes on with the list and ends it once more.

#include "tests/core/download/DownloadFixture.h"
#include "tests/support/EventWait.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestContent.h"

#include <QEvent>
#include <QTimer>

#include <memory>

using namespace BramoInstaller::Core::DownloadManager;
using namespace BramoInstaller::TestSupport;

namespace {

// Cancels the list the moment the first queued call reaches its controller: on the controller's own
// thread the only such calls are the files' completions, so the cancel comes while that completion (and
// any behind it) is still on its way.
class CancelBeforeQueuedCompletion : public QObject
{
public:
    explicit CancelBeforeQueuedCompletion(DownloadController& controller) : controller(controller)
    {
        controller.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &controller && event->type() == QEvent::MetaCall && !cancelled) {
            cancelled = true;
            controller.ExternalCancel();
        }
        return false;
    }

private:
    DownloadController& controller;
    bool cancelled = false;
};

// What the controller reports, each report numbered in the order it came.
struct Reports
{
    explicit Reports(DownloadController& controller)
    {
        QObject::connect(&controller, &DownloadController::Finished, &controller,
                         [this](const NetResponse& response) {
                             finished.append({++count, response.code});
                         });
        QObject::connect(&controller, &DownloadController::DownloadComplete, &controller,
                         [this] { complete.append(++count); });
        QObject::connect(&controller, &DownloadController::FileDownloadComplete, &controller,
                         [this](const Job& job, const NetResponse& response) {
                             jobs.append({job, response.code});
                             ++count;
                         });
        QObject::connect(&controller, &DownloadController::OnProgress, &controller,
                         [this](qint64 current, qint64 total, qint64) {
                             progress.append({++count, current, total});
                         });
    }
    // Progress reports that came after the first answer of the list.
    int ProgressAfterFirstAnswer() const
    {
        int after = 0;
        for (const auto& report : progress) {
            after += !finished.isEmpty() && std::get<0>(report) > finished.first().first ? 1 : 0;
        }
        return after;
    }

    int count = 0;
    QList<QPair<int, ResponseCode>> finished;
    QList<int> complete;
    QList<QPair<Job, ResponseCode>> jobs;
    QList<std::tuple<int, qint64, qint64>> progress;
};

bool HasRunningTimer(const DownloadController& controller)
{
    for (const QTimer* timer : controller.findChildren<QTimer*>()) {
        if (timer->isActive()) {
            return true;
        }
    }
    return false;
}

class DownloadListEndTest : public DownloadFixture
{
protected:
    Job Serve(const QString& name, const QByteArray& content)
    {
        server.AddFile(QLatin1Char('/') + name, content);
        return Job{server.Url(QLatin1Char('/') + name), Path(QStringLiteral("out/") + name)};
    }
    bool WaitLogged(const QString& text)
    {
        return WaitUntil([&] { return CountLogLines(text) > 0; });
    }

    LoopbackHttpServer server;
};

TEST_F(DownloadListEndTest, ACancelWithTheLastCompletionsQueuedEndsTheListOnce)
{
    const QByteArray content = MakeContent(1000, 3);
    const Job job = Serve(QStringLiteral("one.bin"), content);
    DownloadController controller({job}, 2);
    Reports reports(controller);
    CancelBeforeQueuedCompletion cancel(controller);

    controller.StartDownload();
    ASSERT_TRUE(WaitLogged(QStringLiteral("Finished job [%1] status [RC_OK]").arg(job.url)));
    // Whatever else was queued for the controller has come too.
    WaitUntil([] { return false; }, 100);

    ASSERT_EQ(reports.finished.size(), 1);
    EXPECT_EQ(reports.finished.first().second, RC_CANCELED);
    EXPECT_TRUE(reports.complete.isEmpty());
    EXPECT_TRUE(reports.jobs.isEmpty());
    // A progress report may come while the file downloads; nothing comes after the answer.
    EXPECT_EQ(reports.finished.first().first, reports.count);
    EXPECT_EQ(reports.ProgressAfterFirstAnswer(), 0);
    EXPECT_FALSE(HasRunningTimer(controller));

    // The resume reports the file that was in already, without fetching it again, and ends the list.
    controller.ResumeDownload();
    ASSERT_TRUE(WaitUntil([&] { return reports.finished.size() == 2; }));
    EXPECT_EQ(reports.finished.last().second, RC_OK);
    EXPECT_EQ(reports.complete.size(), 1);
    ASSERT_EQ(reports.jobs.size(), 1);
    EXPECT_EQ(reports.jobs.first().first, job);
    EXPECT_EQ(reports.jobs.first().second, RC_OK);
    EXPECT_EQ(server.CountRequests("GET", QStringLiteral("/one.bin")), 1);
    EXPECT_EQ(Sha256HexOfFile(job.path), Sha256Hex(content));
}

TEST_F(DownloadListEndTest, ASizeThatComesAfterTheCancelIsNotReported)
{
    const QByteArray first = MakeContent(1000, 4);
    const QByteArray late = MakeContent(3000, 5);
    const Job firstJob = Serve(QStringLiteral("first.bin"), first);
    const Job lateJob = Serve(QStringLiteral("late.bin"), late);
    server.HoldHeads(QStringLiteral("/late.bin"));
    DownloadController controller({firstJob, lateJob}, 2);
    Reports reports(controller);
    CancelBeforeQueuedCompletion cancel(controller);

    controller.StartDownload();
    ASSERT_TRUE(WaitLogged(QStringLiteral("Finished job [%1] status [RC_OK]").arg(firstJob.url)));
    ASSERT_EQ(reports.finished.size(), 1);
    EXPECT_EQ(reports.finished.first().second, RC_CANCELED);

    server.ReleaseHeld(QStringLiteral("/late.bin"));
    ASSERT_TRUE(
        WaitLogged(QStringLiteral("Download stopped. Skip file download execution [%1]").arg(lateJob.url)));
    EXPECT_FALSE(HasRunningTimer(controller));
    // Long enough for several progress samples, had a timer been started.
    EXPECT_FALSE(WaitUntil([&] { return reports.ProgressAfterFirstAnswer() > 0; }, 200));
    EXPECT_EQ(reports.finished.size(), 1);
    EXPECT_TRUE(reports.complete.isEmpty());
    // The file still waiting for its size was stopped by the cancel and says so.
    ASSERT_EQ(reports.jobs.size(), 1);
    EXPECT_EQ(reports.jobs.first().first, lateJob);
    EXPECT_EQ(reports.jobs.first().second, RC_CANCELED);

    // The resume asks for the size again and counts each file once in the total.
    controller.ResumeDownload();
    ASSERT_TRUE(WaitUntil([&] { return reports.finished.size() == 2; }));
    EXPECT_EQ(reports.finished.last().second, RC_OK);
    EXPECT_EQ(reports.complete.size(), 1);
    ASSERT_FALSE(reports.progress.isEmpty());
    const qint64 total = first.size() + late.size();
    EXPECT_EQ(std::get<1>(reports.progress.last()), total);
    EXPECT_EQ(std::get<2>(reports.progress.last()), total);
    EXPECT_EQ(reports.jobs.size(), 3);
    EXPECT_EQ(server.CountRequests("GET", QStringLiteral("/first.bin")), 1);
    EXPECT_EQ(Sha256HexOfFile(firstJob.path), Sha256Hex(first));
    EXPECT_EQ(Sha256HexOfFile(lateJob.path), Sha256Hex(late));
}

} // namespace
