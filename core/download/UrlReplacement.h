#pragma once

#include <QString>

namespace BramoInstaller::Core::DownloadManager {

/// The process-wide URL replacement table, ordered by pattern, shared by every download of the process.
class UrlReplacement
{
public:
    /// The URL with the first pattern (in pattern order) that occurs in it replaced at every occurrence;
    /// unchanged when none occurs.
    static QString Apply(const QString& url);
    /// Adds or updates a pair. Only replacements that begin with "https://" (any letter case) are
    /// taken, so a mirror can never downgrade a download to clear text; false for a refused pair.
    static bool Add(const QString& pattern, const QString& replacement);
    /// Empties the table.
    static void Clear();
};

} // namespace BramoInstaller::Core::DownloadManager
