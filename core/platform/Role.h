#pragma once

#include <QString>

namespace BramoInstaller::Platform {

/// The administrator role of the running process. Administrator means effective uid 0; the environment
/// variable BRAMO_ROLE overrides it: "user" makes a root process behave as a user, "admin" makes an
/// unprivileged process take the machine-wide branches (where it can still only write what it may).
class Role
{
public:
    static bool IsAdministrator();
    /// True when the process really runs as root, whatever BRAMO_ROLE says.
    static bool IsRoot();
    /// The account name of the effective user; empty when it cannot be looked up.
    static QString CurrentUserName();
    /// The user a root process was started for (through sudo or pkexec); empty when there is none.
    static QString InvokingUserName();
};

} // namespace BramoInstaller::Platform
