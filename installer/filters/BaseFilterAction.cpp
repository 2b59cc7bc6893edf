#include "installer/filters/BaseFilterAction.h"

#include "core/log/Log.h"
#include "core/sequence/ExecutionSequence.h"
#include "installer/filters/DefaultSelectionFilter.h"
#include "installer/filters/ResetFilter.h"

namespace BramoInstaller::InstallClient {

BaseFilterAction::BaseFilterAction(ComponentGraph* graph) : graph(graph) {}

BaseFilterAction::~BaseFilterAction() = default;

void BaseFilterAction::RunFilters(const QString& mode, const QList<FilterKind>& kinds)
{
    Core::LogInfo(QStringLiteral("Run %1 filters sequence").arg(mode));
    Core::Sequence::ExecutionSequence sequence;
    for (const FilterKind kind : kinds) {
        std::unique_ptr<BaseFilter> filter = CreateFilter(kind);
        if (filter) {
            sequence.AddStep(std::move(filter));
        }
    }
    sequence.Execute();
    QString capitalised = mode;
    if (!capitalised.isEmpty()) {
        capitalised[0] = capitalised[0].toUpper();
    }
    Core::LogInfo(QStringLiteral("%1 filters sequence - done.").arg(capitalised));
}

std::unique_ptr<BaseFilter> BaseFilterAction::CreateFilter(FilterKind kind)
{
    switch (kind) {
    case FilterKind::Reset:
        return std::make_unique<ResetFilter>(graph);
    case FilterKind::DefaultSelection:
        return std::make_unique<DefaultSelectionFilter>(graph);
    default:
        return nullptr;
    }
}

} // namespace BramoInstaller::InstallClient
