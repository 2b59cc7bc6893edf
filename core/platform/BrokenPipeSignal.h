#pragma once

namespace BramoInstaller::Platform {

/// A write to a pipe whose reader has gone (`installer --silent ... | head -c 1`, a log reader that died)
/// raises SIGPIPE, whose default action ends the process in the middle of its run. Disarmed, the write
/// fails with EPIPE instead and the run goes on to its end. A handler that does nothing is installed rather
/// than the signal ignored: an ignored disposition would pass on to every program the process starts, a
/// handler does not outlive the exec.
class BrokenPipeSignal
{
public:
    static void Disarm();
};

} // namespace BramoInstaller::Platform
