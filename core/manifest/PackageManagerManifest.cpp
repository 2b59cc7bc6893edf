#include "core/manifest/PackageManagerManifest.h"

namespace BramoInstaller::DataModel {

PackageManagerManifest::PackageManagerManifest()
{
    SetType(ManifestType::PackageManager);
}

PackageManagerManifest::~PackageManagerManifest() = default;

} // namespace BramoInstaller::DataModel
