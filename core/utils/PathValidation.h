#pragma once

#include <QString>

namespace BramoInstaller::Core::Utils {

/// True when the path itself is a symbolic link whose target is missing, refused or loops.
bool IsPathMalicious(const QString& path);

/// Tests the path and then each parent folder up to the root with IsPathMalicious; the first one that
/// fails logs "IsPathMaliciousRecursive: <path> is malicious" and gives true. An empty path gives false.
bool IsPathMaliciousRecursive(const QString& path);

} // namespace BramoInstaller::Core::Utils
