#pragma once

#include "core/manifest/Manifest.h"
#include "core/manifest/ManifestEnums.h"

#include <QString>

namespace BramoInstaller::DataModel {

class PackageState;
PackageState DeserializePackageState(const Core::Json::JsonObject& object);

/// One package of an installed product as the state manifest records it: the package's header, whether it
/// is installed, where and how large.
class PackageState : public Manifest
{
public:
    PackageState() = default;

    InstallState GetInstallState() const { return installState; }
    QString GetInstallDir() const { return installDir; }
    qint64 GetInstallSize() const { return installSize; }

protected:
    void SetInstallState(const InstallState& value) { installState = value; }
    void SetInstallDir(const QString& value) { installDir = value; }
    void SetInstallSize(const qint64& value) { installSize = value; }

private:
    friend PackageState DeserializePackageState(const Core::Json::JsonObject& object);

    InstallState installState = InstallState::NotInstalled;
    QString installDir;
    qint64 installSize = 0;
};

} // namespace BramoInstaller::DataModel
