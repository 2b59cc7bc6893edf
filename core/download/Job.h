#pragma once

#include "core/types/ChecksumAlgorithm.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace BramoInstaller::Core::DownloadManager {

/// One file of a download list: the source URL as the caller gave it, the target path and, when the
/// caller knows it (from the file's manifest), the most bytes the file may have. A download never writes
/// more than that, whatever the server announces or sends. Two jobs are the same file when both texts are
/// equal.
struct Job
{
    QString url;
    QString path;
    /// The file's size as its manifest gives it; 0 or less when unknown, and then nothing limits it.
    qint64 size = 0;
    /// When set, the file's digest is computed while it is written and reported with its completion.
    std::optional<ChecksumAlgorithm> digest{};

    bool HasSizeLimit() const { return size > 0; }

    bool operator==(const Job& other) const { return url == other.url && path == other.path; }
    bool operator!=(const Job& other) const { return !(*this == other); }
};

} // namespace BramoInstaller::Core::DownloadManager

Q_DECLARE_METATYPE(BramoInstaller::Core::DownloadManager::Job)
