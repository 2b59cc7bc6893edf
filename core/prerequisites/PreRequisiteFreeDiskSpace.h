#pragma once

#include "core/prerequisites/FixedPreRequisite.h"

namespace BramoInstaller::PreRequisiteManager {

/// Every volume the installation writes to has room for what goes there: the sizes of the directories
/// on one volume are summed and compared with its free space, and a volume that seems to have room
/// proves it by reserving the whole amount in a probe file that is removed again at once. Id
/// "free-disk-space"; a shortage is critical-retry, a volume that cannot be examined only a warning.
class PreRequisiteFreeDiskSpace : public FixedPreRequisite
{
public:
    /// directorySizes: bytes to be written below each directory (which need not exist yet).
    PreRequisiteFreeDiskSpace(const QMap<QString, DataModel::PreRequisiteMessage>& messages,
                              const QHash<QString, qint64>& directorySizes);

    QString GetName() const override { return QStringLiteral("Free Disk Space"); }

protected:
    QString ComposePreRequisiteId(const DataModel::PreRequisiteSequence& sequence) const override;
    bool ShouldExecute(const Core::InstallMode& mode,
                       const DataModel::PreRequisiteSequence& sequence) const override;
    PreRequisiteResult Check(MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
                             const DataModel::PreRequisiteSequence& sequence, const QString& id) override;

private:
    QHash<QString, qint64> directorySizes;
};

} // namespace BramoInstaller::PreRequisiteManager
