#pragma once

#include <QString>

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
    /// The effective uid in decimal, the stand-in for the current user's security identifier.
    static QString CurrentUserId();
};

} // namespace BramoInstaller::Platform
