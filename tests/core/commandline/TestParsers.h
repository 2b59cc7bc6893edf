#pragma once

#include "core/commandline/CommandLineParserBase.h"
#include "tests/support/LogCapture.h"

#include <QStringList>

namespace BramoInstaller::TestSupport {

/// The base options and `property`, as every program has them.
class BaseOptionsParser : public Core::CommandLine::CommandLineParserBase
{
public:
    BaseOptionsParser() { AddPropertyDefinition(); }
    using CommandLineParserBase::AddDefinition;
    using CommandLineParserBase::AddDefinitions;
    using CommandLineParserBase::AddValidators;
};

/// The level word of the first log line whose message contains the text ("ERROR", "WARNING", "MESSAGE"),
/// or an empty text when none does.
inline QString LevelOfLine(const LogCapture& log, const QString& text)
{
    for (const QString& line : log.Lines()) {
        if (!line.contains(text)) {
            continue;
        }
        for (const char* level : {"DEBUG", "MESSAGE", "WARNING", "ERROR"}) {
            if (line.contains(QStringLiteral(" : %1 : ").arg(QLatin1String(level)))) {
                return QLatin1String(level);
            }
        }
    }
    return QString();
}

} // namespace BramoInstaller::TestSupport
