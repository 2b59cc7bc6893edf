#pragma once

#include "core/cachedb/Component.h"
#include "core/cachedb/InstallDir.h"
#include "core/cachedb/PackageRecord.h"
#include "core/cachedb/Product.h"

#include <QList>

#include <tuple>

namespace BramoInstaller::PackageManagerCommon::DB {

/// The state of one installed component: the component, its parent product (empty values when it has
/// none), its installation directory and the package that brought it.
using RecordSet = std::tuple<Component, Product, InstallDir, PackageRecord>;
using RecordSets = QList<RecordSet>;

} // namespace BramoInstaller::PackageManagerCommon::DB
