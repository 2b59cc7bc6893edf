#include "tests/support/MervikRun.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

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
    QString newest;
    QDateTime newestTime;
    QDirIterator it(machine.Path(QStringLiteral("tmp")), QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = it.fileName();
        if (!it.fileInfo().isFile() || !name.startsWith(QStringLiteral("pm.")) ||
            !name.endsWith(QStringLiteral(".log"))) {
            continue;
        }
        const QDateTime modified = it.fileInfo().lastModified();
        if (newest.isEmpty() || modified > newestTime) {
            newest = path;
            newestTime = modified;
        }
    }
    QFile file(newest);
    if (newest.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace BramoInstaller::TestSupport
