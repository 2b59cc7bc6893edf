#pragma once

#include <QString>

namespace BramoInstaller::Core::Utils {

namespace Detail {
QString JoinCleanPath(const QString& part, const QString& rest);
} // namespace Detail

/// Joins path parts into one clean path with native separators; empty parts are skipped wherever
/// they stand, so no "//" ever appears and a single part comes back cleaned.
inline QString CombinePaths(const QString& part)
{
    return Detail::JoinCleanPath(part, QString());
}

template <typename... Rest> QString CombinePaths(const QString& part, const Rest&... rest)
{
    return Detail::JoinCleanPath(part, CombinePaths(rest...));
}

/// The writable temporary location.
QString GetTempLocation();

/// The folder of the running program, with native separators.
QString GetApplicationDirPath();

/// The form of a path that file calls receive: on Linux the cleaned absolute path. An empty path stays empty.
QString ToLongPath(const QString& path);

} // namespace BramoInstaller::Core::Utils
