#pragma once

#include <QChar>
#include <QString>

namespace BramoInstaller::Core::CommandLine {

/// One option definition of a parser's table.
struct CommandLineParameter
{
    /// The bracketed string key of the option's help line; an option without one is not listed in help.
    const char* helpKey = nullptr;
    bool hasValue = false;
    /// The one-letter alias, or the null character.
    QChar shortName;
    /// The long name: lower case, without dashes.
    QString name;
};

} // namespace BramoInstaller::Core::CommandLine
