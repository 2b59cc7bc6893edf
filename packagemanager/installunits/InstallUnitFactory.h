#pragma once

#include "core/manifest/ManifestType.h"

namespace BramoInstaller::InstallUnits {

class IUnitBuilder;

/// The one place that maps a unified package's type to its install unit.
class InstallUnitFactory
{
public:
    /// The builder of the type's unit; null for types without an install unit (rpm and any other value),
    /// whose install-unit steps do nothing and succeed.
    static const IUnitBuilder* FindBuilder(DataModel::ManifestType type);
};

} // namespace BramoInstaller::InstallUnits
