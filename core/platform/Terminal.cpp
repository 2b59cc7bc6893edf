#include "core/platform/Terminal.h"

#include <unistd.h>

namespace BramoInstaller::Platform {

bool Terminal::IsTerminal(std::FILE* stream) const
{
    if (!stream) {
        return false;
    }
    const int descriptor = fileno(stream);
    return descriptor >= 0 && isatty(descriptor) == 1;
}

} // namespace BramoInstaller::Platform
