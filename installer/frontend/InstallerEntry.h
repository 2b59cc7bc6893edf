#pragma once

namespace BramoInstaller::InstallClient {

/// The life of one installer run behind the exported entry: opens the logs, asks the executor factory for
/// the executor that fits the command line, drives it (or its elevated restart) and turns exceptions into
/// exit codes: 3 for a command-line problem, 1 for any other failure. The result is the process exit code.
int RunInstaller(int argc, char** argv);

} // namespace BramoInstaller::InstallClient
