#pragma once

namespace BramoInstaller::Platform {

/// The process's last words when a signal ends it: for the crashes (abort, segmentation fault, bus error,
/// floating-point and illegal-instruction traps) and the requests to end (terminate, interrupt, hang-up,
/// quit) a handler runs the given async-signal-safe function once, then lets the signal end the process
/// as it would have without it. A signal the program already handles or ignores is left alone.
class CrashSignals
{
public:
    using LastWords = void (*)();
    static void Install(LastWords lastWords);
};

} // namespace BramoInstaller::Platform
