#pragma once

#include "tests/support/TempSystemRoot.h"

#include <QStringList>

namespace BramoInstaller::TestSupport {

/// Makes BRAMO_ELEVATION_COMMAND of the machine a script that records its arguments (and the BRAMO_PROXY
/// it received), then runs them in a cleared environment, as pkexec and sudo do: only the test machine's
/// own BRAMO_ variables (never BRAMO_PROXY), the paths, locale, Qt and sanitizer settings are kept. With
/// grantAdministrator the program it runs has the administrator role, as after a real elevation. With an
/// exitCode of 0 or more the script ends with that code instead of running them.
void UseRecordingElevation(TempSystemRoot& machine, bool grantAdministrator, int exitCode = -1);
/// The command line the elevation script received, one argument per element; empty when it did not run.
QStringList RecordedElevation(const TempSystemRoot& machine);
/// The BRAMO_PROXY value the elevation script saw; empty when none or when it did not run.
QString RecordedElevationProxy(const TempSystemRoot& machine);

} // namespace BramoInstaller::TestSupport
