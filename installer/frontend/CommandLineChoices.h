#pragma once

#include "installer/engine/InstallerEnums.h"

#include <QString>
#include <QStringList>

namespace BramoInstaller::Core::CommandLine {
class BootstrapperInstallerCommandLineParser;
}

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::InstallClient {

class IInstaller;

/// What the command line chooses in the loaded product, applied the same way whether a window follows or
/// not: the `components` selection, and the console's answer when the engine refuses the `install-dir`
/// folder. Whatever is refused is said on the console in the silent run's words.
class CommandLineChoices
{
public:
    /// Neither is owned; both must outlive the object.
    CommandLineChoices(const Core::CommandLine::BootstrapperInstallerCommandLineParser& parser,
                       IInstaller& installer);

    /// The `components` option applied to the active product (nothing to do without it); false after the
    /// message naming what could not be chosen.
    bool SelectComponents() const;
    /// Prints why the engine answered the installation folder with status, which is not Changed.
    static void PrintLocationRefusal(SetLocationStatus status, const QString& previousValue,
                                     const QString& requestedValue, const QString& restrictedSymbolsMessage,
                                     MetaVariables::MetaVariablesManager* metaVariables);

private:
    /// The exclusions of the `components` value, applied after the selection: each id names a component
    /// of the active product; an unknown one fails the selection and nothing is deselected.
    bool DeselectExcludedComponents(const QStringList& ids) const;

    const Core::CommandLine::BootstrapperInstallerCommandLineParser& parser;
    IInstaller& installer;
};

} // namespace BramoInstaller::InstallClient
