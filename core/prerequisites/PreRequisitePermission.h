#pragma once

#include "core/prerequisites/FixedPreRequisite.h"

namespace BramoInstaller::PreRequisiteManager {

/// The installation may write into every directory it will use, proven by writing and deleting a
/// one-byte probe file in the deepest existing folder of each; id "permissions".
class PreRequisitePermission : public FixedPreRequisite
{
public:
    PreRequisitePermission(const QMap<QString, DataModel::PreRequisiteMessage>& messages,
                           const QList<QString>& directories);

    QString GetName() const override { return QStringLiteral("Permission"); }

protected:
    QString ComposePreRequisiteId(const DataModel::PreRequisiteSequence& sequence) const override;
    bool ShouldExecute(const Core::InstallMode& mode,
                       const DataModel::PreRequisiteSequence& sequence) const override;
    PreRequisiteResult Check(MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
                             const DataModel::PreRequisiteSequence& sequence, const QString& id) override;

private:
    QList<QString> directories;
};

} // namespace BramoInstaller::PreRequisiteManager
