#include "core/platform/FileOwnership.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace BramoInstaller::Platform {

bool FileOwnership::ApplyProtectiveAccess(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info
    {
    };
    if (::lstat(encoded.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    if (::geteuid() == 0 && (info.st_uid != 0 || info.st_gid != 0) &&
        ::lchown(encoded.constData(), 0, 0) != 0) {
        return false;
    }
    return ::chmod(encoded.constData(), 0755) == 0;
}

bool FileOwnership::IsTrustedFolder(const QString& path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    if (info.st_uid != ::geteuid() && info.st_uid != 0) {
        return false;
    }
    const bool writableByOthers = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    const bool rootStickyFolder = info.st_uid == 0 && (info.st_mode & S_ISVTX) != 0;
    return !writableByOthers || rootStickyFolder;
}

QString FileOwnership::CurrentUserId()
{
    return QString::number(::geteuid());
}

} // namespace BramoInstaller::Platform
