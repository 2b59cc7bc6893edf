/*
 * Reads and changes the owner and mode of paths, with no state kept between calls. The checks
 * compare with the effective user, so a program running as root is judged as root. Methods that
 * use lstat or lchown deal with a link itself, while those that use stat look at what it points
 * to; this decides which paths each accepts. A path that cannot be examined gives false or no
 * value rather than an exception.
 */
#include "core/platform/FileOwnership.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstdlib>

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
    // Only root may give a folder away, so other users skip this step and just set the mode. A
    // folder that already belongs to root and its group is left alone.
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
    // In a sticky folder users cannot remove or rename each other's entries. A root-owned folder
    // with mode 1777 therefore passes, while 0775 without the bit fails, and so does 1777 under
    // another owner.
    const bool rootStickyFolder = info.st_uid == 0 && (info.st_mode & S_ISVTX) != 0;
    return !writableByOthers || rootStickyFolder;
}

bool FileOwnership::IsTrustedFile(const QString& path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    // Files get no sticky exception: write permission for group or others is enough to fail.
    return (info.st_uid == ::geteuid() || info.st_uid == 0) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool FileOwnership::IsOwnFolder(const QString& path)
{
    struct stat info
    {
    };
    // Stricter than IsTrustedFolder about the owner: a folder of root does not count for another
    // user, and a link to a folder is refused.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid();
}

QString FileOwnership::CreatePrivateFolder(const QString& parent, const QString& prefix)
{
    // mkdtemp replaces the six X in this buffer with the name it chose and creates the folder with
    // mode 0700, so the name is decoded only after the call. The parent must already exist.
    QByteArray name = QFile::encodeName(parent + QLatin1Char('/') + prefix) + "-XXXXXX";
    return ::mkdtemp(name.data()) ? QFile::decodeName(name) : QString();
}

// Accepts certain Windows SIDs, which map to uid 0, or a decimal uid: "1000" gives 1000, while
// "-1" and other SIDs give no value.
std::optional<quint32> FileOwnership::OwnerOfSid(const QString& sid)
{
    static const QStringList rootSids = {
        QStringLiteral("S-1-5-18"), QStringLiteral("S-1-5-32-544"),
        QStringLiteral("S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464")};
    if (rootSids.contains(sid, Qt::CaseInsensitive)) {
        return 0u;
    }
    bool number = false;
    const quint32 uid = sid.toUInt(&number);
    // toUInt would take "+5" as 5, so a leading plus is refused here.
    if (number && !sid.startsWith(QLatin1Char('+'))) {
        return uid;
    }
    return std::nullopt;
}

// Returns 0 on success, otherwise one of three error numbers in the Windows manner that the errno
// is mapped to. An errno not listed below, such as EIO, comes back as InvalidParameter.
int FileOwnership::SetOwner(const QString& path, quint32 uid)
{
    constexpr int FileNotFound = 2;
    constexpr int AccessDenied = 5;
    constexpr int InvalidParameter = 87;
    // The group stays: only the owner changes.
    if (::lchown(QFile::encodeName(path).constData(), static_cast<uid_t>(uid), static_cast<gid_t>(-1)) == 0) {
        return 0;
    }
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
        return FileNotFound;
    case EPERM:
    case EACCES:
    case EROFS:
        return AccessDenied;
    default:
        return InvalidParameter;
    }
}

std::optional<quint32> FileOwnership::Owner(const QString& path)
{
    struct stat info
    {
    };
    // No value means the path could not be examined, which callers must keep apart from 0, the uid
    // of root.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return std::nullopt;
    }
    return static_cast<quint32>(info.st_uid);
}

bool FileOwnership::ApplyProtectedFileMode(const QString& path)
{
    struct stat info
    {
    };
    const QByteArray encoded = QFile::encodeName(path);
    if (::stat(encoded.constData(), &info) != 0) {
        return false;
    }
    // Folders need the execute bit to be entered; a file loses its execute bits here.
    return ::chmod(encoded.constData(), S_ISDIR(info.st_mode) ? 0755 : 0644) == 0;
}

bool FileOwnership::GrantOwnerAccess(const QString& path)
{
    struct stat info
    {
    };
    const QByteArray encoded = QFile::encodeName(path);
    if (::stat(encoded.constData(), &info) != 0) {
        return false;
    }
    // Adds bits and takes none away: a file with 0444 becomes 0644, a folder with 0055 becomes
    // 0755. The mask 07777 also keeps the set-ID and sticky bits.
    const mode_t owner = S_IRUSR | S_IWUSR | (S_ISDIR(info.st_mode) ? S_IXUSR : 0);
    return ::chmod(encoded.constData(), (info.st_mode & 07777) | owner) == 0;
}

QString FileOwnership::CurrentUserId()
{
    // The decimal form is one that OwnerOfSid reads back to the same uid.
    return QString::number(::geteuid());
}

} // namespace BramoInstaller::Platform
