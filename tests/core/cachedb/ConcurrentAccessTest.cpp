/*
 * Runs two writer processes and a reader on one database file and checks each state that the
 * reader sees. One connection stays open for the whole run while a new one is opened in each
 * round. Once the writers have ended, their exit codes and the final counts are checked.
 */
#include "core/cachedb/CacheDatabase.h"
#include "tests/support/CacheFiles.h"
#include "tests/support/EventWait.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

using namespace BramoInstaller;
using namespace BramoInstaller::PackageManagerCommon::DB;

namespace {

// Two writer processes record components while this process reads the same file, as the installer
// reads while the package manager writes: nobody fails on the others' locks, and readers see whole
// transactions only.
TEST(ConcurrentAccess, WritersAndAReaderOnOneFileAllSucceed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cache.db");
    TestSupport::CreateCacheDatabase(path);
    constexpr int PerWriter = 150;

    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const char* prefix : {"first", "second"}) {
        auto writer = std::make_unique<QProcess>();
        writer->start(CACHEDB_TEST_WRITER, {path, prefix, QString::number(PerWriter)});
        ASSERT_TRUE(writer->waitForStarted(TestSupport::PatientWaitMs));
        writers.push_back(std::move(writer));
    }
    const auto running = [&] {
        bool any = false;
        for (auto& writer : writers) {
            // No event loop runs here, so this call with zero wait lets QProcess notice that its
            // program has ended. Without it state() could stay at Running and the loop would not
            // end.
            writer->waitForFinished(0);
            any = any || writer->state() != QProcess::NotRunning;
        }
        return any;
    };

    int reads = 0;
    int lastCount = 0;
    CacheDatabase kept(path, CacheDatabase::Mode::Read);
    while (running()) {
        const RecordSets sets = kept.GetAllComponentsState();
        // The writers only add components, so a smaller count than before would mean that
        // committed rows were missed.
        ASSERT_GE(sets.size(), lastCount);
        for (const auto& [component, parent, installDir, package] : sets) {
            // The writers give a component, its directory and its package the same id, so a
            // mismatch reveals a partly written set.
            ASSERT_EQ(installDir.GetId(), component.GetId()) << "a half-written component was read";
            ASSERT_EQ(package.GetId(), component.GetId());
        }
        lastCount = sets.size();
        CacheDatabase fresh(path, CacheDatabase::Mode::Read);
        // This read comes later than the one above, so it may see more links but never fewer.
        ASSERT_GE(fresh.GetRecordsCount("component_owner"), lastCount);
        ++reads;
    }
    for (auto& writer : writers) {
        ASSERT_TRUE(writer->state() == QProcess::NotRunning ||
                    writer->waitForFinished(TestSupport::PatientWaitMs));
        EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().toStdString();
    }
    EXPECT_GT(reads, 0);
    // Two writers with 150 components each must give 300, so none was lost or merged.
    EXPECT_EQ(kept.GetAllComponentsState().size(), 2 * PerWriter);
    EXPECT_EQ(CacheDatabase(path, CacheDatabase::Mode::ReadWrite).GetRecordsCount("component"),
              2 * PerWriter);
}

} // namespace
