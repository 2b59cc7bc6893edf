#include "core/utils/ProtectedDirectory.h"

#include "core/log/Log.h"
#include "core/platform/FileOwnership.h"
#include "core/platform/SystemRoots.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/PathValidation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace BramoInstaller::Core::Utils {

const QString SidAdministrators = QStringLiteral("S-1-5-32-544");
const QString SidAllApplicationPackages = QStringLiteral("S-1-15-2-1");
const QString SidAllRestrictedApplicationPackages = QStringLiteral("S-1-15-2-2");
const QString SidLocalSystem = QStringLiteral("S-1-5-18");
const QString SidTrustedInstaller =
    QStringLiteral("S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464");
const QString SidUsers = QStringLiteral("S-1-5-32-545");

namespace {

QString CanonicalOrEmpty(const QString& path)
{
    return QFileInfo(QDir::fromNativeSeparators(path)).canonicalFilePath();
}

// Both operations leave the system's own folders alone, with the same warning.
bool RefuseSystemFolder(const QString& path)
{
    if (!IsInSystemFolders(path)) {
        return false;
    }
    LogWarning(QStringLiteral("CreateProtectedDirectory: The path '%1' is in the SystemFolders list, don't "
                              "change it's permissions.")
                   .arg(path));
    return true;
}

bool IsEmptyFolder(const QString& path)
{
    return QDir(path)
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
        .isEmpty();
}

} // namespace

QStringList SystemFolders()
{
    using Platform::SystemRoots;
    const QStringList candidates = {
        // the machine-wide roots that stand for Program Files, ProgramData and the Windows folder
        SystemRoots::Below(QStringLiteral("opt")),
        SystemRoots::Below(QStringLiteral("var/lib")),
        SystemRoots::Below(QStringLiteral("usr/lib")),
        SystemRoots::Below(QStringLiteral("/")),
        // the operating system's own folders and the shared temporary folders
        QStringLiteral("/"),
        QStringLiteral("/bin"),
        QStringLiteral("/boot"),
        QStringLiteral("/dev"),
        QStringLiteral("/etc"),
        QStringLiteral("/home"),
        QStringLiteral("/lib"),
        QStringLiteral("/lib64"),
        QStringLiteral("/opt"),
        QStringLiteral("/proc"),
        QStringLiteral("/root"),
        QStringLiteral("/run"),
        QStringLiteral("/sbin"),
        QStringLiteral("/srv"),
        QStringLiteral("/sys"),
        QStringLiteral("/tmp"),
        QStringLiteral("/usr"),
        QStringLiteral("/usr/bin"),
        QStringLiteral("/usr/lib"),
        QStringLiteral("/usr/local"),
        QStringLiteral("/usr/share"),
        QStringLiteral("/var"),
        QStringLiteral("/var/lib"),
        QStringLiteral("/var/tmp"),
        QStandardPaths::writableLocation(QStandardPaths::TempLocation),
        QDir::homePath(),
    };
    QStringList folders;
    for (const QString& candidate : candidates) {
        const QString canonical = CanonicalOrEmpty(candidate);
        if (!canonical.isEmpty() && !folders.contains(canonical)) {
            folders.append(canonical);
        }
    }
    return folders;
}

bool IsInSystemFolders(const QString& path)
{
    const QString canonical = CanonicalOrEmpty(path);
    return !canonical.isEmpty() && SystemFolders().contains(canonical);
}

QString GetCurrentUserSID()
{
    return Platform::FileOwnership::CurrentUserId();
}

bool ProtectExistingDirectory(const QString& path, bool includeCurrentUser)
{
    Q_UNUSED(includeCurrentUser); // the effective user owns the folder, or root does when running as root
    LogInfo(QStringLiteral("ProtectExistingDirectory started for '%1'").arg(path));
    if (path.isEmpty()) {
        LogError(QStringLiteral("ProtectExistingDirectory: Path is empty"));
        return false;
    }
    if (!QFileInfo(QDir::fromNativeSeparators(path)).isDir()) {
        LogError(QStringLiteral("ProtectExistingDirectory: Path doesn't exist '%1'").arg(path));
        return false;
    }
    if (RefuseSystemFolder(path)) {
        return false;
    }
    const bool result = Platform::FileOwnership::ApplyProtectiveAccess(QDir::fromNativeSeparators(path));
    LogInfo(QStringLiteral("ProtectExistingDirectory %1")
                .arg(result ? QStringLiteral("succeeded") : QStringLiteral("FAILED")));
    return result;
}

bool CreateProtectedDirectory(const QString& path, bool includeCurrentUser)
{
    LogInfo(QStringLiteral("CreateProtectedDirectory started for '%1'").arg(path));
    if (path.isEmpty()) {
        LogError(QStringLiteral("CreateProtectedDirectory: The path is empty"));
        return false;
    }
    if (RefuseSystemFolder(path)) {
        return false;
    }
    const QString absolute = QDir::cleanPath(QDir(QDir::fromNativeSeparators(path)).absolutePath());
    if (IsPathMaliciousRecursive(absolute)) {
        return false;
    }
    if (QFileInfo::exists(absolute)) {
        if (QFileInfo(absolute).isDir() && !QFileInfo(absolute).isSymLink()) {
            RemoveEmptyDirectoriesDown(absolute);
        }
        if (QFileInfo::exists(absolute)) {
            LogWarning(QStringLiteral("CreateProtectedDirectory: The path already exists '%1'").arg(path));
            return ProtectExistingDirectory(path, includeCurrentUser);
        }
    }
    QDir().mkpath(QFileInfo(absolute).absolutePath());
    if (::mkdir(QFile::encodeName(absolute).constData(), 0755) != 0 ||
        !Platform::FileOwnership::ApplyProtectiveAccess(absolute)) {
        LogError(QStringLiteral("failed to create directory"));
        return false;
    }
    if (!IsEmptyFolder(absolute)) {
        LogError(QStringLiteral("created directory is not empty"));
        return false;
    }
    LogInfo(QStringLiteral("CreateProtectedDirectory successfully created '%1'").arg(path));
    return true;
}

} // namespace BramoInstaller::Core::Utils
