#include "core/manifest/VSIXPackage.h"

#include "core/log/Log.h"

namespace BramoInstaller::DataModel {

VSIXPackage::~VSIXPackage() = default;

void VSIXPackage::PushBackVSVersion(const QString& text)
{
    const Core::Version version(text);
    if (vsVersions.contains(version)) {
        Core::LogWarning(
            QStringLiteral("<VSIXPackage::PushBackVSVersion>. Package %1 already has VSVersion %2")
                .arg(GetId(), text));
        return;
    }
    vsVersions.append(version);
}

} // namespace BramoInstaller::DataModel
