#include "core/utils/ProtectedDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace BramoInstaller::Core::Utils {

namespace {

bool IsTrustedExistingFolder(const QString& path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    const bool ownerTrusted = info.st_uid == ::geteuid() || info.st_uid == 0;
    if (!ownerTrusted) {
        return false;
    }
    const bool writableByOthers = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    const bool rootStickyFolder = info.st_uid == 0 && (info.st_mode & S_ISVTX) != 0;
    return !writableByOthers || rootStickyFolder;
}

} // namespace

bool IsProtectedSystemDirectory(const QString& path)
{
    static const QStringList systemFolders = {
        QStringLiteral("/"),     QStringLiteral("/bin"), QStringLiteral("/boot"),  QStringLiteral("/dev"),
        QStringLiteral("/etc"),  QStringLiteral("/lib"), QStringLiteral("/lib64"), QStringLiteral("/proc"),
        QStringLiteral("/sbin"), QStringLiteral("/sys"), QStringLiteral("/usr"),   QStringLiteral("/var"),
    };
    const QString cleaned = QDir::cleanPath(QDir(QDir::fromNativeSeparators(path)).absolutePath());
    return systemFolders.contains(cleaned);
}

bool CreateProtectedDirectory(const QString& path, int flags)
{
    Q_UNUSED(flags);
    if (path.isEmpty() || IsProtectedSystemDirectory(path)) {
        return false;
    }
    const QString absolute = QDir(QDir::fromNativeSeparators(path)).absolutePath();
    if (QFileInfo(absolute).isDir()) {
        return IsTrustedExistingFolder(absolute);
    }
    if (!QDir().mkpath(absolute) || ::chmod(QFile::encodeName(absolute).constData(), 0755) != 0) {
        return false;
    }
    return IsTrustedExistingFolder(absolute);
}

} // namespace BramoInstaller::Core::Utils
