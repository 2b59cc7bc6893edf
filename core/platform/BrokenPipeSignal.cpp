/*
 * Replaces the process-wide SIGPIPE disposition with an empty handler, which a repeated call
 * merely installs again.
 */
#include "core/platform/BrokenPipeSignal.h"

#include <signal.h>

namespace BramoInstaller::Platform {

namespace {

extern "C" void IgnoreBrokenPipe(int) {}

} // namespace

void BrokenPipeSignal::Disarm()
{
    struct sigaction action = {};
    action.sa_handler = IgnoreBrokenPipe;
    sigemptyset(&action.sa_mask);
    // System calls that can be restarted resume after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGPIPE, &action, nullptr);
}

} // namespace BramoInstaller::Platform
