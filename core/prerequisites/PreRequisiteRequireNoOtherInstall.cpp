/*
 * Reports a retryable critical failure while Windows Installer is busy with another operation.
 * Unlike the check for another Bramo installer, it holds nothing after passing, so its answer
 * describes just the moment of the call.
 */
#include "core/prerequisites/PreRequisiteRequireNoOtherInstall.h"

#include "core/log/Log.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/SingleInstance.h"

namespace BramoInstaller::PreRequisiteManager {

using Core::UserVisibleStringsBase;

PreRequisiteRequireNoOtherInstall::PreRequisiteRequireNoOtherInstall(
    const QMap<QString, DataModel::PreRequisiteMessage>& messages)
    : FixedPreRequisite(messages)
{
    // Windows Installer may become busy between loading and installing, hence the two sequences.
    SetExecuteAtSequences(
        {DataModel::PreRequisiteSequence::BeforeInstall, DataModel::PreRequisiteSequence::AfterLoading});
    SetType(DataModel::PreRequisiteType::CriticalRetry);
}

QString PreRequisiteRequireNoOtherInstall::ComposePreRequisiteId(const DataModel::PreRequisiteSequence&) const
{
    // Differs from the id of the Bramo check, so both results can stand side by side in one merged
    // map.
    return QStringLiteral("require-no-other-install");
}

PreRequisiteResult PreRequisiteRequireNoOtherInstall::Check(MetaVariables::MetaVariablesManager& manager,
                                                            const Core::InstallMode&,
                                                            const DataModel::PreRequisiteSequence&,
                                                            const QString& id)
{
    Core::LogInfo(
        QStringLiteral("PreRequisite for no other install begin [PreRequisiteRequireNoOtherInstall]"));
    PreRequisiteResult result;
    // Asked once, with no waiting here.
    if (!Core::Utils::IsWindowsInstallerBusy()) {
        Core::LogUserInfo(QStringLiteral("PreRequisite for other install successfully checked"));
    } else {
        // The same texts are used when another Bramo installer holds the lock; the user sees one
        // wording for both, and the id and log lines tell them apart.
        const QString title = Text(manager, UserVisibleStringsBase::FixedPrereqErrorBriefOtherInstallActive);
        const QString description =
            Text(manager, UserVisibleStringsBase::FixedPrereqErrorDescrOtherInstallActive);
        Core::LogUserWarning(QStringLiteral("No other installs required"));
        LogTitleAndDescription(title, description);
        result = Failure(id, title, description);
    }
    Core::LogInfo(
        QStringLiteral("PreRequisite for no other install end [PreRequisiteRequireNoOtherInstall]"));
    return result;
}

} // namespace BramoInstaller::PreRequisiteManager
