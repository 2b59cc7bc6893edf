// Loads generated unified package manifests of 1, 10 and 100 MB (a package with very many payloads, as a
// damaged or hostile repository could serve) through the loader Mervik reads package manifests with (its
// signature check left out), next to reading the same file and parsing it with rapidjson alone. Time and
// memory must grow linearly with the size:
// - "bytes_per_second" should stay flat from 1 to 100 MB, and the fitted complexity should be O(N);
// - "peak_heap_per_byte" is the highest heap use during one load, above what was in use before it, per byte
//   of the file; it should stay flat too. The heap is counted by the benchmarks' shared heap counter.
#include "bench/support/HeapCounter.h"
#include "core/manifest/reader/UnifiedPackageManifestReader.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <rapidjson/document.h>

#include <cstddef>
#include <map>

namespace {

using namespace BramoInstaller;

QByteArray Payload(int i)
{
    const QByteArray name = "data-part" + QByteArray::number(i) + ".tar.gz";
    const QByteArray digest = QByteArray::number(qHash(name), 16).rightJustified(64, 'a');
    return "{\"fileName\":\"" + name + "\",\"size\":" + QByteArray::number(50000 + i) +
           ",\"url\":\"https://127.0.0.1/packages/" + name + "\",\"sha256\":\"" + digest +
           "\",\"cache\":true}";
}

QByteArray ManifestBytes(qint64 size)
{
    QByteArray text = R"({"id":"bramo.large","version":"1.0.0","type":"tgz","language":"en-us",)"
                      R"("installSubDir":"large","payloads":[)";
    text.reserve(size + 1024);
    for (int i = 0; text.size() < size; ++i) {
        text += (i == 0 ? "" : ",") + Payload(i);
    }
    return text + "]}";
}

struct ManifestFile
{
    QString path;
    qint64 size = 0;
};

const ManifestFile& FileOfMegabytes(int megabytes)
{
    static QTemporaryDir dir;
    static std::map<int, ManifestFile> files;
    auto found = files.find(megabytes);
    if (found == files.end()) {
        const QByteArray bytes = ManifestBytes(qint64(megabytes) << 20);
        ManifestFile file{dir.filePath(QStringLiteral("large-%1.json").arg(megabytes)), bytes.size()};
        QFile out(file.path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            file.path.clear();
        }
        found = files.emplace(megabytes, file).first;
    }
    return found->second;
}

/// Runs load once per iteration and reports the time per byte, the fitted complexity and the peak heap.
template <typename Load> void Measure(benchmark::State& state, Load load)
{
    const ManifestFile& file = FileOfMegabytes(static_cast<int>(state.range(0)));
    if (file.path.isEmpty()) {
        state.SkipWithError("cannot write the manifest");
        return;
    }
    long long peak = 0;
    for (auto _ : state) {
        const long long before = static_cast<long long>(BramoInstaller::Bench::HeapCounter::InUse());
        BramoInstaller::Bench::HeapCounter::ResetPeak();
        if (!load(file.path)) {
            state.SkipWithError("the manifest did not load");
            break;
        }
        peak = std::max(peak, static_cast<long long>(BramoInstaller::Bench::HeapCounter::Peak()) - before);
    }
    state.SetBytesProcessed(state.iterations() * file.size);
    state.SetComplexityN(file.size);
    state.counters["peak_heap_per_byte"] = static_cast<double>(peak) / static_cast<double>(file.size);
}

void BM_MervikLoad(benchmark::State& state)
{
    Measure(state, [](const QString& path) {
        const auto manifest = DataModel::LoadManifest<DataModel::UnifiedPackageManifest>(path);
        return manifest->GetPayloads().size() > 1000;
    });
}

void BM_ReadAndRawParse(benchmark::State& state)
{
    Measure(state, [](const QString& path) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            return false;
        }
        const QByteArray bytes = in.readAll();
        rapidjson::Document document;
        return !document.Parse(bytes.constData(), bytes.size()).HasParseError() && document.IsObject();
    });
}

} // namespace

BENCHMARK(BM_MervikLoad)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadAndRawParse)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
