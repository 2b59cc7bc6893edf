// Parses 1,000,000 version texts per iteration, a mix of the shapes manifests carry (plain numbers,
// releases, metadata, leading zeros), and reports the parse rate.
#include "core/version/Version.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

constexpr int parsesPerRun = 1000000;

QStringList SampleTexts()
{
    QStringList texts;
    for (int i = 0; i < 1000; ++i) {
        const QString numbers = QStringLiteral("%1.%2.%3").arg(i % 17).arg(i % 101).arg(i);
        switch (i % 4) {
        case 0:
            texts << numbers;
            break;
        case 1:
            texts << numbers + QStringLiteral(".%1-beta.%2").arg(i * 7).arg(i % 5);
            break;
        case 2:
            texts << numbers + QStringLiteral("-rc-%1+build.%2").arg(i % 3).arg(i);
            break;
        default:
            texts << QStringLiteral("0%1.0%2").arg(i % 9).arg(i % 10);
            break;
        }
    }
    return texts;
}

void BM_VersionParse(benchmark::State& state)
{
    const QStringList texts = SampleTexts();
    for (auto _ : state) {
        for (int i = 0; i < parsesPerRun; ++i) {
            const BramoInstaller::Core::Version version(texts[i % texts.size()]);
            benchmark::DoNotOptimize(version.GetMajor());
        }
    }
    state.SetItemsProcessed(state.iterations() * parsesPerRun);
}

} // namespace

BENCHMARK(BM_VersionParse)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
