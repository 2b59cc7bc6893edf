#pragma once

#include "core/metavariables/ISearcher.h"
#include "core/version/VersionRange.h"

namespace BramoInstaller::InstallClient {
struct ComponentGraph;
}

namespace BramoInstaller::MetaVariables {

/// Looks a package up in the component graph of the product being installed. For each id X it answers X
/// (the package is in the graph), X_IsEnabled, X_IsInstalled and X_IsSelected; all are searched again after
/// ResetValues, since the selection changes while the user chooses. A package not in the graph is false.
class UnifiedPackageGraphSearcher : public ISearcher
{
public:
    /// graph is not owned and may be null; the product that owns it outlives the searcher.
    UnifiedPackageGraphSearcher(MetaVariablesManager* environment, const QStringList& ids,
                                const QString& packageId, const Core::VersionRange& versionRange,
                                const QString& language, InstallClient::ComponentGraph* graph);

    QHash<QString, QVariant> Execute(const QString& variableName) override;

private:
    QString packageId;
    Core::VersionRange versionRange;
    QString language;
    InstallClient::ComponentGraph* graph = nullptr;
};

} // namespace BramoInstaller::MetaVariables
