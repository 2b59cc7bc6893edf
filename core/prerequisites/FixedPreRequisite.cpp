#include "core/prerequisites/FixedPreRequisite.h"

#include "core/constants/NameConstants.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/strings/UserVisibleStringsBase.h"

namespace BramoInstaller::PreRequisiteManager {

using Core::UserVisibleStringsBase;

QSet<QString> FixedPreRequisite::GetPreRequisiteIds(const Core::InstallMode& mode,
                                                    const DataModel::PreRequisiteSequence& sequence) const
{
    const QString id = ComposePreRequisiteId(sequence);
    if (!ShouldExecute(mode, sequence) || id.isNull()) {
        return {};
    }
    return {id};
}

QHash<QString, PreRequisiteResult> FixedPreRequisite::Execute(MetaVariables::MetaVariablesManager& manager,
                                                              const Core::InstallMode& mode,
                                                              const DataModel::PreRequisiteSequence& sequence,
                                                              const QSet<QString>& skipIds)
{
    const QString id = ComposePreRequisiteId(sequence);
    if (!ShouldExecute(mode, sequence) || id.isNull() || skipIds.contains(id)) {
        NotExecuted();
        return {};
    }
    PreRequisiteResult result;
    try {
        result = Check(manager, mode, sequence, id);
    } catch (const Core::CoreException& error) {
        result = NotPerformed(manager, id, error.GetMessage());
    } catch (const std::exception& error) {
        result = NotPerformed(manager, id, QString::fromLocal8Bit(error.what()));
    }
    return {{id, result}};
}

PreRequisiteResult FixedPreRequisite::Failure(const QString& id, const QString& title,
                                              const QString& description) const
{
    return PreRequisiteResult(DataModel::PreRequisiteId(id, GetType()), title, description);
}

QString FixedPreRequisite::Text(MetaVariables::MetaVariablesManager& manager, const char* key)
{
    return Resolved(manager, UserVisibleStringsBase::Translate(key));
}

QString FixedPreRequisite::Resolved(MetaVariables::MetaVariablesManager& manager, const QString& text)
{
    bool ok = false;
    return manager.ResolveAllNames(text, ok);
}

void FixedPreRequisite::LogTitleAndDescription(const QString& title, const QString& description)
{
    Core::LogUserInfo(QStringLiteral("Title [%1]").arg(title));
    Core::LogUserInfo(QStringLiteral("Description [%1]").arg(description));
}

bool FixedPreRequisite::IsConsoleMode(MetaVariables::MetaVariablesManager& manager)
{
    return manager.GetValue(Core::Constants::ConsoleMode, false).toBool();
}

PreRequisiteResult FixedPreRequisite::NotPerformed(MetaVariables::MetaVariablesManager& manager,
                                                   const QString& id, const QString& reason) const
{
    Core::LogUserWarning(QStringLiteral("PreRequisite %1 could not be performed: %2").arg(id, reason));
    const QString title =
        Text(manager, UserVisibleStringsBase::PreRequisiteCheckNotPerformedTitle).arg(GetName());
    const QString description =
        Text(manager, UserVisibleStringsBase::PreRequisiteCheckNotPerformedDescription).arg(reason);
    LogTitleAndDescription(title, description);
    return Failure(id, title, description);
}

} // namespace BramoInstaller::PreRequisiteManager
