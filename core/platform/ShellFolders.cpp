#include "core/platform/ShellFolders.h"

#include "core/platform/KnownFolders.h"
#include "core/platform/SystemRoots.h"

#include <QStandardPaths>

namespace BramoInstaller::Platform {

namespace {
QString PublicFolder()
{
    return SystemRoots::Below(QStringLiteral("home/Public"));
}
} // namespace

QString ShellFolderPath(ShellFolder folder)
{
    switch (folder) {
    case ShellFolder::ProgramFilesX86:
        return KnownFolders::MachineProgramFiles();
    case ShellFolder::ProgramFilesCommonX86:
        return SystemRoots::Below(QStringLiteral("opt/common"));
    case ShellFolder::System:
    case ShellFolder::SystemX86:
        return SystemRoots::Below(QStringLiteral("usr/bin"));
    case ShellFolder::ProgramData:
        return KnownFolders::MachineProgramData();
    case ShellFolder::CommonStartMenu:
        return SystemRoots::Below(QStringLiteral("usr/share"));
    case ShellFolder::CommonPrograms:
        return SystemRoots::Below(QStringLiteral("usr/share/applications"));
    case ShellFolder::CommonStartup:
        return SystemRoots::Below(QStringLiteral("etc/xdg/autostart"));
    case ShellFolder::StartMenu:
        return KnownFolders::UserData();
    case ShellFolder::Programs:
        return KnownFolders::UserData() + QStringLiteral("/applications");
    case ShellFolder::Startup:
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/autostart");
    case ShellFolder::Public:
        return PublicFolder();
    case ShellFolder::PublicDesktop:
        return PublicFolder() + QStringLiteral("/Desktop");
    case ShellFolder::PublicDocuments:
        return PublicFolder() + QStringLiteral("/Documents");
    case ShellFolder::PublicDownloads:
        return PublicFolder() + QStringLiteral("/Downloads");
    case ShellFolder::UserProfiles:
        return SystemRoots::Below(QStringLiteral("home"));
    case ShellFolder::Windows:
        return KnownFolders::SystemRoot();
    }
    return QString();
}

} // namespace BramoInstaller::Platform
