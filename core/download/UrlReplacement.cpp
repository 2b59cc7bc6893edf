/*
 * Keeps one process-wide table of pattern and replacement pairs behind a read-write lock and
 * rewrites URLs with it. Lookups share the lock, so parallel downloads do not hold each other up;
 * adding and clearing take it exclusively. A pair enters the table only after its replacement has
 * passed the scheme checks.
 */
#include "core/download/UrlReplacement.h"

#include "core/log/Log.h"

#include <QMap>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>

namespace BramoInstaller::Core::DownloadManager {

namespace {

struct Table
{
    QReadWriteLock lock;
    QMap<QString, QString> replacements; // QMap orders QString keys by code unit
};

Table& GetTable()
{
    // Built on first use; the language guarantees that concurrent first calls construct it once.
    static Table table;
    return table;
}

} // namespace

QString UrlReplacement::Apply(const QString& url)
{
    Table& table = GetTable();
    QReadLocker locker(&table.lock);
    for (auto it = table.replacements.cbegin(); it != table.replacements.cend(); ++it) {
        // An empty pattern occurs in every URL and would insert its replacement around each
        // character, so it is skipped.
        if (!it.key().isEmpty() && url.contains(it.key(), Qt::CaseSensitive)) {
            // The first match ends the search, so a replaced URL is not matched against later
            // patterns.
            QString replaced = url;
            replaced.replace(it.key(), it.value(), Qt::CaseSensitive);
            return replaced;
        }
    }
    return url;
}

bool UrlReplacement::Add(const QString& pattern, const QString& replacement)
{
    if (replacement.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)) {
        LogWarning(QStringLiteral("DownloadManager skip url replacement '%1', as it starts with http://.")
                       .arg(replacement));
        return false;
    }
    if (!replacement.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) {
        LogWarning(
            QStringLiteral("DownloadManager skip url replacement '%1', as it does not start with https://.")
                .arg(replacement));
        return false;
    }
    Table& table = GetTable();
    QWriteLocker locker(&table.lock);
    table.replacements.insert(pattern, replacement);
    return true;
}

void UrlReplacement::Clear()
{
    Table& table = GetTable();
    QWriteLocker locker(&table.lock);
    table.replacements.clear();
}

} // namespace BramoInstaller::Core::DownloadManager
