#include "core/utils/FileReplacement.h"

#include "core/log/Log.h"
#include "core/utils/PathValidation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace BramoInstaller::Core::Utils {

QString GetTemporaryFilePath(const QString& path)
{
    return path.isEmpty() ? QString() : path + QStringLiteral(".tmp");
}

bool MoveFileReplacing(const QString& from, const QString& to)
{
    const QFileInfo source(from);
    if (!source.isSymLink()) {
        if (!source.exists()) {
            LogWarning(QStringLiteral("Path to move from doesn't exist: %1, skip it.").arg(from));
            return false;
        }
        if (!source.isFile()) {
            LogWarning(QStringLiteral("Path to move from is directory: %1, skip it.").arg(from));
            return false;
        }
    }

    const QFileInfo target(to);
    if (target.isSymLink()) {
        LogWarning(QStringLiteral("File path %1 is symlink, remove it before move of %2").arg(to, from));
        // Removes the link, never what it points at.
        QFile::remove(to);
    } else if (target.exists()) {
        if (!target.isFile()) {
            LogWarning(QStringLiteral("Path to move to is directory: %1, skip it.").arg(to));
            return false;
        }
        LogWarning(QStringLiteral("File path %1 exists, remove it before move of %2").arg(to, from));
        QFile::remove(to);
    }

    const QString folder = target.absolutePath();
    if (!QFileInfo::exists(folder) && !IsPathMaliciousRecursive(folder)) {
        QDir().mkpath(folder);
    }
    // rename(2) moves a link itself; QFile::rename would refuse a dangling one.
    const bool moved =
        ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ||
        (errno == EXDEV && !source.isSymLink() && QFile::rename(from, to));
    if (!moved) {
        LogWarning(QStringLiteral("Failed to move file from %1 to %2").arg(from, to));
        return false;
    }
    return true;
}

bool KillProcess(qint64 processId)
{
    if (processId <= 0) {
        // 0 and negative ids would signal whole process groups.
        LogWarning(QStringLiteral("Process with pid:%1 is not killed, last error:%2")
                       .arg(processId)
                       .arg(QString::fromLocal8Bit(std::strerror(ESRCH))));
        return false;
    }
    if (::kill(static_cast<pid_t>(processId), SIGKILL) != 0) {
        LogWarning(QStringLiteral("Process with pid:%1 is not killed, last error:%2")
                       .arg(processId)
                       .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    return true;
}

} // namespace BramoInstaller::Core::Utils
