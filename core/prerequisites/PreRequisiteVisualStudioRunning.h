#pragma once

#include "core/manifest/ManifestEnums.h"
#include "core/prerequisites/IPreRequisite.h"

#include <QList>
#include <QMap>
#include <QString>

#include <set>

namespace BramoInstaller::PreRequisiteManager {

/// Refuses to go on while a Visual Studio release the package integrates with runs: a listed release
/// running under the current user fails that release's id, any release running under another account
/// fails "visualStudioRunning.OtherUsers". Reads the running variables of the Visual Studio searcher.
class PreRequisiteVisualStudioRunning : public IPreRequisite
{
public:
    static const QString OtherUsersId;

    PreRequisiteVisualStudioRunning(const QMap<QString, DataModel::PreRequisiteMessage>& messages,
                                    const QList<DataModel::IDE>& releases);

    QSet<QString> GetPreRequisiteIds(const Core::InstallMode& mode,
                                     const DataModel::PreRequisiteSequence& sequence) const override;
    QHash<QString, PreRequisiteResult> Execute(MetaVariables::MetaVariablesManager& manager,
                                               const Core::InstallMode& mode,
                                               const DataModel::PreRequisiteSequence& sequence,
                                               const QSet<QString>& skipIds) override;
    QString GetName() const override { return QStringLiteral("Visual Studio Running"); }

private:
    bool NeedToExecute(const Core::InstallMode& mode, const DataModel::PreRequisiteSequence& sequence) const;
    /// The ids of the releases, in ascending release order; releases without an id are left out.
    QList<QString> ComposePreRequisiteIds() const;
    QString GetDescription(const Core::InstallMode& mode, bool silent, const QString& year) const;

    QMap<QString, QString> descriptionKeys;
    std::set<DataModel::IDE> releases;
};

} // namespace BramoInstaller::PreRequisiteManager
