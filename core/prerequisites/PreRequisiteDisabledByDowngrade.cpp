#include "core/prerequisites/PreRequisiteDisabledByDowngrade.h"

#include "core/log/Log.h"
#include "core/strings/UserVisibleStringsBase.h"

namespace BramoInstaller::PreRequisiteManager {

using Core::UserVisibleStringsBase;

namespace {
void LogEnd()
{
    Core::LogInfo(QStringLiteral(
        "PreRequisite for product node is disabled by downgrade end [PreRequisiteDisabledByDowngrade]"));
}
} // namespace

PreRequisiteDisabledByDowngrade::PreRequisiteDisabledByDowngrade(
    const QMap<QString, DataModel::PreRequisiteMessage>& messages, const QString& productName,
    const Core::Version& version)
    : FixedPreRequisite(messages), productName(productName), version(version)
{
    SetExecuteAtModes({Core::InstallMode::Install});
    SetExecuteAtSequences({DataModel::PreRequisiteSequence::AfterLoading});
    SetType(DataModel::PreRequisiteType::Critical);
}

QString PreRequisiteDisabledByDowngrade::ComposePreRequisiteId(const DataModel::PreRequisiteSequence&) const
{
    return QStringLiteral("disabled-by-downgrade");
}

PreRequisiteResult PreRequisiteDisabledByDowngrade::Check(MetaVariables::MetaVariablesManager& manager,
                                                          const Core::InstallMode&,
                                                          const DataModel::PreRequisiteSequence&,
                                                          const QString& id)
{
    Core::LogInfo(QStringLiteral(
        "PreRequisite for product node is disabled by downgrade begin [PreRequisiteDisabledByDowngrade]"));
    // Filled before the markers are resolved, so a marker inside the product name is resolved too.
    const QString title = Resolved(
        manager, UserVisibleStringsBase::Translate(UserVisibleStringsBase::PrereqErrorNodeDisabledByDowngrade)
                     .arg(productName, version.ToString()));
    const QString description =
        Text(manager, UserVisibleStringsBase::PrereqErrorDescrNodeDisabledByDowngrade);
    LogTitleAndDescription(title, description);
    LogEnd();
    return Failure(id, title, description);
}

void PreRequisiteDisabledByDowngrade::NotExecuted()
{
    LogEnd();
}

} // namespace BramoInstaller::PreRequisiteManager
