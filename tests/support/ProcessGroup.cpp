#include "tests/support/ProcessGroup.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>

#include <signal.h>
#include <unistd.h>

namespace BramoInstaller::TestSupport {

void StartInOwnProcessGroup(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, arguments);
}

QList<qint64> ChildProcessIds(qint64 pid)
{
    // Each thread lists the children it started.
    QList<qint64> children;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks + QLatin1Char('/') + task + QStringLiteral("/children"));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& child : file.readAll().split(' ')) {
            bool number = false;
            const qint64 id = child.trimmed().toLongLong(&number);
            if (number) {
                children.append(id);
            }
        }
    }
    return children;
}

bool ProcessGroupExists(qint64 group)
{
    return ::kill(static_cast<pid_t>(-group), 0) == 0 || errno == EPERM;
}

} // namespace BramoInstaller::TestSupport
