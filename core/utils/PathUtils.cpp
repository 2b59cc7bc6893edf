#include "core/utils/PathUtils.h"

#include "core/strings/UserVisibleStringsBase.h"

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

QString GetNotAllowedSymbolsMessage(QString symbols)
{
    const QChar blank = QLatin1Char(' ');
    if (symbols.isEmpty()) {
        return QString();
    }
    if (!symbols.contains(blank)) {
        return UserVisibleStringsBase::Translate(UserVisibleStringsBase::NotAllowedSymbolsMessageSymbols)
            .arg(symbols);
    }
    if (symbols.size() > 1) {
        symbols.remove(blank);
        return UserVisibleStringsBase::Translate(UserVisibleStringsBase::NotAllowedSymbolsMessageHybrid)
            .arg(symbols);
    }
    return UserVisibleStringsBase::Translate(UserVisibleStringsBase::NotAllowedSymbolsMessageSpaces);
}

} // namespace BramoInstaller::Core::Utils
