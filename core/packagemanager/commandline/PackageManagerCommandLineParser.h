#pragma once

#include "core/commandline/CommandLineParserBase.h"
#include "core/packagemanager/commandline/RequestedAction.h"

namespace BramoInstaller::Core::CommandLine {

/// The command line of the package-manager engine: the base options, the options the installer passes
/// for one package operation, and `property`. Validation requires a verb the engine takes and, for every
/// verb but complete-session, the product id and version.
class PackageManagerCommandLineParser : public CommandLineParserBase
{
public:
    PackageManagerCommandLineParser();
    ~PackageManagerCommandLineParser() override = default;

    /// The verb of "action"; None when it is missing or not one of the engine's five.
    PackageManager::RequestedAction GetAction() const;

    /// The verb of one word, compared exactly.
    static PackageManager::RequestedAction ToRequestedAction(const QString& word);
};

} // namespace BramoInstaller::Core::CommandLine
