#include "packagemanager/ideintegration/EclipseVersion.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"

namespace BramoInstaller::PackageManager::IDEIntegration {

Core::Version ParseEclipseVersion(const QString& text)
{
    try {
        return Core::Version(text);
    } catch (const Core::CoreException& e) {
        Core::LogError(QStringLiteral("Failed to parse version. %1").arg(e.GetMessage()));
    }
    try {
        return Core::Version::ConvertFromEclipseVersion(text);
    } catch (const Core::CoreException& e) {
        Core::LogError(QStringLiteral("Failed to parse modified version. %1").arg(e.GetMessage()));
    }
    return Core::Version();
}

} // namespace BramoInstaller::PackageManager::IDEIntegration
