#include "bootstrapper/steps/DownloadFolders.h"

#include "bootstrapper/InstallUnitData.h"
#include "core/log/Log.h"
#include "core/utils/FileRemover.h"
#include "core/utils/PathValidation.h"
#include "core/utils/ProtectedDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

#include <signal.h>

namespace BramoInstaller::Bootstrapper {

namespace {

void RemoveTree(const QString& folder)
{
    Core::Utils::FileRemover remover(folder, {}, 1);
    remover.Remove();
}

bool IsEmptyFolder(const QString& folder)
{
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The process of a run folder's name; 0 when the name is not one of a run folder.
qint64 RunProcessId(const QString& name)
{
    static const QRegularExpression runFolder(
        QStringLiteral("\\A\\d{4}(?:\\.\\d{2}){5}\\.\\d{3}\\.(\\d+)\\.\\d+\\z"));
    const QRegularExpressionMatch match = runFolder.match(name);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

// A process id that is in use counts as the run's, whichever program has it now.
bool ProcessIsGone(qint64 pid)
{
    return pid != QCoreApplication::applicationPid() && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
           errno == ESRCH;
}

bool IsUnitDownloadFolder(const QFileInfo& entry, const QStringList& unitIds)
{
    if (!entry.isDir() || entry.isSymLink()) {
        return false;
    }
    for (const QString& id : unitIds) {
        if (!id.isEmpty() && entry.fileName().startsWith(id + QStringLiteral(",v="))) {
            return true;
        }
    }
    return false;
}

void RemoveDownloadsOfEndedRun(const QString& runFolder, const QStringList& unitIds)
{
    bool removed = false;
    for (const QFileInfo& entry :
         QDir(runFolder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (IsUnitDownloadFolder(entry, unitIds)) {
            Core::LogInfo(QStringLiteral("<Bootstrapper> Removing the download '%1' of a run that has ended")
                              .arg(entry.absoluteFilePath()));
            RemoveTree(entry.absoluteFilePath());
            removed = true;
        }
    }
    if (removed && IsEmptyFolder(runFolder)) {
        RemoveTree(runFolder);
    }
}

} // namespace

bool PrepareDownloadFolder(const QString& folder)
{
    if (QFileInfo::exists(folder)) {
        Core::LogWarning(QStringLiteral("Directory '%1' already exists, cleaning it up").arg(folder));
        RemoveTree(folder);
        if (QFileInfo::exists(folder)) {
            Core::LogError(QStringLiteral("Directory '%1' can't be deleted.").arg(folder));
            return false;
        }
    }
    if (Core::Utils::IsPathMaliciousRecursive(folder) ||
        !Core::Utils::CreateProtectedDirectory(folder, false)) {
        Core::LogError(QStringLiteral("Failed to protect '%1'").arg(folder));
        return false;
    }
    return true;
}

void RemoveDownloadedPayload(const InstallUnitData& unit)
{
    if (unit.IsInPackage()) {
        return;
    }
    const QString folder = QFileInfo(unit.GetPackageFolder()).absoluteFilePath();
    RemoveTree(folder);
    const QString parent = QFileInfo(folder).absolutePath();
    if (IsEmptyFolder(parent)) {
        RemoveTree(parent);
    }
}

void RemoveDownloadsOfEndedRuns(const QString& runsFolder, const QStringList& unitIds)
{
    if (runsFolder.isEmpty()) {
        return;
    }
    for (const QFileInfo& entry : QDir(runsFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const qint64 pid = RunProcessId(entry.fileName());
        if (pid > 0 && !entry.isSymLink() && ProcessIsGone(pid)) {
            RemoveDownloadsOfEndedRun(entry.absoluteFilePath(), unitIds);
        }
    }
}

} // namespace BramoInstaller::Bootstrapper
