#pragma once

#include <QString>

// The long names of every option the programs read or pass to each other. Parsers register them, callers
// ask IsSet and GetValue with them, and CommandLineBuilder writes them, so each is spelled once here.
// Inline variables: built before any static object of an including file, never changed afterwards.
namespace BramoInstaller::Core::CommandLine::OptionNames {

// Options every program knows.
inline const QString Help = QStringLiteral("help");
inline const QString LogDir = QStringLiteral("log-dir");
inline const QString Config = QStringLiteral("config");
inline const QString Admin = QStringLiteral("admin");
inline const QString IgnoreErrors = QStringLiteral("ignore-errors");
inline const QString Property = QStringLiteral("property");

// The installer and the bootstrapper.
inline const QString Silent = QStringLiteral("silent");
inline const QString Cli = QStringLiteral("cli");
inline const QString DownloadUrlReplacement = QStringLiteral("download-url-replacement");
inline const QString SelfRemove = QStringLiteral("self-remove");
inline const QString InstallDir = QStringLiteral("install-dir");
inline const QString DownloadDir = QStringLiteral("download-dir");
inline const QString DetectDisplay = QStringLiteral("detect-display");
inline const QString DetectOpenGL = QStringLiteral("detect-opengl");
inline const QString Proxy = QStringLiteral("proxy");
// The file through which an elevated copy of the program receives the proxy (ProxyHandOverFile).
inline const QString ProxyFile = QStringLiteral("proxy-file");
inline const QString ProductId = QStringLiteral("product-id");
inline const QString ProductVer = QStringLiteral("product-ver");
inline const QString ProductLang = QStringLiteral("product-lang");
inline const QString PackagePath = QStringLiteral("package-path");
inline const QString Eula = QStringLiteral("eula");
inline const QString Action = QStringLiteral("action");
inline const QString DownloadCache = QStringLiteral("download-cache");
inline const QString Components = QStringLiteral("components");
inline const QString BramoUlvenorConsent = QStringLiteral("bramo-ulvenor-consent");
inline const QString ShowBramoUlvenorConsent = QStringLiteral("show-bramo-ulvenor-consent");
inline const QString ContinueWithOptionalError = QStringLiteral("continue-with-optional-error");
inline const QString ListInstances = QStringLiteral("list-instances");
inline const QString ListProducts = QStringLiteral("list-products");
inline const QString ListComponents = QStringLiteral("list-components");
inline const QString Instance = QStringLiteral("instance");
// How long, in milliseconds, a download may go without receiving anything before it is given up.
inline const QString DownloadTimeout = QStringLiteral("download-timeout");

// Options the installer hands to the package-manager program.
inline const QString InstallDirId = QStringLiteral("install-dir-id");
inline const QString ComponentManifest = QStringLiteral("component-manifest");
inline const QString InstallerCache = QStringLiteral("installer-cache");
inline const QString InstallerId = QStringLiteral("installer-id");
inline const QString PackageId = QStringLiteral("package-id");
inline const QString PackageVer = QStringLiteral("package-ver");
inline const QString Session = QStringLiteral("session");
inline const QString Force = QStringLiteral("force");
inline const QString ComponentId = QStringLiteral("component-id");
inline const QString ComponentVer = QStringLiteral("component-ver");
inline const QString ComponentLang = QStringLiteral("component-lang");

} // namespace BramoInstaller::Core::CommandLine::OptionNames
