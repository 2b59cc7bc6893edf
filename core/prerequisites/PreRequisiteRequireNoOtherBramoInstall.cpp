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
    SetExecuteAtSequences(
        {DataModel::PreRequisiteSequence::BeforeInstall, DataModel::PreRequisiteSequence::AfterLoading});
    SetType(DataModel::PreRequisiteType::CriticalRetry);
}

Core::Utils::SingleInstance& PreRequisiteRequireNoOtherBramoInstall::InstallerLock()
{
    static Core::Utils::SingleInstance lock(Core::Constants::InstallerLockFileName);
    return lock;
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
    } else if (lock.IsLockFileUnavailable()) {
        // No other installation was seen: the lock file itself cannot be made, which is what to report.
        const bool full = lock.IsLockFolderFull();
        const QString title = Text(manager, full ? UserVisibleStringsBase::FixedPrereqErrorBriefNotEnoughSpace
                                                 : UserVisibleStringsBase::FixedPrereqErrorBriefNoPermission);
        const QString description =
            full ? Text(manager, UserVisibleStringsBase::FixedPrereqErrorDescrLockFileDiskFull)
                       .arg(QDir::toNativeSeparators(lock.GetLockFilePath()))
                 : Text(manager, UserVisibleStringsBase::FixedPrereqErrorDescrNoPermission)
                       .arg(QDir::toNativeSeparators(lock.GetLockFolder()));
        Core::LogUserWarning(QStringLiteral("The installer's lock file cannot be created"));
        LogTitleAndDescription(title, description);
        result = Failure(id, title, description);
    } else {
        const QString title = Text(manager, UserVisibleStringsBase::FixedPrereqErrorBriefOtherInstallActive);
        const QString description =
            Text(manager, UserVisibleStringsBase::FixedPrereqErrorDescrOtherInstallActive);
        Core::LogUserWarning(QStringLiteral("No other Bramo installs required"));
        LogTitleAndDescription(title, description);
        result = Failure(id, title, description);
    }
    Core::LogInfo(QStringLiteral(
        "PreRequisite for no other Bramo install end [PreRequisiteRequireNoOtherBramoInstall]"));
    return result;
}

} // namespace BramoInstaller::PreRequisiteManager
