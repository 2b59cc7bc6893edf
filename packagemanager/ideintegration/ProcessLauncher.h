#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace BramoInstaller::PackageManager::IDEIntegration {

/// One outside installer program to run, with its argument list.
struct LaunchRecord
{
    QString executable;
    QStringList arguments;
};

/// Per executable path (exact text), the folders whose running processes are ended before each of its
/// attempts.
using KillLists = QMap<QString, QStringList>;

/// Runs the records one after another, each in its executable's folder and without a time limit, until
/// an attempt ends normally with one of the accepted exit codes. A record that fails all its attempts
/// fails the whole call, but the records after it still run. 0 when every record succeeded, else 1.
int LaunchProcesses(const QList<LaunchRecord>& records, const KillLists* killLists, int attempts,
                    const QList<int>& acceptedExitCodes);

} // namespace BramoInstaller::PackageManager::IDEIntegration
