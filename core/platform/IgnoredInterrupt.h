#pragma once

#include <signal.h>

namespace BramoInstaller::Platform {

/// While it lives, SIGINT (Ctrl-C in a terminal) does not end the process; the previous disposition comes
/// back when it goes. For a program that waits for a child of the same terminal: the child receives the
/// interrupt too and ends its run in order, and the waiting program reports how it ended.
class IgnoredInterrupt
{
public:
    IgnoredInterrupt();
    ~IgnoredInterrupt();
    IgnoredInterrupt(const IgnoredInterrupt&) = delete;
    IgnoredInterrupt& operator=(const IgnoredInterrupt&) = delete;

private:
    struct sigaction previous = {};
    bool active = false;
};

} // namespace BramoInstaller::Platform
