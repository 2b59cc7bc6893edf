#pragma once

#include "tests/support/EventWait.h"

#include <QString>

namespace BramoInstaller::TestSupport {

/// Waits until no self-removal copy of the installer (a process started with "--self-remove") whose program
/// lies below folder runs any more; the copy is started detached, so nobody else waits for it. False when
/// one still runs after the time given.
bool WaitForSelfRemovalChildren(const QString& folder, int timeoutMs = PatientWaitMs);

} // namespace BramoInstaller::TestSupport
