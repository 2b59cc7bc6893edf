/*
 * Compares the host architecture metavariable with the architectures the manifest allows and fails
 * critically when it is not among them. The id, the decision to run and the verdict all come from
 * the one set filled in the constructor. ComposePreRequisiteId and Check both know only x86 and
 * x64, so an architecture added to one has to be added to the other.
 */
#include "core/prerequisites/PreRequisiteSupportedHostArchitecture.h"

#include "core/constants/NameConstants.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QStringList>

namespace BramoInstaller::PreRequisiteManager {

using DataModel::HostArchitecture;
namespace Names = Core::Constants;

// Copying the list into a set drops repeated entries and fixes their order.
PreRequisiteSupportedHostArchitecture::PreRequisiteSupportedHostArchitecture(
    const QMap<QString, DataModel::PreRequisiteMessage>& messages, const QList<HostArchitecture>& list)
    : FixedPreRequisite(messages), architectures(list.begin(), list.end())
{
    // Repair and Remove are left out, so this check does not stop them on a host that is not
    // allowed.
    SetExecuteAtModes({Core::InstallMode::Install, Core::InstallMode::Modify});
    SetExecuteAtSequences({DataModel::PreRequisiteSequence::AfterLoading, InstallationConditionSequence});
    SetType(DataModel::PreRequisiteType::Critical);
}

QString
PreRequisiteSupportedHostArchitecture::ComposePreRequisiteId(const DataModel::PreRequisiteSequence&) const
{
    QStringList parts{QStringLiteral("supportedHostArchitecture")};
    // The set iterates in the order of the enumerators, so the id is the same whichever way round
    // the manifest lists the architectures.
    for (HostArchitecture architecture : architectures) {
        if (architecture == HostArchitecture::X86) {
            parts.append(Names::ArchitectureX86);
        } else if (architecture == HostArchitecture::X64) {
            parts.append(Names::ArchitectureX64);
        }
    }
    // The list starts with the fixed word, so one part alone means no known architecture was
    // added, and the id is then empty. One known architecture gives two parts, joined by a dot.
    return parts.size() < 2 ? QString() : parts.join(QLatin1Char('.'));
}

bool PreRequisiteSupportedHostArchitecture::ShouldExecute(
    const Core::InstallMode& mode, const DataModel::PreRequisiteSequence& sequence) const
{
    // An empty set means no restriction. Without this test Check would fail on every host, since
    // both counts would be 0.
    return NeedToExecute(mode, sequence) && !architectures.empty();
}

PreRequisiteResult PreRequisiteSupportedHostArchitecture::Check(MetaVariables::MetaVariablesManager& manager,
                                                                const Core::InstallMode&,
                                                                const DataModel::PreRequisiteSequence&,
                                                                const QString& id)
{
    Core::LogInfo(
        QStringLiteral("PreRequisite for host architecture begin [PreRequisiteSupportedHostArchitecture]"));
    const QString current = manager.GetValue(Names::HostArchitecture, false).toString();
    Core::LogInfo(QStringLiteral("Current Architecture = [%1]").arg(current));
    // The comparison is exact, including case. A missing or unknown architecture value matches
    // neither line and therefore fails.
    const bool passed =
        (current == Names::ArchitectureX86 && architectures.count(HostArchitecture::X86) > 0) ||
        (current == Names::ArchitectureX64 && architectures.count(HostArchitecture::X64) > 0);
    PreRequisiteResult result;
    if (passed) {
        Core::LogUserInfo(QStringLiteral("PreRequisite for host architecture successfully checked"));
    } else {
        using Core::UserVisibleStringsBase;
        const QString title =
            Text(manager, UserVisibleStringsBase::PreRequisiteSupportedHostArchitectureTitle);
        const QString description =
            Text(manager, UserVisibleStringsBase::PreRequisiteSupportedHostArchitectureDescription);
        LogTitleAndDescription(title, description);
        result = Failure(id, title, description);
    }
    Core::LogInfo(
        QStringLiteral("PreRequisite for host architecture end [PreRequisiteSupportedHostArchitecture]"));
    return result;
}

} // namespace BramoInstaller::PreRequisiteManager
