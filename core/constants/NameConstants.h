#pragma once

#include "core/utils/PathUtils.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>

// Names that several subsystems must spell alike: metavariable names (referenced in square brackets by
// conditions, searchers and path templates), manifest and cache file names, folder and lock-file names.
//
// The constants are inline variables, so every file that includes this header sees them built, in the
// order written here, before its own static objects: composite names below rely on that order, and the
// name tables of other files may use any of them during start-up. Nothing changes them afterwards, so
// any thread reads them without a lock.
namespace BramoInstaller::Core::Constants {

namespace Detail {
/// A locale name in the form the manifests use: "de_DE" becomes "de-de".
inline QString ManifestLocaleName(const QLocale& locale)
{
    return locale.name().replace(QLatin1Char('_'), QLatin1Char('-')).toLower();
}

/// A metavariable reference as a path template part: "[UserHome]".
inline QString Reference(const QString& variable)
{
    return QLatin1Char('[') + variable + QLatin1Char(']');
}
} // namespace Detail

inline const QString CurrentUiLocaleName = Detail::ManifestLocaleName(QLocale::system());
inline const QString DefaultLocaleName = Detail::ManifestLocaleName(QLocale(QStringLiteral("en_US")));

// Host architectures.
inline const QString ArchitectureX64 = QStringLiteral("x64");
inline const QString ArchitectureX86 = QStringLiteral("x86");

// Run-mode variables.
inline const QString ConsoleMode = QStringLiteral("ConsoleMode");
inline const QString ServiceMode = QStringLiteral("ServiceMode");
inline const QString ParentProcessName = QStringLiteral("ParentProcessName");
inline const QString ImplicitCLI = QStringLiteral("ImplicitCLI");

// Manifest file names.
inline const QString JsonExtension = QStringLiteral(".json");
inline const QString BootstrapperManifestName = QStringLiteral("bootstrapper") + JsonExtension;
inline const QString ChannelManifestName = QStringLiteral("channelmanifest") + JsonExtension;
inline const QString FileListManifestName = QStringLiteral("filelist") + JsonExtension;
inline const QString InstallerManifestName = QStringLiteral("installer") + JsonExtension;
inline const QString ManifestName = QStringLiteral("manifest") + JsonExtension;
inline const QString PackageManagerManifestName = QStringLiteral("packagemanager") + JsonExtension;
inline const QString PackageManifestName = QStringLiteral("packagemanifest") + JsonExtension;
inline const QString StateManifestName = QStringLiteral("state") + JsonExtension;
inline const QString SharedManifestName = QStringLiteral("shared") + JsonExtension;
inline const QString DownloadConfigManifestName = QStringLiteral("downloadconfig") + JsonExtension;

// Platform variables.
inline const QString HostArchitecture = QStringLiteral("HostArchitecture");
inline const QString HostArchitectureName = QStringLiteral("HostArchitectureName");
inline const QString OperatingSystemVersion = QStringLiteral("OperatingSystemVersion");
inline const QString OperatingSystemType = QStringLiteral("OperatingSystemType");
inline const QString OperatingSystemFamily = QStringLiteral("OperatingSystemFamily");
inline const QString OperatingSystemFriendlyName = QStringLiteral("OperatingSystemFriendlyName");

// Folder variables.
inline const QString ApplicationCache = QStringLiteral("ApplicationCache");
inline const QString CommonApplicationData = QStringLiteral("CommonApplicationData");
inline const QString CommonFiles32Folder = QStringLiteral("CommonFiles32Folder");
inline const QString InstallDir = QStringLiteral("InstallDir");
inline const QString LocalApplicationData = QStringLiteral("LocalApplicationData");
inline const QString Payload = QStringLiteral("Payload");
inline const QString ProgramFiles32Folder = QStringLiteral("ProgramFiles32Folder");
inline const QString SystemDrive = QStringLiteral("SystemDrive");
inline const QString SystemFolder = QStringLiteral("SystemFolder");
inline const QString System32Folder = QStringLiteral("System32Folder");
inline const QString WindowsFolder = QStringLiteral("WindowsFolder");
inline const QString TempFolder = QStringLiteral("TempFolder");
inline const QString UserHome = QStringLiteral("UserHome");
inline const QString EffectiveUserHome = QStringLiteral("EffectiveUserHome");
inline const QString CommonStartMenu = QStringLiteral("CommonStartMenu");
inline const QString CommonStartMenuPrograms = QStringLiteral("CommonStartMenuPrograms");
inline const QString CommonStartMenuProgramsStartUp = QStringLiteral("CommonStartMenuProgramsStartUp");
inline const QString LocalStartMenu = QStringLiteral("LocalStartMenu");
inline const QString LocalStartMenuPrograms = QStringLiteral("LocalStartMenuPrograms");
inline const QString LocalStartMenuProgramsStartUp = QStringLiteral("LocalStartMenuProgramsStartUp");
inline const QString Desktop = QStringLiteral("Desktop");
inline const QString Documents = QStringLiteral("Documents");
inline const QString Downloads = QStringLiteral("Downloads");
inline const QString Public = QStringLiteral("Public");
inline const QString PublicDesktop = QStringLiteral("PublicDesktop");
inline const QString PublicDocuments = QStringLiteral("PublicDocuments");
inline const QString PublicDownloads = QStringLiteral("PublicDownloads");
inline const QString UserProfiles = QStringLiteral("UserProfiles");

// Cache variables.
inline const QString DownloadCache = QStringLiteral("DownloadCache");
inline const QString InstallerCache = QStringLiteral("InstallerCache");
inline const QString UnifiedPackagesCache = QStringLiteral("UnifiedPackagesCache");
inline const QString InstanceId = QStringLiteral("InstanceId");

// Maker folder names and installer locations.
inline const QString MakerFolderName = QStringLiteral("Bramo");
inline const QString MakerFolderNameLower = MakerFolderName.toLower();
inline const QString InstallerCacheFolderName = QStringLiteral("InstallerCache");
inline const QString InstancesFolderName = QStringLiteral("instances");
/// The folder below an installer's own cache where its window keeps the compiled QML; no package's.
inline const QString QmlCacheFolderName = QStringLiteral("qmlcache");
inline const QString PackagesFolderName = QStringLiteral("packages");
inline const QString InstallerCacheTemplate =
    Utils::CombinePaths(Detail::Reference(UserHome), MakerFolderName, InstallerCacheFolderName);
inline const QString InstallerLocation = QStringLiteral("InstallerLocation");
inline const QString AdminInstallerLocation = QStringLiteral("AdminInstallerLocation");
inline const QString InstallerExecutableFileName = QStringLiteral("InstallerExecutableFileName");
inline const QString UsageDataFolderName = QStringLiteral("ulvenor");
inline const QString CompanyFolderName = MakerFolderName + QStringLiteral(" Corporation");
inline const QString CompanyFolderTemplate =
    Utils::CombinePaths(Detail::Reference(LocalApplicationData), CompanyFolderName);
inline const QString DownloadFolderTemplate =
    Utils::CombinePaths(Detail::Reference(Downloads), MakerFolderName);
inline const QString FileListCacheName = QStringLiteral("filelist.cache");
inline const QString InstallerCacheRootPath = QStringLiteral("InstallerCacheRootPath");

// Eclipse variables.
inline const QString EclipsePath = QStringLiteral("EclipsePath");
inline const QString EclipseUIPath = QStringLiteral("EclipseUIPath");
inline const QString EclipseDefaultPath = QStringLiteral("EclipseDefaultPath");
inline const QString EclipseSource = QStringLiteral("EclipseSource");

} // namespace BramoInstaller::Core::Constants

// The Visual Studio names sit between the Eclipse and the Xcode names.
#include "core/constants/VisualStudioNames.h"

namespace BramoInstaller::Core::Constants {

// Xcode.
inline const QString XcodeVersion = QStringLiteral("XcodeVersion");
inline const QString XcodePath = QStringLiteral("XcodePath");
inline const QString XcodeDefaultPath = QStringLiteral("/Applications/Xcode.app");
inline const QString XcodeSource = QStringLiteral("XcodeSource");

// Installer variables and log names.
inline const QString ArpSize = QStringLiteral("ArpSize");
// Where the Add/Remove Programs entries live in the registry: an administrator's below the machine's
// key, a user's below the user's own; the entry's name is its id, with "-" and the instance of a named one.
inline const QString MachineUninstallKey =
    QStringLiteral("Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
inline const QString UserUninstallKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
inline const QString InstallerFilePath = QStringLiteral("InstallerFilePath");
inline const QString LogSeparatorLine = QString(100, QLatin1Char('-'));
inline const QString LogFolderName = QStringLiteral("logs");
inline const QString UserLogFilePathSetting = QStringLiteral("userLogFilePath");
inline const QString DefaultLogFolderName = QStringLiteral("BramoInstaller");

// Package-graph variable suffixes, appended to a package id.
inline const QString IsEnabledSuffix = QStringLiteral("_IsEnabled");
inline const QString IsInstalledSuffix = QStringLiteral("_IsInstalled");
inline const QString IsSelectedSuffix = QStringLiteral("_IsSelected");

// Lock files and locks.
inline const QString BootstrapperLockFileName = QStringLiteral(".bootstrapper_lock_file");
inline const QString BuildToolLockFileName = QStringLiteral(".buildtool_lock_file");
inline const QString InstallerLockFileName = QStringLiteral(".installer_lock_file");
inline const QString PackageManagerLockFileName = QStringLiteral(".packagemanager_lock_file");
inline const QString ProductLockDirectory = QStringLiteral("ProductLockDirectory");

// Bootstrapper files. The program carries no ".exe" on this platform.
inline const QString BootstrapperExecutableName = QStringLiteral("bootstrapper");
inline const QString BootstrapperManifestFileName = BootstrapperManifestName;

/// Names of the download response codes, indexed by their value; the last entry is empty.
inline const std::array<QString, 13> ResponseCodeNames = {
    QStringLiteral("RC_OK"),
    QStringLiteral("RC_ERROR"),
    QStringLiteral("RC_CANCELED"),
    QStringLiteral("RC_FILE_SYSTEM_ERROR"),
    QStringLiteral("RC_RESOURCE_NOT_EXIST"),
    QStringLiteral("RC_NETWORK_ERROR"),
    QStringLiteral("RC_TIMEOUT_ERROR"),
    QStringLiteral("RC_AUTORIZATION_ERROR"),
    QStringLiteral("RC_JOB_NOT_EXIST_ERROR"),
    QStringLiteral("RC_CHECKSUM_MISMATCH_ERROR"),
    QStringLiteral("RC_CONNECTION_SETUP_ERROR"),
    QStringLiteral("RC_REQUESTED_CONTENT_ERROR"),
    QString(),
};

} // namespace BramoInstaller::Core::Constants
