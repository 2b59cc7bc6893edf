#pragma once

#include <QString>

namespace BramoInstaller::Core::Utils {

/// Creates the folder with its missing parents (owner-only write: mode 0755) or accepts an existing one
/// that belongs to the effective user or root and that no one else may write to (a root-owned sticky
/// folder such as /tmp is accepted). False when creating fails, when an existing folder fails those checks,
/// or when it is one of the protected system folders. flags is reserved.
bool CreateProtectedDirectory(const QString& path, int flags);

/// True for the folders of the operating system itself, which no installation may create or own.
bool IsProtectedSystemDirectory(const QString& path);

} // namespace BramoInstaller::Core::Utils
