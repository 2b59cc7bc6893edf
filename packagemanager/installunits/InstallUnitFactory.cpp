#include "packagemanager/installunits/InstallUnitFactory.h"

#include "packagemanager/installunits/ArchiveUnitBuilder.h"

namespace BramoInstaller::InstallUnits {

const IUnitBuilder* InstallUnitFactory::FindBuilder(DataModel::ManifestType type)
{
    static const ArchiveUnitBuilder archive;
    switch (type) {
    case DataModel::ManifestType::Zip:
    case DataModel::ManifestType::Tgz:
        return &archive;
    default:
        return nullptr;
    }
}

} // namespace BramoInstaller::InstallUnits
