/*
 * Code 12 must stay the index of DBFormatException in ThrowByType's table.
 */
#include "core/exception/DBFormatException.h"

namespace BramoInstaller::PackageManagerCommon::DB {

BRAMO_DEFINE_EXCEPTION(DBFormatException, Core::CoreException, 12)

} // namespace BramoInstaller::PackageManagerCommon::DB
