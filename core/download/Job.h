#pragma once

#include <QMetaType>
#include <QString>

namespace BramoInstaller::Core::DownloadManager {

/// One file of a download list: the source URL as the caller gave it, the target path and, when the
/// caller knows it (from the file's manifest), the most bytes the file may have. A download never writes
/// more than that, whatever the server announces or sends.
struct Job
{
    QString url;
    QString path;
    /// The file's size as its manifest gives it; 0 or less when unknown, and then nothing limits it.
    qint64 size = 0;

    bool HasSizeLimit() const { return size > 0; }

    bool operator==(const Job& other) const { return url == other.url && path == other.path; }
    bool operator!=(const Job& other) const { return !(*this == other); }
};

} // namespace BramoInstaller::Core::DownloadManager

Q_DECLARE_METATYPE(BramoInstaller::Core::DownloadManager::Job)
