/*
 * Tests whether the process has administrator rights and reports a critical failure with a
 * translated title and description if it lacks rights it needs. The constructor sets when the
 * check applies and how severe it is; Check does the test and builds the result.
 */
#include "core/prerequisites/PreRequisiteRequireAdminRights.h"

#include "core/log/Log.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/Process.h"

namespace BramoInstaller::PreRequisiteManager {

using Core::UserVisibleStringsBase;

PreRequisiteRequireAdminRights::PreRequisiteRequireAdminRights(
    const QMap<QString, DataModel::PreRequisiteMessage>& messages, const bool& required)
    : FixedPreRequisite(messages), required(required)
{
    // The second sequence lets a component's installation condition use this check; without it the
    // check would serve the manifest's prerequisites alone.
    SetExecuteAtSequences({DataModel::PreRequisiteSequence::AfterLoading, InstallationConditionSequence});
    SetType(DataModel::PreRequisiteType::Critical);
}

QString PreRequisiteRequireAdminRights::ComposePreRequisiteId(const DataModel::PreRequisiteSequence&) const
{
    // The sequence is ignored, so a result obtained after loading can stand in for the same check
    // in an installation condition.
    return QStringLiteral("require-admin-rights");
}

PreRequisiteResult PreRequisiteRequireAdminRights::Check(MetaVariables::MetaVariablesManager& manager,
                                                         const Core::InstallMode&,
                                                         const DataModel::PreRequisiteSequence&,
                                                         const QString& id)
{
    Core::LogInfo(QStringLiteral("PreRequisite for admin rights begin [PreRequisiteRequireAdminRights]"));
    PreRequisiteResult result;
    // Passes with rights, or without them when none are required. The default-constructed result
    // is left as it is and means success.
    if (Core::Utils::IsUserAdmin() || !required) {
        Core::LogUserInfo(QStringLiteral("PreRequisite for admin rights successfully checked"));
    } else {
        const QString title = Text(manager, UserVisibleStringsBase::FixedPrereqErrorBriefNoAdminRights);
        const QString description = Text(manager, UserVisibleStringsBase::FixedPrereqErrorDescrNoAdminRights);
        Core::LogUserWarning(QStringLiteral("Admin rights required"));
        LogTitleAndDescription(title, description);
        result = Failure(id, title, description);
    }
    Core::LogInfo(QStringLiteral("PreRequisite for admin rights end [PreRequisiteRequireAdminRights]"));
    return result;
}

} // namespace BramoInstaller::PreRequisiteManager
