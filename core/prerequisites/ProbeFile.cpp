/*
 * Builds time-stamped probe paths and removes probe files, reporting the removal as a plain true
 * or false.
 */
#include "core/prerequisites/ProbeFile.h"

#include "core/exception/IOException.h"
#include "core/utils/FileRemoval.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BramoInstaller::PreRequisiteManager {

QString TestFilePath(const QString& directory)
{
    const QString name = QStringLiteral("tmp.") + QString::number(QDateTime::currentMSecsSinceEpoch());
    return QDir::toNativeSeparators(QDir::cleanPath(directory + QLatin1Char('/') + name));
}

bool RemoveTestFile(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one; the isSymLink test keeps such a link
    // from counting as already gone.
    if (!info.exists() && !info.isSymLink()) {
        return true;
    }
    try {
        Core::Utils::RemoveFile(path);
        return true;
    } catch (const Core::IO::IOException&) {
        return QFile::remove(path);
    }
}

} // namespace BramoInstaller::PreRequisiteManager
