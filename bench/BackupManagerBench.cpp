// Backs up, restores and removes a tree of 10,000 small files with the backup manager, next to `cp -a`
// and `rm -rf` on the same tree. The tree is made once in a temporary folder (BENCH_BACKUP_DIR picks the
// folder, e.g. to measure on another file system). The main log is closed, so no journal is written.
#include "core/utils/BackupManager.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

using BramoInstaller::Core::ReturnCode;
using BramoInstaller::Core::Utils::BackupManager;

namespace {

// Each benchmark gets the shared source tree from Tree() before its loop, so making the tree is
// not timed, and puts its copy at the one path that Target() returns. That path has to be free
// again when an iteration ends. The copying benchmarks therefore delete the copy while the clock
// is paused, and the restoring and removing ones make it while the clock is paused and time the
// step that takes it away. Report() derives the rates from these constants, which puts the manager
// and the command-line tools on one scale.
constexpr int folderCount = 100;
constexpr int filesPerFolder = 100;
constexpr int fileSize = 512;

QTemporaryDir& BenchDir()
{
    // Runs on the first call only. Qt replaces XXXXXX with random letters, so runs sharing a base
    // folder do not collide; that base folder must already exist. Without the variable the folder
    // goes to the system's temporary location. Destroying the static at program exit deletes the
    // folder with the tree in it.
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        const char* base = std::getenv("BENCH_BACKUP_DIR");
        return base ? std::make_unique<QTemporaryDir>(QString::fromLocal8Bit(base) +
                                                      QStringLiteral("/backup-bench-XXXXXX"))
                    : std::make_unique<QTemporaryDir>();
    }();
    return *dir;
}

QString Tree()
{
    static const QString root = [] {
        const QString path = BenchDir().filePath(QStringLiteral("tree"));
        const QByteArray content(fileSize, 'x');
        for (int folder = 0; folder < folderCount; ++folder) {
            const QString folderPath = QStringLiteral("%1/d%2").arg(path).arg(folder);
            // mkpath also creates missing parents, so the first pass makes tree as well as
            // tree/d0. The files then run from tree/d0/f0 to tree/d99/f99.
            QDir().mkpath(folderPath);
            for (int file = 0; file < filesPerFolder; ++file) {
                QFile out(QStringLiteral("%1/f%2").arg(folderPath).arg(file));
                if (out.open(QIODevice::WriteOnly)) {
                    out.write(content);
                }
            }
        }
        std::fprintf(stderr, "benchmark tree: %s (%d files)\n", qPrintable(path),
                     folderCount * filesPerFolder);
        return path;
    }();
    return root;
}

QString Target()
{
    return BenchDir().filePath(QStringLiteral("copy"));
}

bool Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // The arguments go to the program directly, without a shell, so paths with spaces need no
    // quoting.
    process.start(program, arguments);
    // Waits without a time limit; a program that cannot be started gives false here. The exit code
    // has a meaning only after a normal exit, so it is tested last.
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

void Report(benchmark::State& state)
{
    // The 64-bit iteration count stands first, so both products are computed in 64 bits. Five
    // iterations give 5 * 100 * 100 = 50,000 items and, at 512 bytes each, 25,600,000 bytes.
    state.SetItemsProcessed(state.iterations() * folderCount * filesPerFolder);
    state.SetBytesProcessed(state.iterations() * folderCount * filesPerFolder * fileSize);
}

void BM_CreateBackup(benchmark::State& state)
{
    const QString tree = Tree();
    for (auto _ : state) {
        BackupManager manager(tree, {});
        if (manager.CreateBackup(Target()) != ReturnCode::Success) {
            state.SkipWithError("backup failed");
            break;
        }
        state.PauseTiming();
        manager.RemoveBackup();
        state.ResumeTiming();
    }
    Report(state);
}

// Times one operation on a fresh backup of the tree; making the backup is not timed.
void TimeOnFreshBackup(benchmark::State& state, ReturnCode (BackupManager::*operation)(), const char* failure)
{
    const QString tree = Tree();
    for (auto _ : state) {
        state.PauseTiming();
        BackupManager manager(tree, {});
        const bool created = manager.CreateBackup(Target()) == ReturnCode::Success;
        state.ResumeTiming();
        // The operation is called inside this condition, which is why the clock is already
        // running. If the backup was not made, the || stops before the call.
        if (!created || (manager.*operation)() != ReturnCode::Success) {
            state.SkipWithError(failure);
            break;
        }
    }
    Report(state);
}

// Copies every file back over the tree and then removes the backup.
void BM_RestoreBackup(benchmark::State& state)
{
    TimeOnFreshBackup(state, &BackupManager::Restore, "restore failed");
}

void BM_RemoveBackup(benchmark::State& state)
{
    TimeOnFreshBackup(state, &BackupManager::RemoveBackup, "removal failed");
}

void BM_CpA(benchmark::State& state)
{
    const QString tree = Tree();
    for (auto _ : state) {
        if (!Run(QStringLiteral("cp"), {QStringLiteral("-a"), tree, Target()})) {
            state.SkipWithError("cp -a failed");
            break;
        }
        // The copy has to go before the next iteration: with an existing destination folder, cp -a
        // would write to copy/tree instead of creating copy.
        state.PauseTiming();
        Run(QStringLiteral("rm"), {QStringLiteral("-rf"), Target()});
        state.ResumeTiming();
    }
    Report(state);
}

void BM_RmRf(benchmark::State& state)
{
    const QString tree = Tree();
    for (auto _ : state) {
        state.PauseTiming();
        const bool copied = Run(QStringLiteral("cp"), {QStringLiteral("-a"), tree, Target()});
        state.ResumeTiming();
        if (!copied || !Run(QStringLiteral("rm"), {QStringLiteral("-rf"), Target()})) {
            state.SkipWithError("rm -rf failed");
            break;
        }
    }
    Report(state);
}

} // namespace

// The fixed count keeps the library from choosing one by run time, so the untimed copying and
// deleting also happens a known number of times.
BENCHMARK(BM_CreateBackup)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CpA)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RestoreBackup)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RemoveBackup)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RmRf)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
