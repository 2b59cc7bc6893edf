#pragma once

#include "core/manifest/CheckSum.h"

#include <QList>
#include <QString>

class QCoreApplication;

namespace BramoInstaller::Bootstrapper {

/// The two ways the bootstrapper starts its own program again: elevated, when its manifest needs
/// administrator rights, and as the display probe. Both run the program file only while it still is the
/// file that started (ProgramIntegrity) and matches the manifest's checksums (an empty list passes).

/// Whether the program file may be started again; logs the integrity error when not.
bool VerifyProgramFile(const QString& executable, const QList<DataModel::CheckSum>& checksums,
                       const QString& caller);

/// Relaunches the program elevated through the platform's elevation command with the application's
/// arguments (and "--log-dir" of the current log folder), waits for it and returns its exit code; 1 when
/// the program file fails its check. The main log is closed while the child runs and reopened after. The
/// proxy (as the parser holds it) reaches the child in a hand-over file, never on its command line.
int RunRestartUACMode(QCoreApplication* application, const QList<DataModel::CheckSum>& checksums,
                      const QString& proxy = QString());

/// Starts the program with "--detect-display" and the current log folder: true when it starts and ends
/// within 5 s each with exit code 0.
bool GuiModeIsAvailable(const QList<DataModel::CheckSum>& checksums);

} // namespace BramoInstaller::Bootstrapper
