#pragma once

#include "tests/support/noqt/PatientWait.h"

#include <string>
#include <vector>

namespace BramoInstaller::TestSupport::NoQt {

struct ProgramResult
{
    /// The program's exit code; -1 when it could not start, was killed by a signal or ran out of time.
    int exitCode = -1;
    std::string standardOutput;
    std::string standardError;
};

/// Runs a real program (looked up in PATH) with the arguments to completion, its input empty, in the
/// working folder when one is given, and answers what it printed. A program still running at the limit is
/// killed.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingFolder = {}, int timeoutMs = PatientWaitMs);

} // namespace BramoInstaller::TestSupport::NoQt
