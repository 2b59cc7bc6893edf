#include "core/utils/Ownership.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/platform/FileOwnership.h"
#include "core/utils/PathUtils.h"
#include "core/utils/RunningProcesses.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace BramoInstaller::Core::Utils {

namespace {

const QString RestorePrivilege = QStringLiteral("SeRestorePrivilege");
/// Windows error numbers of the failures.
constexpr int NotAllAssigned = 1300;
constexpr int InvalidSid = 1337;

quint32 OwnProcess()
{
    return static_cast<quint32>(QCoreApplication::applicationPid());
}

/// Holds a privilege of the process for its lifetime.
class PrivilegeScope
{
public:
    explicit PrivilegeScope(const QString& name)
        : name(name), held(SetTokenPrivilege(OwnProcess(), name, true))
    {
    }
    ~PrivilegeScope()
    {
        if (held) {
            SetTokenPrivilege(OwnProcess(), name, false);
        }
    }
    bool Held() const { return held; }

private:
    QString name;
    bool held = false;
};

[[noreturn]] void Fail(const QString& text)
{
    LogError(text);
    throw CoreException(text);
}

} // namespace

void SetOwnership(const QString& path, const QString& sid)
{
    const PrivilegeScope privilege(RestorePrivilege);
    if (!privilege.Held()) {
        Fail(QStringLiteral("setPrivileges failed with %1").arg(NotAllAssigned));
    }
    const std::optional<quint32> owner = Platform::FileOwnership::OwnerOfSid(sid);
    if (!owner) {
        Fail(QStringLiteral("ConvertStringSidToSid failed with %1").arg(InvalidSid));
    }
    const int result = Platform::FileOwnership::SetOwner(ToLongPath(path), *owner);
    if (result != 0) {
        Fail(QStringLiteral("SetNamedSecurityInfoW failed with %1").arg(result));
    }
}

bool SetOwnershipNoThrow(const QString& path, const QString& sid)
{
    try {
        SetOwnership(path, sid);
        return true;
    } catch (...) {
        LogError(QStringLiteral("SetOwnership failed"));
        return false;
    }
}

bool SetFileOwnership(const QString& path, const QString& sid)
{
    LogInfo(QStringLiteral("SetFileOwnership started for path '%1' and sid '%2'.").arg(path, sid));
    if (path.isEmpty()) {
        LogError(QStringLiteral("SetFileOwnership: Path is empty"));
        return false;
    }
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        LogError(QStringLiteral("SetFileOwnership: Path doesn't exist '%1'").arg(path));
        return false;
    }
    const bool done = SetOwnershipNoThrow(path, sid);
    LogInfo(QStringLiteral("SetFileOwnership %1")
                .arg(done ? QStringLiteral("succeeded") : QStringLiteral("FAILED")));
    return done;
}

bool TakeFileOwnership(const QString& path)
{
    return SetFileOwnership(path, AdministratorsSid) && Platform::FileOwnership::GrantOwnerAccess(path);
}

bool SetProtectedFileAcl(const QString& path)
{
    // Everybody reads and executes, and no one but the owner writes: both steps are the one mode here.
    return Platform::FileOwnership::ApplyProtectedFileMode(path) &&
           SetFileOwnership(path, TrustedInstallerSid);
}

} // namespace BramoInstaller::Core::Utils
