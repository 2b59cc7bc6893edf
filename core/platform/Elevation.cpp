/*
 * Puts an elevation command in front of a program and its arguments, read from the environment
 * anew on each call; starting it is left to the caller.
 */
#include "core/platform/Elevation.h"

#include <QProcess>

namespace BramoInstaller::Platform {

bool Elevation::HasDisplay()
{
    return !qEnvironmentVariable("DISPLAY").isEmpty() || !qEnvironmentVariable("WAYLAND_DISPLAY").isEmpty();
}

QStringList Elevation::BuildCommand(const QString& program, const QStringList& arguments)
{
    QStringList command;
    const QString configured = qEnvironmentVariable("BRAMO_ELEVATION_COMMAND");
    if (!configured.isEmpty()) {
        // Double quotes keep words together: "a b" c gives two words, not three.
        command = QProcess::splitCommand(configured);
    } else if (HasDisplay()) {
        command = {QStringLiteral("pkexec")};
    } else {
        // The "--" ends sudo's own options, so nothing after it is taken as one.
        command = {QStringLiteral("sudo"), QStringLiteral("--")};
    }
    command << program << arguments;
    return command;
}

} // namespace BramoInstaller::Platform
