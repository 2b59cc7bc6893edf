/*
 * Checks the folder, creates it and opens the file, stopping at the first step that fails.
 */
#include "core/download/TargetFile.h"

#include "core/log/Log.h"
#include "core/utils/PathValidation.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::Core::DownloadManager {

bool OpenTargetFile(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    const QString folder = QFileInfo(path).absolutePath();
    // The path check runs first, so a refused folder is never created; mkpath also succeeds for a
    // folder that already exists.
    if (Utils::IsPathMaliciousRecursive(folder) || !QDir().mkpath(folder)) {
        Log::Instance().WriteFormatted(LogLevel::Error, false,
                                       QStringLiteral("Fail to create directory structure: [{0}]"), folder);
        return false;
    }
    // Set only once the folder exists, so a folder failure leaves the caller's file object
    // untouched.
    file.setFileName(path);
    if (!file.open(mode)) {
        Log::Instance().WriteFormatted(LogLevel::Error, false, QStringLiteral("Fail to open file: [{0}]"),
                                       path);
        return false;
    }
    return true;
}

} // namespace BramoInstaller::Core::DownloadManager
