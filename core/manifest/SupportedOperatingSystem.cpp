/*
 * Collects the supported and refused system definitions of a package and reduces the severity of a
 * mismatch to two levels. Both lists use the same duplicate test, each on its own entries only.
 */
#include "core/manifest/SupportedOperatingSystem.h"

#include "core/log/Log.h"

namespace BramoInstaller::DataModel {

// Ranges are compared for equality, not overlap, so two different ranges of one system both stay,
// even where they share versions.
bool ContainsOperatingSystem(const QList<OperatingSystemDefinition>& list,
                             const OperatingSystemDefinition& definition)
{
    for (const OperatingSystemDefinition& existing : list) {
        if (existing.GetOperatingSystem() == definition.GetOperatingSystem() &&
            existing.GetVersion() == definition.GetVersion()) {
            return true;
        }
    }
    return false;
}

void SupportedOperatingSystem::SetType(const PreRequisiteType& newType)
{
    // CriticalRetry becomes Critical, and any value other than these two, including one added to
    // the enumeration later, becomes Warning.
    const bool critical = newType == PreRequisiteType::Critical || newType == PreRequisiteType::CriticalRetry;
    type = critical ? PreRequisiteType::Critical : PreRequisiteType::Warning;
}

void SupportedOperatingSystem::PushBackSupportedOperatingSystem(const OperatingSystemDefinition& definition)
{
    if (ContainsOperatingSystem(supported, definition)) {
        Core::LogWarning(
            QStringLiteral("<SupportedOS::PushBackSupportedOperatingSystem>. SupportedOperatingSystem "
                           "already has OperatingSystemDefinition [%1] in supported list")
                .arg(definition.ToString()));
        return;
    }
    supported.append(definition);
}

void SupportedOperatingSystem::PushBackUnSupportedOperatingSystem(const OperatingSystemDefinition& definition)
{
    // Only the refused list is searched, so a definition that is also in the supported list is
    // still added here.
    if (ContainsOperatingSystem(unsupported, definition)) {
        Core::LogWarning(
            QStringLiteral("<SupportedOS::PushBackUnSupportedOperatingSystem>. "
                           "SupportedOperatingSystem already has OperatingSystemDefinition [%1] in "
                           "unSupported list")
                .arg(definition.ToString()));
        return;
    }
    unsupported.append(definition);
}

} // namespace BramoInstaller::DataModel
