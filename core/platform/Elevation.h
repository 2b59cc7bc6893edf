#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::Platform {

/// How a program is started with administrator rights: the command in BRAMO_ELEVATION_COMMAND when it
/// is set (split like a shell word list, never run through a shell), else pkexec when a display is
/// present, else sudo.
class Elevation
{
public:
    /// The program and the arguments that run `program arguments...` elevated.
    static QStringList BuildCommand(const QString& program, const QStringList& arguments);
    static bool HasDisplay();
};

} // namespace BramoInstaller::Platform
