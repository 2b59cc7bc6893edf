#pragma once

#include <QString>

#include <optional>

namespace BramoInstaller::Platform {

/// POSIX owner and mode bits in place of access lists: the protective list is owner root (when running as
/// root, else the effective user) with mode 0755, so neither group nor others may write.
class FileOwnership
{
public:
    /// Gives the folder (not what is below it) the protective owner and mode; false on any failure.
    static bool ApplyProtectiveAccess(const QString& path);
    /// True when the folder belongs to the effective user or root and neither group nor others may write
    /// (a root-owned sticky folder such as /tmp counts as safe).
    static bool IsTrustedFolder(const QString& path);
    /// True when the path itself (not a link's target) is a regular file of the effective user or root that
    /// neither group nor others may write.
    static bool IsTrustedFile(const QString& path);
    /// True when the path is a real folder (not a link to one) that belongs to the effective user.
    static bool IsOwnFolder(const QString& path);
    /// Creates a fresh folder of the effective user's own, readable by nobody else, below parent, named
    /// after prefix with a random ending; empty on failure.
    static QString CreatePrivateFolder(const QString& parent, const QString& prefix);
    /// The effective uid in decimal, the stand-in for the current user's security identifier.
    static QString CurrentUserId();

    /// The account that stands for a security identifier as an owner: LocalSystem, Administrators and the
    /// TrustedInstaller service are root; a decimal uid is that user. Nothing for every other text.
    static std::optional<quint32> OwnerOfSid(const QString& sid);
    /// Makes the user the owner of the file or folder (a link itself, not its target); 0, or the error
    /// number of the failure as Windows numbers it (2 missing, 5 refused, 87 anything else).
    static int SetOwner(const QString& path, quint32 uid);
    /// The owner's uid; nothing when the path does not exist.
    static std::optional<quint32> Owner(const QString& path);
    /// Read and execute for everybody, write for the owner alone: 0644 for a file, 0755 for a folder.
    static bool ApplyProtectedFileMode(const QString& path);
    /// Gives the owner read and write on the file (execute too on a folder), keeping the other bits.
    static bool GrantOwnerAccess(const QString& path);
};

} // namespace BramoInstaller::Platform
