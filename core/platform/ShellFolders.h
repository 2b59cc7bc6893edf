#pragma once

#include <QString>

namespace BramoInstaller::Platform {

/// The shell's well-known folders that manifests name through metavariables, in their Linux form.
/// Machine-wide folders lie below the system root (BRAMO_SYSTEM_ROOT), per-user ones follow the XDG
/// variables; nothing is created by asking.
enum class ShellFolder
{
    ProgramFilesX86,       ///< <root>/opt
    ProgramFilesCommonX86, ///< <root>/opt/common
    System,                ///< <root>/usr/bin
    SystemX86,             ///< <root>/usr/bin
    ProgramData,           ///< <root>/var/lib
    CommonStartMenu,       ///< <root>/usr/share
    CommonPrograms,        ///< <root>/usr/share/applications
    CommonStartup,         ///< <root>/etc/xdg/autostart
    StartMenu,             ///< $XDG_DATA_HOME
    Programs,              ///< $XDG_DATA_HOME/applications
    Startup,               ///< $XDG_CONFIG_HOME/autostart
    Public,                ///< <root>/home/Public
    PublicDesktop,         ///< <root>/home/Public/Desktop
    PublicDocuments,       ///< <root>/home/Public/Documents
    PublicDownloads,       ///< <root>/home/Public/Downloads
    UserProfiles,          ///< <root>/home
    Windows,               ///< the system root itself
};

/// The folder's absolute path with "/" separators.
QString ShellFolderPath(ShellFolder folder);

} // namespace BramoInstaller::Platform
