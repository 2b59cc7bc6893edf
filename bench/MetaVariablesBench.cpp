#include "core/expression/Expression.h"
#include "core/metavariables/MetaVariablesManager.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

using namespace BramoInstaller;

namespace {

// A template of 1,000 markers over a parent chain, each value holding a further marker, as install paths
// built from InstallDir do.
void BM_ResolveTemplateWith1000Markers(benchmark::State& state)
{
    auto root = std::make_shared<MetaVariables::MetaVariablesManager>();
    root->SetValue("InstallDir", "/opt/product");
    MetaVariables::MetaVariablesManager component(root);
    QString text;
    for (int i = 0; i < 1000; ++i) {
        const QString name = QStringLiteral("Folder%1").arg(i);
        component.SetValue(name, QStringLiteral("[InstallDir]/part%1").arg(i));
        text += QStringLiteral("[%1];").arg(name);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(MetaVariables::ResolveTemplate(text, &component));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ResolveTemplateWith1000Markers)->Unit(benchmark::kMillisecond);

// 10,000 installation conditions, each on a fresh wrapper as the callers make them.
void BM_Evaluate10000Conditions(benchmark::State& state)
{
    MetaVariables::MetaVariablesManager environment;
    environment.SetValue("OperatingSystemType", "linux");
    environment.SetValue("tools_IsInstalled", "1");
    environment.SetValue("Version", 12);
    for (auto _ : state) {
        int trueCount = 0;
        for (int i = 0; i < 10000; ++i) {
            Expression::Expression condition(environment);
            if (condition.Calculate(
                    "[OperatingSystemType] == 'linux' && tools_IsInstalled && [Version] > 10") &&
                condition.Result()) {
                ++trueCount;
            }
        }
        benchmark::DoNotOptimize(trueCount);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Evaluate10000Conditions)->Unit(benchmark::kMillisecond);

} // namespace

// The JavaScript engine needs an application object, as every program has.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
