#include "core/utils/ShellLink.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/platform/DesktopEntry.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/PathValidation.h"
#include "core/utils/ProtectedDirectory.h"

#include <QFileInfo>

namespace BramoInstaller::Core::Utils {

namespace {

void PruneEmptyFolders(const QString& folder)
{
    RemoveEmptyDirectoriesUp(folder, Platform::ShortcutRootOf(folder));
}

} // namespace

bool CreateShellLink(const QString& target, const QStringList& arguments, const QString& description,
                     const QString& iconPath, const QString& workingDirectory, const QString& linkPath)
{
    const QFileInfo link(linkPath);
    const QString folder = link.absolutePath();
    if (IsPathMaliciousRecursive(folder)) {
        return false;
    }
    // Only a folder made here gets the protective owner and mode: a menu folder that exists already
    // belongs to the desktop and keeps what it has.
    const bool created = !QFileInfo::exists(folder);
    if (created ? !CreateProtectedDirectory(folder, false) : !QFileInfo(folder).isDir()) {
        return false;
    }
    Platform::DesktopEntry entry;
    entry.name = link.completeBaseName();
    entry.program = target;
    entry.arguments = arguments;
    entry.workingDirectory = workingDirectory;
    entry.icon = iconPath;
    entry.comment = description;
    if (!Platform::WriteDesktopEntry(link.absoluteFilePath(), entry)) {
        if (created) {
            PruneEmptyFolders(folder);
        }
        return false;
    }
    Platform::NotifyShortcutsChanged(Platform::ShortcutRootOf(folder));
    return true;
}

bool RemoveShellLink(const QString& linkPath)
{
    const QString folder = QFileInfo(linkPath).absolutePath();
    try {
        RemoveFile(linkPath);
        PruneEmptyFolders(folder);
        Platform::NotifyShortcutsChanged(Platform::ShortcutRootOf(folder));
    } catch (const CoreException& e) {
        LogError(QStringLiteral("Unable to remove '%1', reason: '%2'.").arg(linkPath, e.GetMessage()));
        return false;
    }
    return true;
}

} // namespace BramoInstaller::Core::Utils
