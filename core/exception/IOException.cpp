/*
 * Code 13 must stay the index of IOException in ThrowByType's table.
 */
#include "core/exception/IOException.h"

namespace BramoInstaller::Core::IO {

BRAMO_DEFINE_EXCEPTION(IOException, Core::CoreException, 13)

} // namespace BramoInstaller::Core::IO
