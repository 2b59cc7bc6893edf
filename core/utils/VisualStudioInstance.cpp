#include "core/utils/VisualStudioInstance.h"

#include "core/log/Log.h"

namespace BramoInstaller::Core::Utils {

VisualStudioInstance::VisualStudioInstance()
    : stateTexts{{0, QStringLiteral("The instance state has not been determined")},
                 {1, QStringLiteral("The instance installation path exists")},
                 {2, QStringLiteral("A product is registered to the instance")},
                 {4, QStringLiteral("No reboot is required for the instance")},
                 {8, QStringLiteral("No errors were reported for the instance")},
                 {StateComplete, QStringLiteral("The instance represents a complete install")}}
{
}

bool VisualStudioInstance::HasPackage(const QString& id) const
{
    for (const VisualStudioPackageReference& package : Packages) {
        if (package.Id == id) {
            return true;
        }
    }
    return false;
}

QString VisualStudioInstance::GetPackageVersion(const QString& id) const
{
    for (const VisualStudioPackageReference& package : Packages) {
        if (package.Id == id) {
            return package.Version;
        }
    }
    return QString();
}

void VisualStudioInstance::Dump() const
{
    const auto yesNo = [](bool value) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    };
    Log& log = Log::Instance();
    log.WriteFormatted(LogLevel::Info, false,
                       QStringLiteral("**************** Instance info *****************"));
    log.WriteFormatted(LogLevel::Info, false, QStringLiteral("InstanceId         : {}"), InstanceId);
    log.WriteFormatted(LogLevel::Info, false, QStringLiteral("IsComplete         : {}"), yesNo(Complete));
    log.WriteFormatted(LogLevel::Info, false, QStringLiteral("IsLaunchable       : {}"), yesNo(Launchable));
    log.WriteFormatted(LogLevel::Info, false, QStringLiteral("InstallationState  : {}"), GetStateText(State));
    log.WriteFormatted(LogLevel::Info, false, QStringLiteral("InstallationVersion: {}"), InstallationVersion);
    log.WriteFormatted(LogLevel::Info, false, QStringLiteral("InstallationPath   : {}"), InstallationPath);
    log.WriteFormatted(LogLevel::Info, false, QStringLiteral("ProductId          : {}"), ProductId);
    log.WriteFormatted(LogLevel::Info, false, QStringLiteral("ProductPath        : {}"), ProductPath);
    log.WriteFormatted(LogLevel::Info, false, QStringLiteral("DisplayName        : {}"), DisplayName);
    log.WriteFormatted(LogLevel::Info, false,
                       QStringLiteral("************************************************"));
}

} // namespace BramoInstaller::Core::Utils
