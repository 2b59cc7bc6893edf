#include "core/archive/ArchiveHandler.h"
#include "tests/core/archive/TreeSnapshot.h"
#include "tests/support/ArchiveBuilder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

using namespace BramoInstaller;
using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Archive;
using namespace BramoInstaller::TestSupport;

namespace {

struct Outcome
{
    int completions = 0;
    ReturnCode status = ReturnCode::Success;
    QString message;
    QStringList progress;
};

// Starts an asynchronous operation and runs the event loop until its Completed arrives on this thread;
// then lets any further signal arrive, so that a second Completed would be counted.
Outcome RunToCompletion(std::unique_ptr<ArchiveHandler> handler,
                        const std::function<void(ArchiveHandler&)>& start,
                        const std::function<void(ArchiveHandler&)>& onProgress = {})
{
    Outcome outcome;
    QEventLoop loop;
    QObject::connect(
        handler.get(), &IArchive::Completed, &loop,
        [&](ReturnCode status, const QString& message) {
            ++outcome.completions;
            outcome.status = status;
            outcome.message = message;
            loop.quit();
        },
        Qt::QueuedConnection);
    QObject::connect(
        handler.get(), &IArchive::ProgressChanged, &loop,
        [&](const QString& target, qint64) { outcome.progress.append(target); }, Qt::QueuedConnection);
    ArchiveHandler* raw = handler.get();
    if (onProgress) {
        QObject::connect(
            raw, &IArchive::ProgressChanged, raw, [raw, onProgress] { onProgress(*raw); },
            Qt::DirectConnection);
    }
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    start(*handler);
    loop.exec();
    handler.reset();
    QCoreApplication::processEvents();
    return outcome;
}

class ArchiveAsync : public ::testing::Test
{
protected:
    void SetUp() override
    {
        archive = work.filePath("payload.tar.gz");
        QList<ArchiveItem> items;
        for (int index = 0; index < 20; ++index) {
            items.append(
                ArchiveItem::File(QString("dir/file%1.txt").arg(index), QByteArray(1000 + index, 'x')));
        }
        items.append(ArchiveItem::Folder("emptydir"));
        WriteArchive(archive, items);
        destination = work.filePath("out");
    }

    QTemporaryDir work;
    QString archive;
    QString destination;
};

} // namespace

TEST_F(ArchiveAsync, EachOperationReportsExactlyOneCompletedWithItsStatus)
{
    const struct
    {
        const char* name;
        std::function<void(ArchiveHandler&)> start;
        ReturnCode status;
    } cases[] = {
        {"extract", [&](ArchiveHandler& h) { h.ExtractAsync(archive, destination + "/all"); },
         ReturnCode::Success},
        {"extract one",
         [&](ArchiveHandler& h) { h.ExtractFileAsync("dir/file3.txt", archive, destination + "/one"); },
         ReturnCode::Success},
        {"absent name",
         [&](ArchiveHandler& h) { h.ExtractFilesAsync({"nope"}, archive, destination + "/none"); },
         ReturnCode::Error},
        {"mapping",
         [&](ArchiveHandler& h) {
             h.ExtractFilesWithMappingAsync({{"dir/file1.txt", work.filePath("mapped.txt")}}, archive);
         },
         ReturnCode::Success},
        {"list", [&](ArchiveHandler& h) { h.ReadContentAsync(archive); }, ReturnCode::Success},
        {"missing archive", [&](ArchiveHandler& h) { h.ReadContentAsync(work.filePath("missing")); },
         ReturnCode::Error},
        {"memory", [&](ArchiveHandler& h) { h.ExtractToMemoryAsync(CompressRaw("abc", "gzip")); },
         ReturnCode::Success},
        {"memory to file",
         [&](ArchiveHandler& h) { h.ExtractToFSAsync(CompressRaw("abc", "xz"), work.filePath("m")); },
         ReturnCode::Success},
    };
    for (const auto& test : cases) {
        const Outcome outcome = RunToCompletion(std::make_unique<ArchiveHandler>(), test.start);
        EXPECT_EQ(outcome.completions, 1) << test.name;
        EXPECT_EQ(outcome.status, test.status) << test.name << ": " << outcome.message.toStdString();
    }
    EXPECT_EQ(ListTree(destination + "/all").size(), 22);
    EXPECT_EQ(ListTree(destination + "/one"), QStringList({"dir", "dir/file3.txt"}));
    EXPECT_FALSE(QFileInfo::exists(destination + "/none"));
    EXPECT_TRUE(QFileInfo(work.filePath("mapped.txt")).isFile());
}

TEST_F(ArchiveAsync, ReportsProgressForEveryFileWithData)
{
    const Outcome outcome = RunToCompletion(std::make_unique<ArchiveHandler>(),
                                            [&](ArchiveHandler& h) { h.ExtractAsync(archive, destination); });
    ASSERT_EQ(outcome.status, ReturnCode::Success);
    EXPECT_EQ(outcome.progress.size(), 20);
    EXPECT_TRUE(outcome.progress.contains(QDir(destination).filePath("dir/file7.txt")));
}

TEST_F(ArchiveAsync, InterruptDuringExtractionCancelsAndRollsBack)
{
    WriteArchive(work.filePath("existing.tar.gz"), {ArchiveItem::File("keep.txt", "mine")});
    ArchiveHandler setup;
    setup.Extract(work.filePath("existing.tar.gz"), destination);
    ASSERT_EQ(setup.GetStatus(), ReturnCode::Success);

    const Outcome outcome = RunToCompletion(
        std::make_unique<ArchiveHandler>(), [&](ArchiveHandler& h) { h.ExtractAsync(archive, destination); },
        [](ArchiveHandler& h) { h.Interrupt(); });
    EXPECT_EQ(outcome.completions, 1);
    EXPECT_EQ(outcome.status, ReturnCode::Cancel);
    EXPECT_EQ(outcome.progress.size(), 1);
    EXPECT_EQ(ListTree(destination), QStringList({"keep.txt"}));
}

TEST_F(ArchiveAsync, InterruptBeforeAnOperationIsForgotten)
{
    const Outcome outcome = RunToCompletion(std::make_unique<ArchiveHandler>(), [&](ArchiveHandler& h) {
        h.Interrupt();
        h.ExtractAsync(archive, destination);
    });
    EXPECT_EQ(outcome.status, ReturnCode::Success);
    EXPECT_EQ(ListTree(destination).size(), 22);
}

TEST_F(ArchiveAsync, BlockingOperationsIgnoreInterrupt)
{
    ArchiveHandler handler;
    QObject::connect(
        &handler, &IArchive::ProgressChanged, &handler, [&] { handler.Interrupt(); }, Qt::DirectConnection);
    handler.Extract(archive, destination);
    EXPECT_EQ(handler.GetStatus(), ReturnCode::Success);
    EXPECT_EQ(handler.GetFilesList().size(), 21);
}
