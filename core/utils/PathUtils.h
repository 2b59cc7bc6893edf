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

/// Appends each character of chars that text lacks (case-sensitive), in order; true when any was appended.
/// Gathers the forbidden-character lists of several installation directories into one.
bool AppendMissingChars(QString& text, const QString& chars);

/// True when text is not empty and holds any character of chars (case-sensitive).
bool ContainsAnyChar(const QString& text, const QString& chars);

/// The translated message naming the characters an installation directory must not contain: one text
/// for symbols, one for symbols and blanks (the blanks are not listed), one for a blank alone; empty
/// when symbols is empty.
QString GetNotAllowedSymbolsMessage(QString symbols);

} // namespace BramoInstaller::Core::Utils
