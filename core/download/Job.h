#pragma once

#include "core/types/ChecksumAlgorithm.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace BramoInstaller::Core::DownloadManager {

/// One file of a download list: the source URL as the caller gave it and the target path. Two jobs are
/// the same file when both texts are equal.
struct Job
{
    QString url;
    QString path;
    /// When set, the file's digest is computed while it is written and reported with its completion.
    std::optional<ChecksumAlgorithm> digest{};

    bool operator==(const Job& other) const { return url == other.url && path == other.path; }
    bool operator!=(const Job& other) const { return !(*this == other); }
};

} // namespace BramoInstaller::Core::DownloadManager

Q_DECLARE_METATYPE(BramoInstaller::Core::DownloadManager::Job)
