#include "core/platform/ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>

namespace BramoInstaller::Platform {

namespace {

QString OwnerOf(const QString& statusPath)
{
    QFile status(statusPath);
    if (!status.open(QIODevice::ReadOnly)) {
        return QString();
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("Uid:")) {
            continue;
        }
        bool ok = false;
        const uint uid = line.mid(4).simplified().split(' ').value(0).toUInt(&ok);
        const passwd* entry = ok ? ::getpwuid(uid) : nullptr;
        return entry != nullptr ? QString::fromLocal8Bit(entry->pw_name) : QString();
    }
    return QString();
}

QString ExecutableNameOf(const QString& processDir)
{
    QFile cmdline(processDir + QStringLiteral("/cmdline"));
    if (cmdline.open(QIODevice::ReadOnly)) {
        const QByteArray first = cmdline.readAll().split('\0').value(0);
        if (!first.isEmpty()) {
            return QFileInfo(QFile::decodeName(first)).fileName();
        }
    }
    QFile comm(processDir + QStringLiteral("/comm"));
    if (comm.open(QIODevice::ReadOnly)) {
        return QString::fromLocal8Bit(comm.readAll()).trimmed();
    }
    return QString();
}

} // namespace

QList<ProcessInfo> ProcessTable::Snapshot()
{
    QList<ProcessInfo> processes;
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString& entry : entries) {
        bool isNumber = false;
        const quint32 pid = entry.toUInt(&isNumber);
        if (!isNumber || pid == 0) {
            continue;
        }
        const QString dir = proc.filePath(entry);
        ProcessInfo info;
        info.processId = pid;
        info.imagePath = ImagePathOf(pid);
        info.executableName = ExecutableNameOf(dir);
        info.owner = OwnerOf(dir + QStringLiteral("/status"));
        processes.append(info);
    }
    return processes;
}

QString ProcessTable::ImagePathOf(quint32 processId)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(processId)).symLinkTarget();
}

} // namespace BramoInstaller::Platform
