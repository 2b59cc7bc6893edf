/*
 * Code 17 must stay the index of ManifestSchemaException in ThrowByType's table.
 */
#include "core/exception/ManifestSchemaException.h"

namespace BramoInstaller {

BRAMO_DEFINE_EXCEPTION(ManifestSchemaException, Core::CoreException, 17)

} // namespace BramoInstaller
