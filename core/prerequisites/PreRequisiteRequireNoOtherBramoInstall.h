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

    /// Why the installer's lock could not be taken, with the keys of the texts that tell it and the path
    /// the description names (empty when it names none).
    struct LockRefusal
    {
        enum class Cause
        {
            DiskFull,      // the lock file's disk has no room for it
            NotCreatable,  // the lock file cannot be made in its folder
            HeldByAnother, // another installer holds the lock
        };
        Cause cause;
        const char* brief;
        const char* description;
        QString path;
    };
    /// For a lock whose last TryLock failed.
    static LockRefusal RefusalOf(const Core::Utils::SingleInstance& lock);

protected:
    QString ComposePreRequisiteId(const DataModel::PreRequisiteSequence& sequence) const override;
    PreRequisiteResult Check(MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
                             const DataModel::PreRequisiteSequence& sequence, const QString& id) override;
};

} // namespace BramoInstaller::PreRequisiteManager
