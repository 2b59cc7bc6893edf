#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/InstallationSize.h"
#include "core/manifest/Manifest.h"

#include <QList>

#include <memory>

namespace BramoInstaller::DataModel {

class UnifiedPackageManifest;
std::unique_ptr<UnifiedPackageManifest>
DeserializeUnifiedPackageManifest(const Core::Json::JsonObject& object);

/// The manifest of one installable package: its header and the space it needs in its installation
/// directory and in further locations. The package's other parts join this record as their readers do.
class UnifiedPackageManifest : public Manifest
{
public:
    UnifiedPackageManifest() = default;

    /// Bytes needed in the installation directory.
    qint64 GetInstallationDirectorySize() const { return installationDirectorySize; }
    /// Bytes needed in further locations, in manifest order; locations stay as written (variable markers
    /// included).
    QList<InstallationSize> GetAdditionalDirectorySizes() const { return additionalDirectorySizes; }

protected:
    void SetInstallationDirectorySize(const qint64& size) { installationDirectorySize = size; }
    void PushBackAdditionalDirectorySize(const InstallationSize& size)
    {
        additionalDirectorySizes.append(size);
    }

private:
    friend std::unique_ptr<UnifiedPackageManifest>
    DeserializeUnifiedPackageManifest(const Core::Json::JsonObject& object);

    qint64 installationDirectorySize = 0;
    QList<InstallationSize> additionalDirectorySizes;
};

} // namespace BramoInstaller::DataModel
