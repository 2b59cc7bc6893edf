#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::Platform {

/// Paths to remove at the next run, the stand-in for removal at restart: one absolute path a line in
/// "<system root>/var/lib/bramo/pending-removals", a file in a folder only its owner may write, since the
/// program that processes it may run with more rights than the one that wrote it.
class PendingRemovals
{
public:
    static QString FilePath();
    /// Records an absolute path; false when it is relative, holds a line feed or cannot be recorded.
    static bool Add(const QString& absolutePath);
    /// The recorded paths, in recording order; empty when there is no list or its folder is not trusted.
    static QStringList Read();
    /// Removes every recorded file or link and every recorded folder that is empty; the paths that are
    /// still there stay recorded for the next run and are returned. A path that is already gone counts as
    /// removed.
    static QStringList Process();
};

} // namespace BramoInstaller::Platform
