#include "tests/support/MervikRun.h"

#include "tests/support/NewestLog.h"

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
    // The log may have moved into the per-run folder that the package manager's manifest asks for.
    return NewestLogText(machine.Path(QStringLiteral("tmp")), QStringLiteral("pm."));
}

} // namespace BramoInstaller::TestSupport
