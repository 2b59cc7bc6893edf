// The install filter sequence over the generated layered graph of 10,000 components (bench/support/
// GeneratedGraph.h), with the installer's cache database (no installed rows) and every component carrying an
// installation size and one payload to be downloaded: InstallSequence runs the whole sequence of eleven
// filters as the installer does when the product is loaded; SizeFilterOnly runs the size filter alone over
// the selected graph, and SelectAll the selection of the product alone, the anchor that the sequence does
// as one of its steps. Each reports the peak heap the run adds ("peak_heap_MiB").
#include "bench/support/GeneratedGraph.h"
#include "bench/support/HeapCounter.h"
#include "core/cachedb/CacheDatabase.h"
#include "core/log/Log.h"
#include "core/manifest/PreRequisites.h"
#include "installer/filters/InstallFilterAction.h"
#include "installer/filters/SizeFilter.h"
#include "installer/graph/Selection.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace BramoInstaller;
using InstallClient::ComponentData;

struct Machine
{
    Machine()
        : fixture(
              Bench::GraphShape::Layered,
              QStringLiteral(R"("installDir":{"id":"bench.root","linux":{"perMachine":"%1","perUser":"%1"}},)"
                             R"("installSize":{"installDir":1048576},)")
                  .arg(QDir(folder.path()).filePath(QStringLiteral("target"))),
              QStringLiteral(R"("installSize":{"installDir":5368709120},)"
                             R"("payloads":[{"fileName":"data.zip","size":4294967296}],)")),
          product(fixture), database(QDir(folder.path()).filePath(QStringLiteral("cache.db")),
                                     PackageManagerCommon::DB::CacheDatabase::Mode::ReadWrite)
    {
        database.Open();
    }

    QString Path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    QTemporaryDir folder;
    Bench::GeneratedFixture fixture;
    Bench::GeneratedProduct product;
    PackageManagerCommon::DB::CacheDatabase database;
    MetaVariables::MetaVariablesManager installer;
};

Machine& TheMachine()
{
    static Machine machine;
    return machine;
}

void SetLog(const benchmark::State& state)
{
    static QTemporaryDir folder;
    static bool open = false;
    const bool wanted = state.range(0) != 0;
    if (wanted && !open) {
        Core::Log::OpenLogFile(QDir(folder.path()).filePath(QStringLiteral("bench.log")), false, false);
    } else if (!wanted && open) {
        Core::Log::CloseLogFile(false);
    }
    open = wanted;
}

// Runs the work once per iteration and reports the greatest heap it added over what was in use before.
void Measure(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& work)
{
    long long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        const auto before = static_cast<long long>(Bench::HeapCounter::InUse());
        Bench::HeapCounter::ResetPeak();
        state.ResumeTiming();
        work();
        peak = std::max(peak, static_cast<long long>(Bench::HeapCounter::Peak()) - before);
    }
    state.counters["peak_heap_MiB"] = static_cast<double>(peak) / (1 << 20);
}

void InstallSequence(benchmark::State& state)
{
    SetLog(state);
    Machine& machine = TheMachine();
    InstallClient::ComponentGraph& graph = machine.product.graph;
    QHash<QString, PreRequisiteManager::PreRequisiteResult> results;
    Measure(
        state, [] {},
        [&] {
            InstallClient::InstallFilterAction action(
                &graph, nullptr, &machine.database, machine.Path("installer"), machine.Path("packages"),
                machine.Path("downloads"), DataModel::PreRequisites(), &results, &machine.installer);
            action.Execute();
        });
    if (graph.root->selectionState != ComponentData::Selected || graph.installationSize <= 0) {
        state.SkipWithError("the sequence did not select and size the product");
    }
    state.counters["installation_GiB"] = static_cast<double>(graph.installationSize) / (qint64{1} << 30);
}

void SizeFilterOnly(benchmark::State& state)
{
    SetLog(state);
    Machine& machine = TheMachine();
    InstallClient::ComponentGraph& graph = machine.product.graph;
    Measure(
        state, [&] { InstallClient::SelectNode(&graph, graph.root, false); },
        [&] {
            InstallClient::SizeFilter filter(&graph, Core::InstallMode::Install, machine.Path("installer"),
                                             machine.Path("packages"), machine.Path("downloads"), {}, {},
                                             nullptr);
            filter.Execute();
        });
    state.counters["installation_GiB"] = static_cast<double>(graph.installationSize) / (qint64{1} << 30);
}

void SelectAll(benchmark::State& state)
{
    SetLog(state);
    Machine& machine = TheMachine();
    InstallClient::ComponentGraph& graph = machine.product.graph;
    Measure(
        state, [&] { machine.product.SetSelection(ComponentData::NotSelected); },
        [&] { InstallClient::SelectNode(&graph, graph.root, false); });
}

void WithAndWithoutLog(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"log"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);
}

} // namespace

BENCHMARK(SelectAll)->Apply(WithAndWithoutLog);
BENCHMARK(SizeFilterOnly)->Apply(WithAndWithoutLog);
BENCHMARK(InstallSequence)->Apply(WithAndWithoutLog);

BENCHMARK_MAIN();
