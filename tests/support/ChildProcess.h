#pragma once

#include "tests/support/EventWait.h"

#include <QString>
#include <QStringList>

#include <string>

class QProcess;

namespace BramoInstaller::TestSupport {

struct ProcessResult
{
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

/// Runs a real program to completion (sanitizer builds on a busy machine are slow: it may take up to the
/// patient limit) and returns what it printed.
ProcessResult RunProcess(const QString& program, const QStringList& arguments,
                         const QString& workingDirectory = QString());

/// Waits for a started process to end and collects its exit code and output; a process that does not
/// start or end in time is killed and answers exit code -1 with the reason as its error output.
ProcessResult WaitForProcess(QProcess& process, int timeoutMs = PatientWaitMs);

/// Waits, with a generous limit for a loaded machine, until the file exists; false when the limit passes
/// or the process that should make it has ended first.
bool WaitForFileWhileRunning(const QString& path, QProcess& owner);

/// The process, once started, writes its standard output into a pipe whose reader has gone, as
/// `program | head -c 1` does after head has ended: each write there fails (or raises SIGPIPE) from the
/// first. Its error output is read as before. Call before start.
void CloseOutputReaderAtStart(QProcess& process);

/// The exit code and everything the process printed, for a failure message.
std::string ResultReport(const ProcessResult& result);

} // namespace BramoInstaller::TestSupport
