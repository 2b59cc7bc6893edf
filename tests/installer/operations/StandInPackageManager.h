#pragma once

#include "core/manifest/CheckSum.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// A recording stand-in for the package manager: a shell script that writes each argument it receives on
/// a line of its record file, prints a line of output and then ends as told (an exit code, or a crash by
/// SIGSEGV). Its SHA-256 is the checksum an operation is given.
class StandInPackageManager
{
public:
    /// The script lies in folder; body runs after the recording (e.g. "exit 1" or "kill -SEGV $$").
    StandInPackageManager(const QString& folder, const QByteArray& ending = "exit 0");

    QString Path() const { return path; }
    QList<DataModel::CheckSum> Checksums() const;
    /// Whether it ran at all.
    bool WasStarted() const;
    /// The arguments of its last run.
    QStringList Arguments() const;
    /// Arguments of every run, one list per run, oldest first.
    QList<QStringList> Runs() const;

private:
    QString path;
    QString record;
};

} // namespace BramoInstaller::TestSupport
