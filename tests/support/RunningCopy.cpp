#include "tests/support/RunningCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace BramoInstaller::TestSupport {

RunningCopy::RunningCopy(const QString& executablePath) : path(executablePath) {}

RunningCopy::~RunningCopy()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

bool RunningCopy::Place()
{
    return QDir().mkpath(QFileInfo(path).path()) &&
           (QFileInfo::exists(path) || QFile::copy("/bin/sleep", path));
}

bool RunningCopy::Start()
{
    if (!Place()) {
        return false;
    }
    process.start(path, {QStringLiteral("60")});
    return process.waitForStarted(10000);
}

bool RunningCopy::EndsWithin(int milliseconds)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(milliseconds);
}

bool RunningCopy::CanRunAsAnotherUser()
{
    return geteuid() == 0 && QFileInfo::exists(QStringLiteral("/usr/bin/setpriv"));
}

bool RunningCopy::StartAsAnotherUser()
{
    if (!Place()) {
        return false;
    }
    // The other account must reach the copy through the test's private temporary folders.
    const QString top = QDir::cleanPath(QDir::tempPath());
    for (QString folder = QFileInfo(path).path(); folder.startsWith(top + '/');
         folder = QFileInfo(folder).path()) {
        QFile::setPermissions(folder,
                              QFile::permissions(folder) | QFileDevice::ExeOther | QFileDevice::ReadOther);
    }
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOther | QFileDevice::ReadOther);
    // setpriv replaces itself with the program, so the process found is the copy under "nobody".
    process.start(QStringLiteral("/usr/bin/setpriv"),
                  {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                   QStringLiteral("--clear-groups"), path, QStringLiteral("60")});
    if (!process.waitForStarted(10000)) {
        return false;
    }
    // Wait until the exec has happened, so that the process already shows the copy's path.
    const QString exe = QStringLiteral("/proc/%1/exe").arg(process.processId());
    for (int attempt = 0; attempt < 200 && QFileInfo(exe).symLinkTarget() != path; ++attempt) {
        usleep(10000);
    }
    return QFileInfo(exe).symLinkTarget() == path;
}

} // namespace BramoInstaller::TestSupport
