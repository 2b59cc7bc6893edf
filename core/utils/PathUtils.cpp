#include "core/utils/PathUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace BramoInstaller::Core::Utils {

QString Detail::JoinCleanPath(const QString& part, const QString& rest)
{
    if (part.isEmpty()) {
        return rest;
    }
    return QDir::toNativeSeparators(QDir::cleanPath(part + QLatin1Char('/') + rest));
}

QString GetTempLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

QString GetApplicationDirPath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString ToLongPath(const QString& path)
{
    if (path.isEmpty()) {
        return path;
    }
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(path).absolutePath()));
}

} // namespace BramoInstaller::Core::Utils
