/*
 * Ignores SIGINT from construction to destruction, then restores the saved disposition, but only
 * if the constructor managed to replace it.
 */
#include "core/platform/IgnoredInterrupt.h"

namespace BramoInstaller::Platform {

IgnoredInterrupt::IgnoredInterrupt()
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    active = ::sigaction(SIGINT, &ignore, &previous) == 0;
}

IgnoredInterrupt::~IgnoredInterrupt()
{
    if (active) {
        ::sigaction(SIGINT, &previous, nullptr);
    }
}

} // namespace BramoInstaller::Platform
