#pragma once

#include "core/platform/MountTable.h"
#include "core/prerequisites/FixedPreRequisite.h"

namespace BramoInstaller::PreRequisiteManager {

/// The installation directory's volume does not carry one of the manifest's forbidden file systems; id
/// "unsupported-file-systems" followed by the forbidden type names.
class PreRequisiteUnsupportedFileSystems : public FixedPreRequisite
{
public:
    PreRequisiteUnsupportedFileSystems(const QMap<QString, DataModel::PreRequisiteMessage>& messages,
                                       const QString& directory,
                                       const QList<DataModel::FileSystemType>& fileSystems,
                                       const Platform::MountTable& mounts = Platform::MountTable());

    QString GetName() const override { return QStringLiteral("Unsupported File Systems"); }

protected:
    QString ComposePreRequisiteId(const DataModel::PreRequisiteSequence& sequence) const override;
    PreRequisiteResult Check(MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
                             const DataModel::PreRequisiteSequence& sequence, const QString& id) override;

private:
    QList<DataModel::FileSystemType> fileSystems;
    QString directory;
    Platform::MountTable mounts;
};

} // namespace BramoInstaller::PreRequisiteManager
