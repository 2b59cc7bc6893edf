#pragma once

#include "core/prerequisites/FixedPreRequisite.h"
#include "core/utils/SingleInstance.h"

namespace BramoInstaller::PreRequisiteManager {

/// No other installer of this system runs; id "require-no-other-bramo-install". A pass leaves this
/// process holding the installer's single-instance lock, which it keeps until it ends.
class PreRequisiteRequireNoOtherBramoInstall : public FixedPreRequisite
{
public:
    explicit PreRequisiteRequireNoOtherBramoInstall(
        const QMap<QString, DataModel::PreRequisiteMessage>& messages);

    QString GetName() const override { return QStringLiteral("Require no other Bramo install"); }

    /// The installer's process-wide single-instance lock (".installer_lock_file" in the user's runtime
    /// folder).
    static Core::Utils::SingleInstance& InstallerLock();

protected:
    QString ComposePreRequisiteId(const DataModel::PreRequisiteSequence& sequence) const override;
    PreRequisiteResult Check(MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
                             const DataModel::PreRequisiteSequence& sequence, const QString& id) override;
};

} // namespace BramoInstaller::PreRequisiteManager
