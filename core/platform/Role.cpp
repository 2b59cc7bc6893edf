#include "core/platform/Role.h"

#include <pwd.h>
#include <unistd.h>

namespace BramoInstaller::Platform {

namespace {

QString UserNameOf(uid_t uid)
{
    const passwd* entry = ::getpwuid(uid);
    return entry != nullptr ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

} // namespace

bool Role::IsAdministrator()
{
    const QString role = qEnvironmentVariable("BRAMO_ROLE").toLower();
    if (role == QLatin1String("user")) {
        return false;
    }
    if (role == QLatin1String("admin")) {
        return true;
    }
    return IsRoot();
}

bool Role::IsRoot()
{
    return ::geteuid() == 0;
}

QString Role::CurrentUserName()
{
    return UserNameOf(::geteuid());
}

QString Role::InvokingUserName()
{
    if (!IsRoot()) {
        return QString();
    }
    const QString sudoUser = qEnvironmentVariable("SUDO_USER");
    if (!sudoUser.isEmpty() && sudoUser != QLatin1String("root")) {
        return sudoUser;
    }
    bool ok = false;
    const uint pkexecUid = qEnvironmentVariable("PKEXEC_UID").toUInt(&ok);
    if (ok && pkexecUid != 0) {
        return UserNameOf(static_cast<uid_t>(pkexecUid));
    }
    return QString();
}

} // namespace BramoInstaller::Platform
