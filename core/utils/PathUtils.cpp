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

bool AppendMissingChars(QString& text, const QString& chars)
{
    bool appended = false;
    for (const QChar character : chars) {
        if (!text.contains(character)) {
            text.append(character);
            appended = true;
        }
    }
    return appended;
}

bool ContainsAnyChar(const QString& text, const QString& chars)
{
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar character : chars) {
        if (text.contains(character)) {
            return true;
        }
    }
    return false;
}

} // namespace BramoInstaller::Core::Utils
