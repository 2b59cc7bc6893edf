#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::Core::Utils {

/// Well-known account identifiers of the access lists the system writes. On this platform the protective
/// list is POSIX ownership and mode bits (see Platform::FileOwnership); the identifiers remain the names the
/// rest of the system uses for the accounts.
extern const QString SidAdministrators;
extern const QString SidAllApplicationPackages;
extern const QString SidAllRestrictedApplicationPackages;
extern const QString SidLocalSystem;
extern const QString SidTrustedInstaller;
extern const QString SidUsers;

/// The folders of the operating system and of the machine-wide roots whose permissions are never changed.
/// Unresolved folders are left out, so the list never holds an empty entry.
QStringList SystemFolders();
bool IsInSystemFolders(const QString& path);

/// The identifier of the effective user (its uid in decimal); empty on failure.
QString GetCurrentUserSID();

/// Creates the folder (and its missing parents) with the protective owner and mode, or re-secures it when
/// it exists and is not empty. False for an empty path, a system folder, or any failure. Never throws.
bool CreateProtectedDirectory(const QString& path, bool includeCurrentUser);

/// Gives an existing folder the protective owner and mode. Never throws.
bool ProtectExistingDirectory(const QString& path, bool includeCurrentUser);

} // namespace BramoInstaller::Core::Utils
