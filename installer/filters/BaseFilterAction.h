#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/sequence/IAction.h"

#include <QList>
#include <QString>

#include <memory>

namespace BramoInstaller::InstallClient {

class BaseFilter;

/// The filters a sequence can hold, in the order the sequences run them (each sequence leaves some out).
enum class FilterKind
{
    Reset,
    Searcher,
    DefaultSelection,
    InstallationDirectory,
    Installed,
    LockInstallationDirectory,
    Coexistence,
    AfterLoadingPreRequisites,
    IDEIntegrationData,
    InstallConditions,
    Size,
};

/// Marks a product's graph for one installation mode: builds that mode's sequence of filters and runs it
/// once, synchronously. A failing filter stops the sequence; its exception reaches the caller unchanged
/// in kind and message, and what the earlier filters marked stays.
class BaseFilterAction : public Core::Sequence::IAction
{
public:
    ~BaseFilterAction() override;

protected:
    /// The graph is not owned and may be null.
    explicit BaseFilterAction(ComponentGraph* graph);

    /// Logs "Run <mode> filters sequence", runs the filters of the kinds in order and logs
    /// "<Mode> filters sequence - done." (mode in lower case, e.g. "install").
    void RunFilters(const QString& mode, const QList<FilterKind>& kinds);
    /// The filter of the kind with this action's arguments. The base makes the filters that need the graph
    /// alone; null for a kind the engine has no filter for, which the sequence then goes without.
    virtual std::unique_ptr<BaseFilter> CreateFilter(FilterKind kind);

    ComponentGraph* graph;
};

} // namespace BramoInstaller::InstallClient
