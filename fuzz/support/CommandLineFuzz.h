#pragma once

#include "core/commandline/CommandLineParserBase.h"
#include "core/commandline/CredentialMasking.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "fuzz/support/FuzzInput.h"

namespace BramoInstaller::Fuzz {

/// One argument per input line after the program's path: the parse, the rules, every value read back in
/// each grammar the programs read it with, the help text, the arguments handed to a child program and the
/// masked list written to the log.
inline void FuzzCommandLine(Core::CommandLine::CommandLineParserBase& parser, const uint8_t* data,
                            size_t size)
{
    using Parser = Core::CommandLine::CommandLineParserBase;
    QStringList arguments = InputLines(data, size);
    arguments.prepend(QStringLiteral("/opt/bramo/bin/program"));
    Core::CommandLine::MaskProxyArguments(arguments);
    // Each parse keeps its "run with arguments" line for a user log; a program parses once, this many times.
    Core::Log::ClearPendingUserMessages();
    try {
        if (!parser.Parse(arguments)) {
            return;
        }
    } catch (const Core::CoreException&) {
        return;
    }
    QString error;
    parser.Validate(error);
    parser.GetInvalidOptions();
    for (const QString& argument : arguments) {
        QString name = argument;
        while (name.startsWith(QLatin1Char('-'))) {
            name.remove(0, 1);
        }
        name = name.section(QLatin1Char('='), 0, 0);
        if (!parser.IsSet(name)) {
            continue;
        }
        const QString value = parser.GetValue(name);
        Parser::GetInstallMode(value);
        Parser::ParseComponents(value);
        Parser::ParseDownloadUrlReplacement(value);
        Core::CommandLine::MaskProxyPassword(value);
        Parser::ParseProxy(value);
        Parser::IsValidInstanceId(value);
    }
    parser.GetAdditionalParameters();
    parser.GetHelpText(QStringLiteral("program"), true);
    parser.GetUpdateModeForwardedParameters();
    parser.GetUpdateModeForwardedEnvironment();
}

} // namespace BramoInstaller::Fuzz
