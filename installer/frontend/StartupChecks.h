#pragma once

#include "core/manifest/CheckSum.h"

#include <QList>
#include <QString>

namespace BramoInstaller::InstallClient {

// The start-up checks of the executor factory: the program folder's libraries, and the two probes that
// start the installer again as a short-lived child to learn whether a display and accelerated graphics
// answer. Each probe gives its child 5 s to start and 5 s to end; a child still running then is killed
// and the probe fails.

/// True when the program folder holds a shared library that is not on the allowed list (each one is logged),
/// or when the arguments are empty.
bool AreMaliciousLibrariesFound(int* argc, char** argv);

/// Starts the installer executable with "--detect-display" once its checksums verify: true when the child
/// ends in time with exit code 0.
bool GuiModeIsAvailable(const QString& executable, const QList<DataModel::CheckSum>& checksums);

/// False at once when AreMaliciousLibrariesFound; otherwise the probe with "--detect-opengl".
bool HardwareAccelerationIsAvailable(int* argc, char** argv, const QString& executable,
                                     const QList<DataModel::CheckSum>& checksums);

/// The folder of the running program file, made absolute; empty when it cannot be read. The launcher finds
/// the engine beside this file, so the installer reads its manifest from here too, whatever argument 0 says.
QString RunningProgramFolder();

} // namespace BramoInstaller::InstallClient
