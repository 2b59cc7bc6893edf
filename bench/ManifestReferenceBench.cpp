// Reading a manifest reference whose payload list grows from 1,000 to 64,000 entries, every tenth one a
// repeated file name that is dropped with a warning. The repeat check keeps an index of file names, so the
// time per payload should stay flat as the list grows (the complexity line reports it).
#include "core/json/JsonDocument.h"
#include "core/manifest/reader/ManifestReferenceReader.h"

#include <benchmark/benchmark.h>

namespace {

using namespace BramoInstaller;

QString ReferenceText(int payloads)
{
    QString text =
        QStringLiteral(R"({"id": "bench.ref", "version": "1.0", "type": "packagemanifest", "payloads": [)");
    for (int i = 0; i < payloads; ++i) {
        const int name = i % 10 == 9 ? i - 1 : i;
        text += QStringLiteral(R"(%1{"fileName": "payload-%2.bin", "size": %3, "sha256": "ab%2"})")
                    .arg(i == 0 ? QString() : QStringLiteral(","))
                    .arg(name)
                    .arg(i);
    }
    return text + QStringLiteral("]}");
}

void BM_ReadReferencePayloads(benchmark::State& state)
{
    const int payloads = static_cast<int>(state.range(0));
    Core::Json::JsonDocument document;
    if (document.ParseJsonString(ReferenceText(payloads)) != Core::ReturnCode::Success) {
        state.SkipWithError("the generated reference does not parse");
        return;
    }
    const Core::Json::JsonObject root = document.GetJsonObject();
    for (auto _ : state) {
        const auto reference = DataModel::DeserializeManifestReference(root);
        benchmark::DoNotOptimize(reference->GetPayloads().size());
    }
    state.SetItemsProcessed(state.iterations() * payloads);
    state.SetComplexityN(payloads);
}

} // namespace

BENCHMARK(BM_ReadReferencePayloads)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
