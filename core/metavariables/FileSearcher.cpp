/*
 * Turns a path pattern into a list of matching paths on disk. Execute first has the environment
 * replace the markers in the pattern, then lists the folder and passes files through Keeps for the
 * version check. An empty answer leaves the variable null in the environment, so the next request
 * searches the disk again.
 */
#include "core/metavariables/FileSearcher.h"

#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/metavariables/SearcherLog.h"
#include "core/utils/FileVersion.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::MetaVariables {

FileSearcher::FileSearcher(MetaVariablesManager* environment, const QStringList& ids, const QString& fileName,
                           const Core::VersionRange& fileVersion)
    : ISearcher(environment, QStringLiteral("FileSearcher")), fileName(fileName), fileVersion(fileVersion)
{
    AddVariableIds(ids, false);
}

QHash<QString, QVariant> FileSearcher::Execute(const QString& variableName)
{
    LogSearcherCall(*this, variableName);
    if (!GetEnvironment()) {
        return {};
    }
    bool ok = false;
    // A marker naming one of this searcher's own variables cannot be resolved here, because the
    // environment refuses a searcher that is already running; ok is then false.
    const QString pattern = GetEnvironment()->ResolveAllNames(fileName, ok);
    if (!ok) {
        return {};
    }
    const QFileInfo patternInfo(pattern);
    const QDir folder(patternInfo.path(), patternInfo.fileName(), QDir::Name | QDir::IgnoreCase,
                      QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    QStringList kept;
    for (const QFileInfo& entry : folder.entryInfoList()) {
        if (!entry.exists()) {
            Core::LogWarningFormatted(QStringLiteral("<MetaVariablesManager> file '{}' does not exist"),
                                      fileName);
            continue;
        }
        if (!entry.isFile() && !entry.isDir()) {
            Core::LogWarningFormatted(
                QStringLiteral("<MetaVariablesManager> file '{}' is neither a file nor a directory"),
                fileName);
            continue;
        }
        const QString path = QDir::toNativeSeparators(entry.absoluteFilePath());
        if (entry.isFile() && !Keeps(path)) {
            continue;
        }
        kept.append(path);
    }
    if (kept.isEmpty()) {
        return {};
    }
    // Matches a.dll and b.dll in C:\d give "C:\d\a.dll;C:\d\b.dll".
    return {{variableName, kept.join(QLatin1Char(';'))}};
}

bool FileSearcher::Keeps(const QString& path) const
{
    // A default range accepts the file without opening it, so files that carry no version resource
    // pass too.
    if (fileVersion == Core::VersionRange()) {
        return true;
    }
    const Core::Utils::FileVersion version(path);
    // With a real range, a file without version information is dropped before its version is asked
    // for.
    return version.HasVersionInfo() && fileVersion.MatchRange(version.GetVersion());
}

} // namespace BramoInstaller::MetaVariables
