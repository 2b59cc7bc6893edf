// Builds and selects over the generated component graphs of 10,000 components
// (bench/support/GeneratedGraph.h: chain, fan-out, layered). BuildWithLoad creates the nodes and builds the
// graph, reading and checking every manifest; BuildEdges rebuilds the edges of a graph whose manifests are
// loaded. SelectAll selects the product; SelectOne selects one first-layer component of an otherwise selected
// graph (what a click on a component does); DeselectLeaf deselects one last-layer component of a selected
// graph, which takes every component above it along.
#include "bench/support/GeneratedGraph.h"
#include "core/log/Log.h"
#include "installer/graph/Selection.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

using namespace BramoInstaller;
using Bench::GeneratedFixture;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;
using Shape = Bench::GraphShape;
using Fixture = GeneratedFixture;
using Product = Bench::GeneratedProduct;
constexpr int componentCount = Bench::generatedComponentCount;

const Fixture& FixtureOf(Shape shape)
{
    static std::map<Shape, std::unique_ptr<Fixture>> fixtures;
    auto& fixture = fixtures[shape];
    if (!fixture) {
        fixture = std::make_unique<Fixture>(shape);
    }
    return *fixture;
}

Product& ProductOf(Shape shape)
{
    static std::map<Shape, std::unique_ptr<Product>> products;
    auto& product = products[shape];
    if (!product) {
        product = std::make_unique<Product>(FixtureOf(shape));
    }
    return *product;
}

// The main log goes to a file, as in the engine (log:1), or nowhere, to show what the decisions cost
// without their log lines (log:0). The log flushes every line, so that a crash keeps what led to it.
void SetLog(const benchmark::State& state)
{
    static QTemporaryDir folder;
    static bool open = false;
    const bool wanted = state.range(1) != 0;
    if (wanted && !open) {
        Core::Log::OpenLogFile(QDir(folder.path()).filePath(QStringLiteral("bench.log")), false, false);
    } else if (!wanted && open) {
        Core::Log::CloseLogFile(false);
    }
    open = wanted;
}

Shape ShapeOf(const benchmark::State& state)
{
    return static_cast<Shape>(state.range(0));
}

void BuildWithLoad(benchmark::State& state)
{
    SetLog(state);
    const Fixture& fixture = FixtureOf(ShapeOf(state));
    for (auto _ : state) {
        auto product = std::make_unique<Product>(fixture);
        benchmark::DoNotOptimize(product->graph.root);
        state.PauseTiming();
        product.reset();
        state.ResumeTiming();
    }
}

void BuildEdges(benchmark::State& state)
{
    SetLog(state);
    Product& product = ProductOf(ShapeOf(state));
    for (auto _ : state) {
        state.PauseTiming();
        product.ClearEdges();
        state.ResumeTiming();
        InstallClient::BuildGraph(&product.graph, product.graph.root);
    }
}

void SelectAll(benchmark::State& state)
{
    SetLog(state);
    Product& product = ProductOf(ShapeOf(state));
    for (auto _ : state) {
        state.PauseTiming();
        product.SetSelection(ComponentData::NotSelected);
        state.ResumeTiming();
        InstallClient::SelectNode(&product.graph, product.graph.root, false);
    }
    if (product.graph.root->selectionState != ComponentData::Selected) {
        state.SkipWithError("the product was not selected");
    }
}

void SelectOne(benchmark::State& state)
{
    SetLog(state);
    Product& product = ProductOf(ShapeOf(state));
    ComponentNode* first = product.Node(0);
    for (auto _ : state) {
        state.PauseTiming();
        product.SetSelection(ComponentData::Selected);
        first->selectionState = ComponentData::NotSelected;
        state.ResumeTiming();
        InstallClient::SelectNode(&product.graph, first, false);
    }
}

void DeselectLeaf(benchmark::State& state)
{
    SetLog(state);
    Product& product = ProductOf(ShapeOf(state));
    ComponentNode* leaf = product.Node(componentCount - 1);
    for (auto _ : state) {
        state.PauseTiming();
        product.SetSelection(ComponentData::Selected);
        state.ResumeTiming();
        InstallClient::DeselectNode(&product.graph, leaf, nullptr);
    }
}

void Shapes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"shape", "log"});
    for (int log : {1, 0}) {
        for (Shape shape : {Shape::Chain, Shape::FanOut, Shape::Layered}) {
            benchmark->Args({static_cast<int>(shape), log});
        }
    }
    benchmark->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BuildWithLoad)->Apply(Shapes)->Iterations(3);
BENCHMARK(BuildEdges)->Apply(Shapes);
BENCHMARK(SelectAll)->Apply(Shapes);
BENCHMARK(SelectOne)->Apply(Shapes);
BENCHMARK(DeselectLeaf)->Apply(Shapes);

BENCHMARK_MAIN();
