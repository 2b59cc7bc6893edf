#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace BramoInstaller::Core::Utils {

/// One running process that matched a name.
struct ProcessEntry
{
    /// The full path of the executable, or its bare file name when the path cannot be read.
    QString path;
    /// The account name of the user running it; empty when unknown.
    QString owner;
    quint32 processId = 0;
};

/// The running processes whose executable path equals or contains one of the names (case-sensitive); a
/// process whose path contains two names is listed twice. A process whose path cannot be read (one that has
/// ended and is not reaped yet) is matched when a name's file name is its executable file name.
QList<ProcessEntry> GetRunningProcesses(const QStringList& names);

/// The paths of the processes matching the one name, in the same order.
QStringList GetRunningProcessesByName(const QString& name);

/// Privileges belong to the administrator: true when the process may use the privilege in the requested
/// state. processId 0 stands for no process.
bool SetTokenPrivilege(quint32 processId, const QString& privilegeName, bool enable);

/// The account name of the process's user; empty with an error line when it cannot be looked up.
QString GetCurrentUserName();

/// The program's arguments, the program path first.
QStringList GetApplicationArguments();
/// The arguments of a C entry point (UTF-8, the program first) as texts, in order.
QStringList ArgumentsFromUtf8(int argc, char** argv);

} // namespace BramoInstaller::Core::Utils
