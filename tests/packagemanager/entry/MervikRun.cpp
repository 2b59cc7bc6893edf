/*
 * Runs the Mervik program for tests with TMPDIR pointed into the test's own machine, which is
 * where LatestLog then looks for the logs.
 */
#include "tests/packagemanager/entry/MervikRun.h"

#include <QDir>
#include <QFile>

namespace BramoInstaller::TestSupport {

MervikRun::MervikRun()
{
    const QString temporary = machine.Path(QStringLiteral("tmp"));
    QDir().mkpath(temporary);
    QDir().mkpath(machine.UserRuntime());
    machine.Environment().Set("TMPDIR", QFile::encodeName(temporary));
}

QString MervikRun::Program()
{
    return QStringLiteral(BRAMO_PROGRAM_DIR "/Mervik");
}

ProcessResult MervikRun::Run(const QStringList& arguments)
{
    return RunProcess(Program(), arguments);
}

QString MervikRun::LatestLog() const
{
    const QDir folder(machine.Path(QStringLiteral("tmp/BramoInstaller")));
    // QDir::Time puts the newest file first. A missing folder gives an empty list, so the caller
    // gets an empty string, as for an unreadable file.
    const QStringList logs = folder.entryList({QStringLiteral("pm.*.log")}, QDir::Files, QDir::Time);
    if (logs.isEmpty()) {
        return QString();
    }
    QFile file(folder.filePath(logs.first()));
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace BramoInstaller::TestSupport
