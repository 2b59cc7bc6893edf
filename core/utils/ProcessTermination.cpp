#include "core/utils/ProcessTermination.h"

#include "core/log/Log.h"
#include "core/platform/ProcessTable.h"
#include "core/utils/FileReplacement.h"
#include "core/utils/RunningProcesses.h"

#include <QDir>

namespace BramoInstaller::Core::Utils {

namespace {

/// The folder in the form image paths are compared with; empty when it stands for nothing or everything.
QString ComparableFolder(const QString& folder)
{
    if (folder.trimmed().isEmpty()) {
        return QString();
    }
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    return clean == QStringLiteral("/") ? QString() : clean;
}

bool IsInComparableFolder(const QString& imagePath, const QString& folder)
{
    return !folder.isEmpty() &&
           (imagePath == folder || (imagePath.startsWith(folder) && imagePath.at(folder.size()) == '/'));
}

} // namespace

bool IsImageInFolder(const QString& imagePath, const QString& folder)
{
    return IsInComparableFolder(imagePath, ComparableFolder(folder));
}

int KillProcessesByName(const QString& folder)
{
    const QString comparable = ComparableFolder(folder);
    if (comparable.isEmpty()) {
        LogWarning(QStringLiteral("No process is ended for the folder '%1': it would match every process")
                       .arg(folder));
        return 0;
    }
    return KillListedProcesses(GetRunningProcesses({comparable}), comparable);
}

int KillListedProcesses(const QList<ProcessEntry>& processes, const QString& folder)
{
    const QString comparable = ComparableFolder(folder);
    int count = 0;
    for (const ProcessEntry& process : processes) {
        // The listing also names processes whose image merely contains the text; only whole folders count.
        if (!IsInComparableFolder(process.path, comparable)) {
            continue;
        }
        // The process may have ended since the listing and its id been given to another program.
        if (Platform::ProcessTable::ImagePathOf(process.processId) != process.path) {
            LogWarning(QStringLiteral("Process '%1' is not killed: process %2 no longer runs it")
                           .arg(process.path)
                           .arg(process.processId));
            continue;
        }
        if (KillProcess(process.processId)) {
            ++count;
            LogInfo(QStringLiteral("Process '%1' is killed").arg(process.path));
        } else {
            LogWarning(QStringLiteral("Process '%1' is not killed").arg(process.path));
        }
    }
    return count;
}

} // namespace BramoInstaller::Core::Utils
