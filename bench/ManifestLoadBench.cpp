// Loads whole manifests through the loaders and parses the very same bytes with rapidjson alone:
// - a generated content manifest of 20,000 unified packages with 5 payloads each (and a dependency, a
//   product tag and display texts), also at 5,000 to 40,000 packages so the complexity line shows that the
//   duplicate tests of packages and payloads stay linear;
// - the studio core package of the test fixtures, a unified package manifest with every block filled.
// The ratio of each Load to its RawParse pair is the cost of building the records over parsing alone.
// The Memory pair compares the heap peak of loading the content manifest from its file (the bytes read
// included) with the heap that rapidjson's own tree of the same bytes takes (the bytes already in memory),
// and the Phase rows split the load into reading, parsing (in place) and building the records; the rest of
// a Load is releasing them.
#include "bench/support/HeapCounter.h"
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

#include <algorithm>
#include <cstddef>
#include <map>

namespace {

using namespace BramoInstaller;

constexpr int payloadsPerPackage = 5;

QByteArray PackageEntry(int i)
{
    const QByteArray n = QByteArray::number(i);
    QByteArray text = "{\"id\":\"bramo.component.p" + n + "\",\"version\":\"12.4." + n +
                      "\",\"type\":\"tgz\",\"language\":\"en-us\",\"visible\":true,\"installSubDir\":\"p" +
                      n + "\",\"display\":{\"localized\":{\"language\":\"en-us\",\"title\":\"Component " + n +
                      "\"}},\"dependencies\":[{\"id\":\"bramo.component.p" + QByteArray::number(i / 2) +
                      "\",\"version\":\"[1.0,2.0)\"}],\"PushBackProductTag\":[\"bench\"],"
                      "\"installSize\":{\"installDir\":" +
                      QByteArray::number(1000000 + i * 17) + "},\"payloads\":[";
    for (int p = 0; p < payloadsPerPackage; ++p) {
        const QByteArray name = "p" + n + "-" + QByteArray::number(p) + ".tar.gz";
        const QByteArray digest = QByteArray::number(qHash(name), 16).rightJustified(64, 'a');
        text += (p == 0 ? "" : ",") + QByteArray("{\"fileName\":\"") + name +
                "\",\"size\":" + QByteArray::number(50000 + i + p) + ",\"url\":\"https://127.0.0.1/" + name +
                "\",\"sha256\":\"" + digest + "\"}";
    }
    return text + "]}";
}

QByteArray ContentBytes(int packages)
{
    QByteArray text = R"({"id":"bramo.content","version":"1.0.0","type":"contentmanifest",)"
                      R"("manifestVersion":"1.0","minimalPackageManagerVersion":"3.0",)"
                      R"("payloads":[{"fileName":"common.tar.gz","sha256":"abcdef"}],"packages":[)";
    for (int i = 0; i < packages; ++i) {
        if (i > 0) {
            text += ',';
        }
        text += PackageEntry(i);
    }
    return text + "]}";
}

struct ManifestFile
{
    QByteArray bytes;
    QString path;
};

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

const ManifestFile& ContentFile(int packages)
{
    static std::map<int, ManifestFile> files;
    auto found = files.find(packages);
    if (found == files.end()) {
        ManifestFile file{ContentBytes(packages),
                          Folder().filePath(QStringLiteral("content-%1.json").arg(packages))};
        QFile out(file.path);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(file.bytes);
        }
        found = files.emplace(packages, file).first;
    }
    return found->second;
}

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
BENCHMARK(BM_ContentLoadMemory)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ContentRawParseMemory)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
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
