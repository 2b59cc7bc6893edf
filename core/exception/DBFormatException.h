/*
 * Derives straight from CoreException, so handlers for IOException or SqliteException miss it.
 */
#pragma once

#include "core/exception/CoreException.h"

namespace BramoInstaller::PackageManagerCommon::DB {

BRAMO_DECLARE_EXCEPTION(DBFormatException, Core::CoreException)

} // namespace BramoInstaller::PackageManagerCommon::DB
