/*
 * Picks the builder for a package type with a plain switch over objects that live for the whole
 * process. Callers borrow the returned pointer and must handle null before using it.
 */
#include "packagemanager/installunits/InstallUnitFactory.h"

#include "packagemanager/installunits/ArchiveUnitBuilder.h"
#include "packagemanager/installunits/CupUnitBuilder.h"
#include "packagemanager/installunits/ExecutableUnitBuilder.h"
#include "packagemanager/installunits/MsiUnitBuilder.h"

namespace BramoInstaller::InstallUnits {

const IUnitBuilder* InstallUnitFactory::FindBuilder(DataModel::ManifestType type)
{
    // All four builders are constructed once, on the first call, whatever type was asked for.
    // Because every caller shares them, a builder must keep no state of one package.
    static const ArchiveUnitBuilder archive;
    static const CupUnitBuilder cup;
    static const ExecutableUnitBuilder executable;
    static const MsiUnitBuilder msi;
    switch (type) {
    case DataModel::ManifestType::Cup:
        return &cup;
    case DataModel::ManifestType::Exe:
        return &executable;
    case DataModel::ManifestType::Msi:
        return &msi;
    // Both archive types share one builder, so a change to it affects zip and tgz packages alike.
    case DataModel::ManifestType::Zip:
    case DataModel::ManifestType::Tgz:
        return &archive;
    default:
        return nullptr;
    }
}

} // namespace BramoInstaller::InstallUnits
