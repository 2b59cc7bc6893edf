#pragma once

#include "tests/support/ChildProcess.h"

#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// Runs a real program as a user runs it from a terminal window: a pseudo-terminal is its standard input,
/// output and error, and nothing is typed. Answers its exit code and everything it printed, the
/// terminal's line ends ("\r\n") turned back into "\n"; a program that waits for a key has not ended
/// when the patient limit passes and is killed, with exit code -1. The environment is the caller's.
ProcessResult RunInTerminal(const QString& program, const QStringList& arguments);

} // namespace BramoInstaller::TestSupport
