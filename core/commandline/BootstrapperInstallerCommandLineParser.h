#pragma once

#include "core/commandline/CommandLineParserBase.h"

#include <functional>

namespace BramoInstaller::Core::CommandLine {

/// The option set that the installer and the bootstrapper share: the base options, 24 of their own (and the
/// hidden `proxy-file` of an elevated copy), `property`; the order of the installer's help lines; and the
/// rules over the structured values (components, action, eula, proxy, URL replacements, the yes/no answers
/// and the instance id).
class BootstrapperInstallerCommandLineParser : public CommandLineParserBase
{
public:
    BootstrapperInstallerCommandLineParser();

    /// "accept" 1, "decline" 2, anything else 0.
    static int ParseEulaAnswer(const QString& value);
    /// "yes" and "accept" 1, "no" and "decline" 2, anything else 0.
    static int ParseYesNoAnswer(const QString& value);

    /// Whether the licence lets a console run in that mode go on: an install or a modify puts the
    /// product's terms in force without a page to show them, so only "--eula accept" lets it start; the
    /// other modes bring no new terms.
    bool LicenceAllows(InstallMode mode) const;

private:
    void SetParamtersValidators();

    CommandLineParameterValidator::Callback yesNoCheck;
};

} // namespace BramoInstaller::Core::CommandLine
