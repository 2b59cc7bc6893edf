#pragma once

#include <QMetaType>
#include <QString>

namespace BramoInstaller::Core::DownloadManager {

/// One file of a download list: the source URL as the caller gave it and the target path.
struct Job
{
    QString url;
    QString path;

    bool operator==(const Job& other) const { return url == other.url && path == other.path; }
    bool operator!=(const Job& other) const { return !(*this == other); }
};

} // namespace BramoInstaller::Core::DownloadManager

Q_DECLARE_METATYPE(BramoInstaller::Core::DownloadManager::Job)
