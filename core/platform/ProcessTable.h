#pragma once

#include <QList>
#include <QString>

namespace BramoInstaller::Platform {

/// One row of the kernel's process table as /proc shows it to this process.
struct ProcessInfo
{
    quint32 processId = 0;
    /// The full path of the executable; empty when the kernel does not let us read it.
    QString imagePath;
    /// The executable's file name (from the command line, or the short kernel name).
    QString executableName;
    /// The account name of the real user; empty when unknown.
    QString owner;
};

/// Lists the running processes.
class ProcessTable
{
public:
    static QList<ProcessInfo> Snapshot();
    /// The full path of the process's executable as it is now; empty when the process is gone or the
    /// kernel does not let us read it.
    static QString ImagePathOf(quint32 processId);
};

} // namespace BramoInstaller::Platform
