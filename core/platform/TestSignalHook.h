#pragma once

namespace BramoInstaller::Platform {

/// For the tests that need an interrupt at a precise moment of a run, which no outside timing can hit:
/// when the environment variable "BRAMO_TEST_SIGNAL_AT" reads "<moment>:<signal number>", the process
/// sends itself that signal at the moment of that name. Without the variable it does nothing.
class TestSignalHook
{
public:
    static void RaiseAt(const char* moment);
};

} // namespace BramoInstaller::Platform
