// Builds and selects over generated component graphs of 10,000 components, shaped three ways:
// - Chain: each component requires the next one;
// - FanOut: the product requires every component directly;
// - Layered: 100 layers of 100, each component requiring 3 of the next layer, the product all of the first.
// Each manifest is a real file beside a real node pool, listed with its SHA-256 as a content manifest lists
// it. BuildWithLoad creates the nodes and builds the graph, reading and checking every manifest;
// BuildEdges rebuilds the edges of a graph whose manifests are loaded. SelectAll selects the product;
// SelectOne selects one first-layer component of an otherwise selected graph (what a click on a component
// does); DeselectLeaf deselects one last-layer component of a selected graph, which takes every component
// above it along.
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/graph/GraphBuilder.h"
#include "installer/graph/Selection.h"
#include "installer/packages/UnifiedObjectsPool.h"
#include "tests/support/TestCheckSum.h"

#include <benchmark/benchmark.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

using namespace BramoInstaller;
using InstallClient::ComponentData;
using InstallClient::ComponentGraph;
using InstallClient::ComponentNode;
using InstallClient::ComponentNodePool;

constexpr int componentCount = 10000;
constexpr int layerWidth = 100;

enum class Shape
{
    Chain,
    FanOut,
    Layered,
};

QString Name(int i)
{
    return QStringLiteral("c%1").arg(i);
}

QStringList Dependencies(Shape shape, int i)
{
    QStringList ids;
    switch (shape) {
    case Shape::Chain:
        if (i + 1 < componentCount) {
            ids.append(Name(i + 1));
        }
        break;
    case Shape::FanOut:
        break;
    case Shape::Layered:
        if (i + layerWidth < componentCount) {
            const int next = (i / layerWidth + 1) * layerWidth;
            for (int k = 0; k < 3; ++k) {
                ids.append(Name(next + (i % layerWidth + k * 37) % layerWidth));
            }
        }
        break;
    }
    return ids;
}

QStringList RootDependencies(Shape shape)
{
    QStringList ids;
    const int count = shape == Shape::Chain ? 1 : shape == Shape::FanOut ? componentCount : layerWidth;
    for (int i = 0; i < count; ++i) {
        ids.append(Name(i));
    }
    return ids;
}

QByteArray Manifest(const QString& id, const QString& type, const QStringList& dependencies)
{
    QStringList entries;
    for (const QString& dependency : dependencies) {
        entries.append(QStringLiteral(R"({"id":"%1","version":"[1.0]","type":"required","visible":false})")
                           .arg(dependency));
    }
    return QStringLiteral(R"({"id":"%1","version":"1.0","type":"%2","visible":true,"dependencies":[%3]})")
        .arg(id, type, entries.join(QLatin1Char(',')))
        .toUtf8();
}

// The manifest files of one shape, written once per process.
struct Fixture
{
    explicit Fixture(Shape shape)
    {
        Write(QStringLiteral("product"),
              Manifest(QStringLiteral("product"), QStringLiteral("product"), RootDependencies(shape)));
        for (int i = 0; i < componentCount; ++i) {
            Write(Name(i), Manifest(Name(i), QStringLiteral("component"), Dependencies(shape, i)));
        }
    }

    void Write(const QString& id, const QByteArray& json)
    {
        InstallClient::ManifestReference reference;
        reference.path = QDir(folder.path()).filePath(id + QStringLiteral("/manifest.json"));
        QDir().mkpath(QFileInfo(reference.path).path());
        QFile file(reference.path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(json);
        }
        reference.checksums = {TestSupport::MakeCheckSum(
            Core::ChecksumAlgorithm::sha256,
            QString::fromLatin1(QCryptographicHash::hash(json, QCryptographicHash::Sha256).toHex()))};
        references.emplace_back(id, reference);
    }

    QTemporaryDir folder;
    std::vector<std::pair<QString, InstallClient::ManifestReference>> references;
};

// A pool with its graph, built from the fixture.
struct Product
{
    explicit Product(const Fixture& fixture)
    {
        graph.pool = &pool;
        for (const auto& [id, reference] : fixture.references) {
            ComponentNode* node = pool.GetOrAdd(InstallClient::Index{id, Core::Version("1.0"), {}}, reference,
                                                environment, InstallClient::FileSizes());
            if (id == QStringLiteral("product")) {
                graph.root = node;
            }
        }
        InstallClient::BuildGraph(&graph, graph.root);
    }

    void ClearEdges()
    {
        pool.ForEach([](ComponentNode* node) {
            node->children.clear();
            node->parents.clear();
            node->detached = true;
        });
    }
    void SetSelection(int state)
    {
        pool.ForEach([state](ComponentNode* node) { node->selectionState = state; });
    }
    ComponentNode* Node(int i) const { return pool.Find(Name(i), Core::Version("1.0"), {}); }

    std::shared_ptr<MetaVariables::MetaVariablesManager> environment =
        std::make_shared<MetaVariables::MetaVariablesManager>();
    ComponentNodePool pool;
    ComponentGraph graph;
};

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
