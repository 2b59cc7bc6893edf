#include "core/manifest/NativeDependency.h"

#include "core/log/Log.h"
#include "core/manifest/SupportedOperatingSystem.h"

namespace BramoInstaller::DataModel {

NativeDependency::~NativeDependency() = default;

void NativeDependency::SetType(const DependencyType& newType)
{
    switch (newType) {
    case DependencyType::Recommended:
    case DependencyType::Required:
        type = newType;
        break;
    case DependencyType::Optional:
        // The package engines know no optional packages; such a dependency is offered like a recommended one.
        type = DependencyType::Recommended;
        break;
    }
}

void NativeDependency::PushBackSupportedOperatingSystem(const OperatingSystemDefinition& definition)
{
    if (ContainsOperatingSystem(supportedOperatingSystems, definition)) {
        Core::LogWarning(
            QStringLiteral("<NativeDependency::PushBackSupportedOperatingSystem>. NativeDependency "
                           "already has OperatingSystemDefinition [%1] in supported list")
                .arg(definition.ToString()));
        return;
    }
    supportedOperatingSystems.append(definition);
}

} // namespace BramoInstaller::DataModel
