#include "core/log/LogNamingPolicyUnified.h"

#include "core/exception/LogicErrorException.h"
#include "core/log/Log.h"
#include "core/platform/FileOwnership.h"
#include "core/utils/PathUtils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <chrono>

namespace BramoInstaller::Core {

namespace {

// The microseconds within the current millisecond, so names built in the same millisecond differ.
QString SubMillisecondDigits()
{
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    return QString::number(micros).right(3);
}

// The name of a run's own folder: the timestamp, then the process and a count of the policies this process
// made. Two programs started in the same millisecond would otherwise share one folder for their logs and
// session files.
QString RunFolderName(const QString& timestamp)
{
    static std::atomic<quint64> made{0};
    return QStringLiteral("%1.%2.%3").arg(timestamp).arg(QCoreApplication::applicationPid()).arg(made++);
}

} // namespace

LogNamingPolicyUnified::LogNamingPolicyUnified(const QString& name)
    : defaultFolder(Utils::GetTempLocation()), name(name),
      timestamp(QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd.hh.mm.ss.zzz"))),
      runFolderName(RunFolderName(timestamp))
{
}

void LogNamingPolicyUnified::SetLogDirectory(const QString& directory)
{
    logDirectory = directory;
}

void LogNamingPolicyUnified::SetLogFolderPrefix(const QString& prefix)
{
    logFolderPrefix = prefix;
}

void LogNamingPolicyUnified::AppendName(const QString& part)
{
    if (part.isEmpty()) {
        return;
    }
    static const QRegularExpression allowed(QStringLiteral("\\A[A-Za-z0-9{}._,=-]+\\z"));
    if (!allowed.match(part).hasMatch() || part == QStringLiteral("..")) {
        throw LogicErrorException(QStringLiteral("Incorrect id format: ") + part);
    }
    name = name.isEmpty() ? part : name + QLatin1Char('.') + part;
}

QString LogNamingPolicyUnified::GetLogFolder() const
{
    if (!logDirectory.isEmpty()) {
        return logDirectory;
    }
    if (!logFolderPrefix.isEmpty()) {
        return Utils::CombinePaths(SharedFolder(logFolderPrefix), runFolderName);
    }
    return SharedFolder(QStringLiteral("BramoInstaller"));
}

QString LogNamingPolicyUnified::SharedFolder(const QString& name) const
{
    const QString path = Utils::CombinePaths(defaultFolder, name);
    const auto known = replacements->folders.constFind(name);
    if (known != replacements->folders.constEnd()) {
        return known.value();
    }
    const QFileInfo info(path);
    if ((!info.exists() && !info.isSymLink()) || Platform::FileOwnership::IsOwnFolder(path)) {
        return path;
    }
    const QString replacement = Platform::FileOwnership::CreatePrivateFolder(defaultFolder, name);
    if (replacement.isEmpty()) {
        // Without a folder of its own the run writes no log rather than one through someone else's.
        return path;
    }
    replacements->folders.insert(name, replacement);
    const QString note = QStringLiteral("Log folder '%1' is a link or belongs to another user; this run logs "
                                        "to '%2' instead.")
                             .arg(path, replacement);
    if (Log::GetLogFilePath(false).isEmpty()) {
        replacements->notes.append(note);
    } else {
        LogWarning(note);
    }
    return replacement;
}

QStringList LogNamingPolicyUnified::TakeNotes()
{
    QStringList notes;
    notes.swap(replacements->notes);
    return notes;
}

std::unique_ptr<ILogNamingPolicy> LogNamingPolicyUnified::Clone() const
{
    return std::make_unique<LogNamingPolicyUnified>(*this);
}

QString LogNamingPolicyUnified::BuildPath(const QString& path) const
{
    const QString folder = GetLogFolder();
    QString fileName;
    if (!name.isEmpty()) {
        fileName += name + QLatin1Char('.');
    }
    if (!path.isEmpty()) {
        const QString baseName = QFileInfo(path).completeBaseName();
        if (!baseName.isEmpty()) {
            fileName += baseName + QLatin1Char('.');
        }
    }
    fileName += timestamp + SubMillisecondDigits() + QStringLiteral(".log");
    return Utils::CombinePaths(folder, fileName);
}

} // namespace BramoInstaller::Core
