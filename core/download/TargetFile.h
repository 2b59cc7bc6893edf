#pragma once

#include <QFile>
#include <QString>

namespace BramoInstaller::Core::DownloadManager {

/// Opens a download's target file, creating its missing folders first; write-only opening truncates.
/// False, with the reason logged, when the folders or the file cannot be made.
bool OpenTargetFile(QFile& file, const QString& path, QIODevice::OpenMode mode);

} // namespace BramoInstaller::Core::DownloadManager
