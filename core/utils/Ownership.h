#pragma once

#include <QString>

namespace BramoInstaller::Core::Utils {

/// Well-known security identifiers of the ownership and protection functions.
inline const QString LocalSystemSid = QStringLiteral("S-1-5-18");
inline const QString AdministratorsSid = QStringLiteral("S-1-5-32-544");
inline const QString UsersSid = QStringLiteral("S-1-5-32-545");
inline const QString TrustedInstallerSid =
    QStringLiteral("S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464");

/// Makes the account of the SID (a decimal uid stands for that user) the owner of the path, with the
/// restore privilege held for the call; false, with the log lines, on any failure.
bool SetFileOwnership(const QString& path, const QString& sid);
/// As SetFileOwnership without the checks of the path; throws CoreException with the failure's text.
void SetOwnership(const QString& path, const QString& sid);
/// SetOwnership answering false instead of throwing.
bool SetOwnershipNoThrow(const QString& path, const QString& sid);
/// Administrators (root) become the owner and get the owner's access to the file.
bool TakeFileOwnership(const QString& path);
/// The protective access of installed files: read and execute for everybody, nobody else may write, and
/// the installer service (root) owns it.
bool SetProtectedFileAcl(const QString& path);

} // namespace BramoInstaller::Core::Utils
