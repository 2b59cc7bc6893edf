#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QProcess;

namespace BramoInstaller::Core::Utils {

/// A new, unstarted process for the program (resolved to an absolute path) with merged output channels,
/// or nullptr when the program does not exist or is not executable. The caller owns the object.
QProcess* CreateProcess(const QString& program, const QStringList& arguments,
                        const QString& workingDirectory);

/// Runs the program to its end, collecting its merged output. 0 when it ended normally (exitCode then
/// holds its exit code), 1 otherwise (missing program, failed start, crash or time-out). timeoutMs -1 waits
/// without limit. Arguments are handed over as a list, never through a shell. With outputLimit >= 0 only
/// that many bytes of output are kept; the rest is read and dropped, so a chatty child cannot exhaust memory.
int RunProcess(const QString& program, const QStringList& arguments, const QString& workingDirectory,
               QString& output, int& exitCode, int timeoutMs, qint64 outputLimit = -1);

/// Runs the program and returns its exit code. With elevate, the program is started with administrator
/// rights through the platform's elevation command with "--admin" appended; without wait that returns 0
/// once the elevated child started. A refused or failed elevation is never reported as 0.
int LaunchProcess(const QString& program, const QStringList& arguments, QString& output, bool wait,
                  bool elevate);
int LaunchProcessWithoutOutput(const QString& program, const QStringList& arguments, bool wait, bool elevate);

/// LaunchProcess with wait for a program that takes over the run while this process waits for it (the
/// bootstrapper's installer, an elevated restart). The program starts with the default dispositions of
/// SIGINT, SIGTERM and SIGHUP, so that an interrupt that meets it before it handles them itself ends it;
/// each of them that reaches this process while it waits is passed on to the program, and the wait goes on
/// to its end. An interrupt that came before the start, and that no part of the run has taken, leaves the
/// program unstarted. Returns the program's exit code; 2 (cancel) when it was not started for an interrupt
/// or an interrupt ended it before it could handle one; 1 when it could not start or crashed.
int LaunchProcessRelayingInterrupts(const QString& program, const QStringList& arguments, QString& output,
                                    bool elevate);

/// Starts the program as a probe: true only when it starts within startMs, ends within finishMs and exits
/// normally with code 0. A probe still running then is killed and counts as failed.
bool ProbeProcessSucceeds(const QString& program, const QStringList& arguments, int startMs, int finishMs);
/// Opens a URL or a local file with the desktop's opener, as the desktop user even when running as root.
bool OpenUrl(const QUrl& url);

/// Whether the process runs with administrator rights; asked once per process.
bool IsUserAdmin();

} // namespace BramoInstaller::Core::Utils
