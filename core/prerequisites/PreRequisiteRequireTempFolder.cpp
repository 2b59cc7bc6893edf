/*
 * Fails a critical prerequisite at the AfterLoading sequence when the directory found for the
 * temporary folder cannot be written to. ShouldExecute gates the check on the required flag, and
 * ComposePreRequisiteId supplies one fixed id. Check reads the TempFolder metavariable, tests the
 * directory derived from it and returns either a null result or a Failure with the translated
 * texts.
 */
#include "core/prerequisites/PreRequisiteRequireTempFolder.h"

#include "core/constants/NameConstants.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/FileQueries.h"

#include <QFileInfo>

namespace BramoInstaller::PreRequisiteManager {

using Core::UserVisibleStringsBase;

PreRequisiteRequireTempFolder::PreRequisiteRequireTempFolder(
    const QMap<QString, DataModel::PreRequisiteMessage>& messages, const bool& required)
    : FixedPreRequisite(messages), required(required)
{
    // No install modes are set here, unlike in the architecture and operating system checks, so
    // whatever FixedPreRequisite starts with applies.
    SetExecuteAtSequences({DataModel::PreRequisiteSequence::AfterLoading});
    SetType(DataModel::PreRequisiteType::Critical);
}

QString PreRequisiteRequireTempFolder::ComposePreRequisiteId(const DataModel::PreRequisiteSequence&) const
{
    return QStringLiteral("require-temp-folder");
}

bool PreRequisiteRequireTempFolder::ShouldExecute(const Core::InstallMode& mode,
                                                  const DataModel::PreRequisiteSequence& sequence) const
{
    // With required false the check is off in every mode and sequence.
    return NeedToExecute(mode, sequence) && required;
}

PreRequisiteResult PreRequisiteRequireTempFolder::Check(MetaVariables::MetaVariablesManager& manager,
                                                        const Core::InstallMode&,
                                                        const DataModel::PreRequisiteSequence&,
                                                        const QString& id)
{
    Core::LogInfo(QStringLiteral("PreRequisite for temporary folder begin [PreRequisiteRequireTempFolder]"));
    const QString folder = manager.GetValue(Core::Constants::TempFolder, false).toString();
    // The tests below run on what this lookup returns, not on the configured path, while the log
    // line shows the configured path.
    const QString directory = Core::Utils::GetLastExistingDirectory(folder);
    Core::LogInfo(QStringLiteral("Temp Folder = [%1]").arg(folder));
    const QFileInfo info(directory);
    // Stays null, which means the prerequisite is met, unless the failure branch replaces it.
    PreRequisiteResult result;
    // An empty path, a missing one, a plain file and a directory without write access all lead to
    // the failure branch.
    if (!directory.isEmpty() && info.exists() && info.isDir() && info.isWritable()) {
        Core::LogUserInfo(QStringLiteral("PreRequisite for temporary folder successfully checked"));
    } else {
        const QString title = Text(manager, UserVisibleStringsBase::FixedPrereqErrorBriefTempFolder);
        const QString description = Text(manager, UserVisibleStringsBase::FixedPrereqErrorDescrTempFolder);
        Core::LogUserWarning(QStringLiteral("Temp folder is required"));
        LogTitleAndDescription(title, description);
        result = Failure(id, title, description);
    }
    Core::LogInfo(QStringLiteral("PreRequisite for temporary folder end [PreRequisiteRequireTempFolder]"));
    return result;
}

} // namespace BramoInstaller::PreRequisiteManager
