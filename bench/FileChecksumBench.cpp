// Hashes a 1 GiB file through the checksum service. Compare the reported throughput with
// `openssl dgst -sha256` on the same file (the path is printed; BENCH_CHECKSUM_FILE reuses a file).
#include "bench/support/BenchFiles.h"
#include "core/utils/FileChecksum.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// One file is prepared on first use and shared by the SHA-256 and SHA-512 runs, so both hash the
// same bytes. BenchFile() is called before the timing loop, which keeps the preparation out of the
// results.
constexpr qint64 fileSize = qint64(1) << 30;

QString PrepareFile(QTemporaryDir& dir)
{
    return BramoInstaller::Bench::GivenOrPatternFile("BENCH_CHECKSUM_FILE",
                                                     dir.filePath("checksum-bench.bin"), fileSize, 131, 7);
}

QTemporaryDir& BenchDir()
{
    static QTemporaryDir dir;
    return dir;
}

const QString& BenchFile()
{
    // The static makes the preparation and the printed path happen once, however many algorithms
    // run.
    static const QString path = [] {
        const QString p = PrepareFile(BenchDir());
        std::fprintf(stderr, "benchmark file: %s\n", qPrintable(p));
        return p;
    }();
    return path;
}

void BM_CalculateFileHash(benchmark::State& state, QCryptographicHash::Algorithm algorithm)
{
    const QString& path = BenchFile();
    for (auto _ : state) {
        // Keeps the compiler from dropping the call because its result is unused.
        benchmark::DoNotOptimize(BramoInstaller::Core::Utils::CalculateFileHash(path, algorithm));
    }
    // Takes the size from the file itself, because a file named by the environment variable may
    // differ from the 1,073,741,824 bytes of fileSize.
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

} // namespace

BENCHMARK_CAPTURE(BM_CalculateFileHash, sha256, QCryptographicHash::Sha256)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CalculateFileHash, sha512, QCryptographicHash::Sha512)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
