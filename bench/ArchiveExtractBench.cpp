// Extracts a tar.gz of 10,000 small files and a zip holding one 2 GiB entry through the archive handler,
// next to `bsdtar -xpf` on the same archives. The archives are made once in a temporary folder (about
// 2 GiB of free space is needed per extraction on top of that).
#include "core/archive/ArchiveHandler.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using BramoInstaller::Core::ReturnCode;
using BramoInstaller::Core::Archive::ArchiveHandler;

namespace {

QTemporaryDir& BenchDir()
{
    static QTemporaryDir dir;
    return dir;
}

bool Run(const QString& command)
{
    return std::system(command.toLocal8Bit().constData()) == 0;
}

QString SmallFilesArchive()
{
    static const QString path = [] {
        const QString root = BenchDir().path();
        const QString archive = root + "/small-files.tar.gz";
        const bool made = Run("cd '" + root +
                              "' && mkdir -p small && cd small && "
                              "for d in $(seq 0 99); do mkdir d$d; for f in $(seq 0 99); do "
                              "echo \"file $d/$f of the small-files tree\" > d$d/f$f.txt; done; done && "
                              "bsdtar -czf '" +
                              archive + "' . && cd .. && rm -rf small");
        std::fprintf(stderr, "small-files archive: %s\n", made ? qPrintable(archive) : "could not be made");
        return made ? archive : QString();
    }();
    return path;
}

QString LargeEntryArchive()
{
    static const QString path = [] {
        const QString root = BenchDir().path();
        const QString archive = root + "/large-entry.zip";
        const bool made = Run("cd '" + root + "' && head -c 2G /dev/zero > large.bin && zip -q -1 '" +
                              archive + "' large.bin && rm large.bin");
        std::fprintf(stderr, "large-entry archive: %s\n", made ? qPrintable(archive) : "could not be made");
        return made ? archive : QString();
    }();
    return path;
}

template <typename Extract> void Measure(benchmark::State& state, const QString& archive, Extract extract)
{
    if (archive.isEmpty()) {
        state.SkipWithError("archive could not be made");
        return;
    }
    const QString destination = BenchDir().path() + "/out";
    for (auto _ : state) {
        if (!extract(archive, destination)) {
            state.SkipWithError("extraction failed");
            return;
        }
        state.PauseTiming();
        QDir(destination).removeRecursively();
        state.ResumeTiming();
    }
}

bool WithHandler(const QString& archive, const QString& destination)
{
    ArchiveHandler handler;
    handler.Extract(archive, destination);
    return handler.GetStatus() == ReturnCode::Success;
}

bool WithBsdtar(const QString& archive, const QString& destination)
{
    return QDir().mkpath(destination) && Run("bsdtar -xpf '" + archive + "' -C '" + destination + "'");
}

void BM_SmallFilesHandler(benchmark::State& state)
{
    Measure(state, SmallFilesArchive(), WithHandler);
}
void BM_SmallFilesBsdtar(benchmark::State& state)
{
    Measure(state, SmallFilesArchive(), WithBsdtar);
}
void BM_LargeEntryHandler(benchmark::State& state)
{
    Measure(state, LargeEntryArchive(), WithHandler);
}
void BM_LargeEntryBsdtar(benchmark::State& state)
{
    Measure(state, LargeEntryArchive(), WithBsdtar);
}

} // namespace

// Each reference runs right before the handler on the same archive; the machine's write-back of one
// run spills into the next, so compare pairs over several repetitions.
BENCHMARK(BM_SmallFilesBsdtar)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SmallFilesHandler)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_LargeEntryBsdtar)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_LargeEntryHandler)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

BENCHMARK_MAIN();
