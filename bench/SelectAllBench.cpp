// Select-all over a product of 1,000 components, as the wizard's models see it: the engine announces the
// new selection and sizes, the components model refreshes its cached states, both filters follow, the
// presenter fills in the sizes, and a view reads the summary's rows. The anchor is the engine stand-in
// alone, so the difference is what the front end adds.
#include "installer/frontend/DataPresenter.h"
#include "tests/installer/frontend/FakeInstaller.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;

namespace {

constexpr int componentCount = 1000;

void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void Prepare(FakeInstaller& installer)
{
    installer.activeProduct = true;
    installer.installMode = Core::InstallMode::Install;
    for (int i = 0; i < componentCount; ++i) {
        const Index component{QStringLiteral("component%1").arg(i),
                              Core::Version(QStringLiteral("1.0.%1").arg(i)), QString()};
        installer.components << component;
        installer.otherTopLevel.insert(component.ObjectId());
        installer.componentSizes.insert(component.ObjectId(), {1 << 20, 1 << 19});
    }
}

void Deselect(FakeInstaller& installer)
{
    installer.selectedComponents.clear();
    Q_EMIT installer.ComponentsSelectionChanged();
    Settle();
}

// One select-all from a clean selection; only the selection itself is timed.
void SelectAll(benchmark::State& state, FakeInstaller& installer)
{
    state.PauseTiming();
    Deselect(installer);
    state.ResumeTiming();
    installer.SelectAllComponents(false);
    Settle();
}

void BM_SelectAllAnchorEngineOnly(benchmark::State& state)
{
    FakeInstaller installer;
    Prepare(installer);
    for (auto _ : state) {
        SelectAll(state, installer);
    }
}

void BM_SelectAllThroughTheModels(benchmark::State& state)
{
    FakeInstaller installer;
    Prepare(installer);
    UI::DataPresenter presenter(&installer);
    Settle();
    for (auto _ : state) {
        SelectAll(state, installer);
        // What a summary view reads after the change.
        QAbstractItemModel* summary = presenter.SelectedComponents();
        for (int row = 0; row < summary->rowCount(); ++row) {
            const QModelIndex index = summary->index(row, 0);
            benchmark::DoNotOptimize(index.data(UI::ComponentsModel::NameRole));
            benchmark::DoNotOptimize(index.data(UI::ComponentsModel::IsSelectedRole));
            benchmark::DoNotOptimize(index.data(UI::ComponentsModel::InstalledSizeRole));
        }
        if (summary->rowCount() != componentCount) {
            state.SkipWithError("not every component reached the summary");
        }
    }
}

} // namespace

BENCHMARK(BM_SelectAllAnchorEngineOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SelectAllThroughTheModels)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
