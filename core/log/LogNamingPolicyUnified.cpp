#include "core/log/LogNamingPolicyUnified.h"

#include "core/utils/PathUtils.h"

#include <QDateTime>
#include <QFileInfo>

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

} // namespace

LogNamingPolicyUnified::LogNamingPolicyUnified(const QString& name)
    : defaultFolder(Utils::GetTempLocation()), name(name),
      timestamp(QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd.hh.mm.ss.zzz")))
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

std::unique_ptr<ILogNamingPolicy> LogNamingPolicyUnified::Clone() const
{
    return std::make_unique<LogNamingPolicyUnified>(*this);
}

QString LogNamingPolicyUnified::BuildPath(const QString& path) const
{
    QString folder;
    if (!logDirectory.isEmpty()) {
        folder = logDirectory;
    } else if (!logFolderPrefix.isEmpty()) {
        folder = Utils::CombinePaths(defaultFolder, logFolderPrefix, timestamp);
    } else {
        folder = Utils::CombinePaths(defaultFolder, QStringLiteral("BramoInstaller"));
    }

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
