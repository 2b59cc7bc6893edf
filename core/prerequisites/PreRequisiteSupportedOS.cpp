/*
 * Matches the detected operating system against the manifest's unsupported definitions first and
 * its supported ones second, and derives the severity of a failure from the outcome.
 * DetectedSystem carries the metavariable values into Matches, which MatchesAny applies to a whole
 * list. Check stores the chosen severity with SetType before it builds the failure, and
 * GetDescription picks the text for that severity and for console mode. ComposePreRequisiteId puts
 * a severity word into the id by a similar rule, so the two places have to be changed together.
 */
#include "core/prerequisites/PreRequisiteSupportedOS.h"

#include "core/constants/NameConstants.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/version/Version.h"

#include <QStringList>

#include <algorithm>

namespace BramoInstaller::PreRequisiteManager {

using Core::UserVisibleStringsBase;
using DataModel::OperatingSystemDefinition;
using DataModel::PreRequisiteType;
namespace Names = Core::Constants;

namespace {
// The host as the metavariables describe it. The version is parsed once here and then compared
// with the range of each definition.
struct DetectedSystem
{
    QString type;
    QString family;
    Core::Version version;
};

// All three tests must hold. The type must be equal apart from case, but the family only has to
// contain the definition's text: a definition "Server" would match a family "Windows Server". A
// definition with an empty family text therefore matches every family.
bool Matches(const OperatingSystemDefinition& definition, const DetectedSystem& system)
{
    return definition.GetOperatingSystemTypeString().toLower() == system.type.toLower() &&
           system.family.contains(definition.GetOperatingSystemString(), Qt::CaseInsensitive) &&
           definition.GetVersion().MatchRange(system.version);
}

// Logs every definition and tests each, also after a match: the log shows the whole list.
bool MatchesAny(const QList<OperatingSystemDefinition>& definitions, const DetectedSystem& system,
                const QString& kind)
{
    // Stays false for an empty list.
    bool matched = false;
    for (const OperatingSystemDefinition& definition : definitions) {
        Core::LogInfo(QStringLiteral("Analyzing %1 operating system definition.").arg(kind));
        Core::LogInfo(QStringLiteral("Operating %1 system type: '%2'.")
                          .arg(kind, definition.GetOperatingSystemTypeString()));
        Core::LogInfo(QStringLiteral("Operating %1 system family: '%2'.")
                          .arg(kind, definition.GetOperatingSystemString()));
        Core::LogInfo(QStringLiteral("Operating %1 system version range: '%2'.")
                          .arg(kind, definition.GetVersion().ToString()));
        if (Matches(definition, system)) {
            Core::LogInfo(QStringLiteral("Current operating system is %1.").arg(kind));
            matched = true;
        }
    }
    return matched;
}
} // namespace

// No type is set here, unlike in the other fixed checks, because the severity is known only once
// the lists have been compared; Check sets it on each failure.
PreRequisiteSupportedOS::PreRequisiteSupportedOS(
    const QMap<QString, DataModel::PreRequisiteMessage>& messages,
    const DataModel::SupportedOperatingSystem& supportedOperatingSystem)
    : FixedPreRequisite(messages), supportedOperatingSystem(supportedOperatingSystem)
{
    SetExecuteAtModes({Core::InstallMode::Install, Core::InstallMode::Modify});
    SetExecuteAtSequences({DataModel::PreRequisiteSequence::AfterLoading, InstallationConditionSequence});
}

QString PreRequisiteSupportedOS::ComposePreRequisiteId(const DataModel::PreRequisiteSequence& sequence) const
{
    const QList<OperatingSystemDefinition> supported =
        supportedOperatingSystem.GetSupportedOperatingSystems();
    QStringList parts;
    for (const OperatingSystemDefinition& definition : supported) {
        parts.append(QStringLiteral("Supported.") + definition.ToString());
    }
    // The prefixes keep a definition that stands in both lists as two parts; without them
    // removeDuplicates would merge the two.
    for (const OperatingSystemDefinition& definition :
         supportedOperatingSystem.GetUnSupportedOperatingSystems()) {
        parts.append(QStringLiteral("UnSupported.") + definition.ToString());
    }
    parts.removeDuplicates();
    // Sorting makes the id independent of the order in the manifest. It has to come before the
    // severity word is prepended, or that word would be sorted in among the definitions.
    std::sort(parts.begin(), parts.end());
    if (!supported.isEmpty()) {
        // An installation condition is critical whatever the record says. A Warning record thus
        // gives an id starting with "warning" at AfterLoading and one starting with "critical" for
        // the condition. With unsupported definitions only, the id has no severity word.
        const bool warning = supportedOperatingSystem.GetType() == PreRequisiteType::Warning &&
                             sequence != InstallationConditionSequence;
        parts.prepend(warning ? QStringLiteral("warning") : QStringLiteral("critical"));
    }
    return parts.isEmpty() ? QString() : parts.join(QLatin1Char('.'));
}

bool PreRequisiteSupportedOS::ShouldExecute(const Core::InstallMode& mode,
                                            const DataModel::PreRequisiteSequence& sequence) const
{
    // One list with entries is enough to run the check; with both empty there is nothing to
    // compare.
    return NeedToExecute(mode, sequence) &&
           (!supportedOperatingSystem.GetSupportedOperatingSystems().isEmpty() ||
            !supportedOperatingSystem.GetUnSupportedOperatingSystems().isEmpty());
}

QString PreRequisiteSupportedOS::GetDescription(const PreRequisiteType& type,
                                                MetaVariables::MetaVariablesManager& manager,
                                                bool consoleMode) const
{
    // Only the two types that have texts assign a key. The last branch returns early, so the null
    // pointer never reaches Translate.
    const char* key = nullptr;
    if (type == PreRequisiteType::Critical) {
        key = consoleMode ? UserVisibleStringsBase::PreRequisiteNotSupportedOSDescriptionSilent
                          : UserVisibleStringsBase::PreRequisiteNotSupportedOSDescription;
    } else if (type == PreRequisiteType::Warning) {
        key = consoleMode ? UserVisibleStringsBase::PreRequisiteNotTestedOSDescriptionSilent
                          : UserVisibleStringsBase::PreRequisiteNotTestedOSDescription;
    } else {
        return QString();
    }
    return manager.ResolveAllNamesUnchecked(UserVisibleStringsBase::Translate(key));
}

PreRequisiteResult PreRequisiteSupportedOS::Check(MetaVariables::MetaVariablesManager& manager,
                                                  const Core::InstallMode&,
                                                  const DataModel::PreRequisiteSequence& sequence,
                                                  const QString& id)
{
    Core::LogInfo(
        QStringLiteral("PreRequisite for supported operation system begin [PreRequisiteSupportedOS]"));
    DetectedSystem system;
    system.type = manager.GetValue(Names::OperatingSystemType, false).toString();
    system.family = manager.GetValue(Names::OperatingSystemFamily, false).toString();
    const QString versionText = manager.GetValue(Names::OperatingSystemVersion, false).toString();
    Core::LogInfo(QStringLiteral("Detected Operating System: type '%1', family '%2', version '%3'.")
                      .arg(system.type, system.family, versionText));
    // Parsed after the raw text has been logged, so the log shows the value as it was detected.
    system.version = Core::Version(versionText);

    // Unsupported definitions win: a host that matches both lists is rejected, and the supported
    // list is then neither tested nor logged.
    const bool unsupported = MatchesAny(supportedOperatingSystem.GetUnSupportedOperatingSystems(), system,
                                        QStringLiteral("un-supported"));
    bool supported = false;
    if (!unsupported) {
        Core::LogInfo(
            QStringLiteral("Current operating system is not un-supported. Check for supported list."));
        supported = MatchesAny(supportedOperatingSystem.GetSupportedOperatingSystems(), system,
                               QStringLiteral("supported"));
    }
    const bool consoleMode = IsConsoleMode(manager);
    PreRequisiteResult result;
    if (supported) {
        Core::LogUserInfo(
            QStringLiteral("All checks for preRequisite for supported operation system are passed"));
    } else {
        // With a Warning record, a host on the unsupported list gives Critical. A host on neither
        // list gives Warning at AfterLoading but Critical for an installation condition.
        const PreRequisiteType failureType = (unsupported || sequence == InstallationConditionSequence)
                                                 ? PreRequisiteType::Critical
                                                 : supportedOperatingSystem.GetType();
        // Has to precede Failure, which is not handed the severity as an argument. A passing check
        // leaves the type as it was.
        SetType(failureType);
        const bool critical = failureType == PreRequisiteType::Critical;
        // Every type other than Critical takes the "not tested" title, whereas GetDescription has
        // a text for Critical and Warning only and returns an empty one otherwise.
        const QString title = manager.ResolveAllNamesUnchecked(UserVisibleStringsBase::Translate(
            critical ? UserVisibleStringsBase::PreRequisiteNotSupportedOSTitle
                     : UserVisibleStringsBase::PreRequisiteNotTestedOSTitle));
        const QString description = GetDescription(failureType, manager, consoleMode);
        LogTitleAndDescription(title, description);
        result = Failure(id, title, description);
        // The branch affects only the log. A warning is logged as passed, yet the result returned
        // is not null, so the caller still receives it as something to show.
        if (critical) {
            Core::LogUserError(title);
            Core::LogUserInfo(
                QStringLiteral("Checks for preRequisite for supported operation system are failed"));
        } else {
            Core::LogUserWarning(title);
            Core::LogUserInfo(QStringLiteral(
                "Checks for preRequisite for supported operation system are passed with warning"));
        }
    }
    Core::LogInfo(
        QStringLiteral("PreRequisite for supported operation system end [PreRequisiteSupportedOS]"));
    return result;
}

} // namespace BramoInstaller::PreRequisiteManager
