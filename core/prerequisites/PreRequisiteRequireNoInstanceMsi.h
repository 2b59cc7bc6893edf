#pragma once

#include "core/prerequisites/IPreRequisite.h"

#include <QMap>
#include <QString>

namespace BramoInstaller::InstallClient {
struct ComponentGraph;
} // namespace BramoInstaller::InstallClient

namespace BramoInstaller::PreRequisiteManager {

/// Refuses an installation into a named instance ("InstanceId" not empty) while the selected components
/// include a Windows Installer package: such packages register machine-wide and cannot live side by side.
/// The graph is the active product's and is not owned.
class PreRequisiteRequireNoInstanceMsi : public IPreRequisite
{
public:
    static const QString Id;

    PreRequisiteRequireNoInstanceMsi(const QMap<QString, DataModel::PreRequisiteMessage>& messages,
                                     InstallClient::ComponentGraph* graph);

    QSet<QString> GetPreRequisiteIds(const Core::InstallMode& mode,
                                     const DataModel::PreRequisiteSequence& sequence) const override;
    QHash<QString, PreRequisiteResult> Execute(MetaVariables::MetaVariablesManager& manager,
                                               const Core::InstallMode& mode,
                                               const DataModel::PreRequisiteSequence& sequence,
                                               const QSet<QString>& skipIds) override;
    QString GetName() const override { return QStringLiteral("Require No Instance Msi"); }

    /// Whether a selected node of the graph carries a Windows Installer package; each node counts once
    /// however many paths lead to it.
    bool AreMsiComponentsPresent();

private:
    QString ComposePreRequisiteId() const { return Id; }

    InstallClient::ComponentGraph* graph;
};

} // namespace BramoInstaller::PreRequisiteManager
