// Loads whole manifests through the loaders and parses the very same bytes with rapidjson alone:
// - a generated content manifest of 20,000 unified packages with 5 payloads each (and a dependency, a
//   product tag and display texts), also at 5,000 to 40,000 packages so the complexity line shows that the
//   duplicate tests of packages and payloads stay linear;
// - the studio core package of the test fixtures, a unified package manifest with every block filled.
// The ratio of each Load to its RawParse pair is the cost of building the records over parsing alone.
// The Phase rows split the content load into reading, parsing (in place) and building the records; the
// rest of a Load is releasing them. ManifestMemoryBench compares the heap peaks.
#include "bench/support/ContentManifestFile.h"
#include "core/json/JsonDocument.h"
#include "core/manifest/reader/ContentManifestReader.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/manifest/reader/UnifiedPackageManifestReader.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <rapidjson/document.h>

namespace {

using namespace BramoInstaller;

using Bench::ContentFile;
using Bench::ManifestFile;

const ManifestFile& UnifiedFile()
{
    static const ManifestFile file = [] {
        ManifestFile result;
        result.path =
            QStringLiteral(BRAMO_SOURCE_DIR "/tests/data/manifests/studio/packages/studio-core.json");
        QFile in(result.path);
        if (in.open(QIODevice::ReadOnly)) {
            result.bytes = in.readAll();
        }
        return result;
    }();
    return file;
}

void RawParse(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state) {
        rapidjson::Document document;
        if (document.Parse(bytes.constData(), bytes.size()).HasParseError()) {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ContentLoad(benchmark::State& state)
{
    const ManifestFile& file = ContentFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto content = DataModel::LoadManifest<DataModel::ContentManifest>(file.path);
        if (content->GetPackages().size() != state.range(0)) {
            state.SkipWithError("packages were lost");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * file.bytes.size());
    state.SetComplexityN(state.range(0));
}

void BM_PhaseRead(benchmark::State& state)
{
    const ManifestFile& file = ContentFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QByteArray data;
        DataModel::Detail::ReadManifestBytes(file.path, data);
        benchmark::DoNotOptimize(data.size());
    }
}

void BM_PhaseParse(benchmark::State& state)
{
    const ManifestFile& file = ContentFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QByteArray data;
        DataModel::Detail::ReadManifestBytes(file.path, data);
        Core::Json::JsonDocument document;
        document.ParseJsonBuffer(std::move(data), file.path);
        benchmark::DoNotOptimize(document.IsObject());
    }
}

void BM_PhaseDeserialize(benchmark::State& state)
{
    const ManifestFile& file = ContentFile(static_cast<int>(state.range(0)));
    QByteArray data;
    DataModel::Detail::ReadManifestBytes(file.path, data);
    Core::Json::JsonDocument document;
    document.ParseJsonBuffer(std::move(data), file.path);
    for (auto _ : state) {
        auto content =
            DataModel::DeserializeManifestFamily<DataModel::ContentManifest>(document.GetJsonObject());
        state.PauseTiming();
        content.reset();
        state.ResumeTiming();
    }
}

void BM_ContentRawParse(benchmark::State& state)
{
    RawParse(state, ContentFile(static_cast<int>(state.range(0))).bytes);
}

void BM_UnifiedPackageLoad(benchmark::State& state)
{
    const ManifestFile& file = UnifiedFile();
    for (auto _ : state) {
        const auto package = DataModel::LoadManifest<DataModel::UnifiedPackageManifest>(file.path);
        benchmark::DoNotOptimize(package->GetPayloads().size());
    }
    state.SetBytesProcessed(state.iterations() * file.bytes.size());
}

void BM_UnifiedPackageRawParse(benchmark::State& state)
{
    RawParse(state, UnifiedFile().bytes);
}

} // namespace

BENCHMARK(BM_ContentLoad)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContentRawParse)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhaseRead)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhaseParse)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhaseDeserialize)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContentLoad)
    ->Name("BM_ContentLoadScaling")
    ->RangeMultiplier(2)
    ->Range(5000, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_UnifiedPackageLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnifiedPackageRawParse)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
