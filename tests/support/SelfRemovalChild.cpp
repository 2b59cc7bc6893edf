#include "tests/support/SelfRemovalChild.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace BramoInstaller::TestSupport {

namespace {

// A process whose first argument (its program as started) lies below the folder and which carries the
// option; the executable itself may already be deleted by the time it is asked.
bool AnyRunning(const QString& folder)
{
    const QString prefix = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        entry.toLongLong(&number);
        if (!number) {
            continue;
        }
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QList<QByteArray> arguments = file.readAll().split('\0');
        if (arguments.isEmpty() || !arguments.contains(QByteArrayLiteral("--self-remove"))) {
            continue;
        }
        if (QString::fromLocal8Bit(arguments.first()).startsWith(prefix)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool WaitForSelfRemovalChildren(const QString& folder, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The launcher may have ended a moment before its child shows up in the process table.
    QThread::msleep(200);
    while (AnyRunning(folder)) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(100);
    }
    return true;
}

} // namespace BramoInstaller::TestSupport
