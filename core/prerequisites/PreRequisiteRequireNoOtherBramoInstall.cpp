/*
 * Makes sure one installer of this system runs at a time by taking a process-wide lock file. Check
 * tries the lock; if that fails, RefusalOf reads the reason from the same lock object and supplies
 * the text keys and path for the message. A full disk or an unwritable folder is thus reported as
 * such and not as a second installer.
 */
#include "core/prerequisites/PreRequisiteRequireNoOtherBramoInstall.h"

#include "core/constants/NameConstants.h"
#include "core/log/Log.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/SingleInstance.h"

#include <QDir>

namespace BramoInstaller::PreRequisiteManager {

using Core::UserVisibleStringsBase;

PreRequisiteRequireNoOtherBramoInstall::PreRequisiteRequireNoOtherBramoInstall(
    const QMap<QString, DataModel::PreRequisiteMessage>& messages)
    : FixedPreRequisite(messages)
{
    // Listed for two sequences under one id, so the check can run after loading and again right
    // before installing.
    SetExecuteAtSequences(
        {DataModel::PreRequisiteSequence::BeforeInstall, DataModel::PreRequisiteSequence::AfterLoading});
    SetType(DataModel::PreRequisiteType::CriticalRetry);
}

Core::Utils::SingleInstance& PreRequisiteRequireNoOtherBramoInstall::InstallerLock()
{
    // Created on first use and kept until the process ends. Check objects are short-lived; were
    // the lock a member of one, it would be released along with it.
    static Core::Utils::SingleInstance lock(Core::Constants::InstallerLockFileName);
    return lock;
}

PreRequisiteRequireNoOtherBramoInstall::LockRefusal
PreRequisiteRequireNoOtherBramoInstall::RefusalOf(const Core::Utils::SingleInstance& lock)
{
    // No other installation is seen when the lock file itself cannot be made: that is what to report.
    if (lock.IsLockFolderFull()) {
        // Names the lock file itself, while the next case names its folder, where the permission
        // is missing.
        return {LockRefusal::Cause::DiskFull, UserVisibleStringsBase::FixedPrereqErrorBriefNotEnoughSpace,
                UserVisibleStringsBase::FixedPrereqErrorDescrLockFileDiskFull,
                QDir::toNativeSeparators(lock.GetLockFilePath())};
    }
    if (lock.IsLockFileUnavailable()) {
        return {LockRefusal::Cause::NotCreatable, UserVisibleStringsBase::FixedPrereqErrorBriefNoPermission,
                UserVisibleStringsBase::FixedPrereqErrorDescrNoPermission,
                QDir::toNativeSeparators(lock.GetLockFolder())};
    }
    // Reached when neither file problem applies. The path stays empty because this description
    // names none.
    return {LockRefusal::Cause::HeldByAnother,
            UserVisibleStringsBase::FixedPrereqErrorBriefOtherInstallActive,
            UserVisibleStringsBase::FixedPrereqErrorDescrOtherInstallActive, QString()};
}

QString
PreRequisiteRequireNoOtherBramoInstall::ComposePreRequisiteId(const DataModel::PreRequisiteSequence&) const
{
    return QStringLiteral("require-no-other-bramo-install");
}

PreRequisiteResult PreRequisiteRequireNoOtherBramoInstall::Check(MetaVariables::MetaVariablesManager& manager,
                                                                 const Core::InstallMode&,
                                                                 const DataModel::PreRequisiteSequence&,
                                                                 const QString& id)
{
    Core::LogInfo(QStringLiteral(
        "PreRequisite for no other Bramo install begin [PreRequisiteRequireNoOtherBramoInstall]"));
    PreRequisiteResult result;
    Core::Utils::SingleInstance& lock = InstallerLock();
    if (lock.TryLock()) {
        Core::LogUserInfo(QStringLiteral("PreRequisite for other Bramo install successfully checked"));
    } else {
        // Must follow the failed TryLock directly, since the reason is read from the state that
        // attempt left in the lock.
        const LockRefusal refusal = RefusalOf(lock);
        const QString title = Text(manager, refusal.brief);
        QString description = Text(manager, refusal.description);
        // The path is inserted after Text has returned, so its characters are not processed as
        // part of the message text. With an empty path the description is used unchanged.
        if (!refusal.path.isEmpty()) {
            description = description.arg(refusal.path);
        }
        // The log separates a lock held by another installer from the two cases where the lock
        // file could not be made.
        Core::LogUserWarning(refusal.cause == LockRefusal::Cause::HeldByAnother
                                 ? QStringLiteral("No other Bramo installs required")
                                 : QStringLiteral("The installer's lock file cannot be created"));
        LogTitleAndDescription(title, description);
        result = Failure(id, title, description);
    }
    Core::LogInfo(QStringLiteral(
        "PreRequisite for no other Bramo install end [PreRequisiteRequireNoOtherBramoInstall]"));
    return result;
}

} // namespace BramoInstaller::PreRequisiteManager
