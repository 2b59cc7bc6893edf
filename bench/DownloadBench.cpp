// Downloads file sets from a web server on 127.0.0.1 through the download manager's list download.
// bench/download-bench.sh starts nginx, makes the files, runs this next to curl and aria2c and checks
// every file's sha256. Alone it needs BRAMO_BENCH_URL (the server's base URL) and BRAMO_BENCH_OUT
// (an output folder); without them every benchmark is skipped.
#include "core/download/DownloadManager.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include <cstdlib>

namespace {

using BramoInstaller::Core::DownloadManager::Job;
using BramoInstaller::Core::DownloadManager::RC_OK;

struct FileSet
{
    const char* folder;
    int count;
    qint64 fileSize;
};

void BM_DownloadList(benchmark::State& state, FileSet set)
{
    const char* baseUrl = std::getenv("BRAMO_BENCH_URL");
    const char* outDir = std::getenv("BRAMO_BENCH_OUT");
    if (baseUrl == nullptr || outDir == nullptr) {
        state.SkipWithError("BRAMO_BENCH_URL and BRAMO_BENCH_OUT are not set; run bench/download-bench.sh");
        return;
    }
    const QString target = QDir(QString::fromLocal8Bit(outDir)).filePath(QString::fromLatin1(set.folder));
    QList<Job> jobs;
    for (int i = 0; i < set.count; ++i) {
        const QString name = QStringLiteral("%1/file%2.bin").arg(QString::fromLatin1(set.folder)).arg(i);
        jobs.append(Job{QString::fromLocal8Bit(baseUrl) + QLatin1Char('/') + name,
                        QDir(QString::fromLocal8Bit(outDir)).filePath(name)});
    }
    BramoInstaller::Core::DownloadManager::DownloadManager manager;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
        if (manager.GetFiles(jobs).code != RC_OK) {
            state.SkipWithError("the download failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * set.count * set.fileSize);
}

constexpr qint64 MiB = 1024 * 1024;

} // namespace

BENCHMARK_CAPTURE(BM_DownloadList, one_1GiB, FileSet{"big", 1, 1024 * MiB})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_DownloadList, eight_128MiB, FileSet{"mid", 8, 128 * MiB})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_DownloadList, thousand_64KiB, FileSet{"small", 1000, 64 * 1024})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
