#include "core/utils/FileVersion.h"

#include "core/log/Log.h"
#include "core/platform/PeVersionResource.h"
#include "core/utils/PathUtils.h"

namespace BramoInstaller::Core::Utils {

using Platform::PeVersionResource;

FileVersion::FileVersion(const QString& filePath) : filePath(filePath) {}

bool FileVersion::HasVersionInfo() const
{
    return PeVersionResource::Read(ToLongPath(filePath)).IsValid();
}

Version FileVersion::GetVersion() const
{
    const PeVersionResource resource = PeVersionResource::Read(ToLongPath(filePath));
    if (!resource.IsValid()) {
        Log::Instance().WriteFormatted(
            LogLevel::Warning, false,
            QStringLiteral("<FileVersion::GetVersion> Cannot get version info size "
                           "for '{}', error: {}"),
            filePath, resource.GetErrorCode());
        return Version();
    }
    const auto fixed = resource.GetFixedFileVersion();
    if (!fixed) {
        LogWarningFormatted(QStringLiteral("<FileVersion::GetVersion> Cannot get version info for '{}'"),
                            filePath);
        return Version();
    }
    const QString text = QStringLiteral("%1.%2.%3.%4")
                             .arg(fixed->mostSignificant >> 16)
                             .arg(fixed->mostSignificant & 0xFFFF)
                             .arg(fixed->leastSignificant >> 16)
                             .arg(fixed->leastSignificant & 0xFFFF);
    return Version(text);
}

} // namespace BramoInstaller::Core::Utils
