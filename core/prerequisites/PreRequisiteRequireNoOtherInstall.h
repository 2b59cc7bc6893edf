#pragma once

#include "core/prerequisites/FixedPreRequisite.h"

namespace BramoInstaller::PreRequisiteManager {

/// No Windows Installer operation runs on the machine (its execution mutex is free); id
/// "require-no-other-install".
class PreRequisiteRequireNoOtherInstall : public FixedPreRequisite
{
public:
    explicit PreRequisiteRequireNoOtherInstall(const QMap<QString, DataModel::PreRequisiteMessage>& messages);

    QString GetName() const override { return QStringLiteral("Require no other install"); }

protected:
    QString ComposePreRequisiteId(const DataModel::PreRequisiteSequence& sequence) const override;
    PreRequisiteResult Check(MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
                             const DataModel::PreRequisiteSequence& sequence, const QString& id) override;
};

} // namespace BramoInstaller::PreRequisiteManager
