#include "tests/support/RunningCopy.h"

#include "tests/support/EventWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace BramoInstaller::TestSupport {

namespace {

// The copy sleeps for longer than any test runs; the test ends it.
const QString Lifetime = QStringLiteral("3600");

} // namespace

RunningCopy::RunningCopy(const QString& executablePath) : path(executablePath) {}

RunningCopy::~RunningCopy()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(PatientWaitMs);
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
    process.start(path, {Lifetime});
    return process.waitForStarted(PatientWaitMs);
}

bool RunningCopy::EndsWithin(int milliseconds)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(milliseconds);
}

bool RunningCopy::Ends()
{
    return EndsWithin(PatientWaitMs);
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
                   QStringLiteral("--clear-groups"), path, Lifetime});
    if (!process.waitForStarted(PatientWaitMs)) {
        return false;
    }
    // Wait until the exec has happened, so that the process already shows the copy's path.
    const QString exe = QStringLiteral("/proc/%1/exe").arg(process.processId());
    return PollUntil([&] { return QFileInfo(exe).symLinkTarget() == path; });
}

} // namespace BramoInstaller::TestSupport
