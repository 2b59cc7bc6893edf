// The heap peak of loading a generated content manifest of 20,000 unified packages from its file (the bytes
// read included) next to the heap that rapidjson's own tree of the same bytes takes (the bytes already in
// memory). The program counts every allocation (bench/support/HeapCounter.cpp), which slows it down, so
// the times are those of ManifestLoadBench.
#include "bench/support/ContentManifestFile.h"
#include "bench/support/HeapCounter.h"
#include "core/manifest/reader/ContentManifestReader.h"
#include "core/manifest/reader/ManifestLoader.h"

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <cstddef>

namespace {

using namespace BramoInstaller;
using Bench::ContentFile;
using Bench::ManifestFile;

constexpr double mebibyte = 1024.0 * 1024.0;

/// Runs the work once per iteration and reports the most heap it held above what was in use before.
template <typename Work> void MeasurePeak(benchmark::State& state, Work work)
{
    double peak = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::HeapCounter::InUse();
        Bench::HeapCounter::ResetPeak();
        if (!work()) {
            state.SkipWithError("the work failed");
            return;
        }
        peak = std::max(peak, double(Bench::HeapCounter::Peak() - before) / mebibyte);
    }
    state.counters["peak_MiB"] = peak;
}

void BM_ContentLoadMemory(benchmark::State& state)
{
    const ManifestFile& file = ContentFile(static_cast<int>(state.range(0)));
    MeasurePeak(state, [&] {
        const auto content = DataModel::LoadManifest<DataModel::ContentManifest>(file.path);
        return content->GetPackages().size() == state.range(0);
    });
}

void BM_ContentRawParseMemory(benchmark::State& state)
{
    const ManifestFile& file = ContentFile(static_cast<int>(state.range(0)));
    MeasurePeak(state, [&] {
        rapidjson::Document document;
        return !document.Parse(file.bytes.constData(), file.bytes.size()).HasParseError();
    });
}

} // namespace

BENCHMARK(BM_ContentLoadMemory)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ContentRawParseMemory)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
