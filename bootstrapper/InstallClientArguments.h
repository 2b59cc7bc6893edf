#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::Core {
class Version;
}

namespace BramoInstaller::Core::CommandLine {
class BootstrapperInstallerCommandLineParser;
}

namespace BramoInstaller::Bootstrapper {

class Bootstrapper;

/// What the installer receives from the bootstrapper: the bootstrapper's own arguments without the
/// options the parser did not understand and without any proxy option (the proxy travels in the
/// installer's environment), then "--log-dir" when the user gave none, the startup product when the
/// user named none, the packages path, and "--cli --property ImplicitCLI=1" when the console is required
/// but the bootstrapper's own command line asked for no console.
struct InstallClientArgumentInput
{
    QStringList applicationArguments; ///< program first
    QString logFolder;
    QString productId;
    QString productVersion;
    QString productLanguage;
    QString packagesPath;
    QString applicationFolder;
    bool cliRequired = false;
};

QStringList
BuildInstallClientArguments(const Core::CommandLine::BootstrapperInstallerCommandLineParser& parser,
                            const InstallClientArgumentInput& input);

/// Removes each named option from the list: an element "name=value" whose key equals the name, or else
/// an element that contains the name (case-sensitive), together with a following element that does not
/// begin with "-" (its value).
void RemoveOptions(QStringList& arguments, const QStringList& optionNames);

/// Builds the installer's arguments and starts it through the controller; the installer's exit code, or
/// 1 when it could not be started. In console mode the installer's output is printed.
int LaunchInstallationClient(Bootstrapper& bootstrapper,
                             const Core::CommandLine::BootstrapperInstallerCommandLineParser& parser,
                             bool consoleMode);

} // namespace BramoInstaller::Bootstrapper
