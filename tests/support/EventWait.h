#pragma once

#include "tests/support/noqt/PatientWait.h"

#include <functional>

namespace BramoInstaller::TestSupport {

/// How long a test waits for something that a busy machine can delay (see NoQt::PatientWaitMs); a
/// window counts too.
constexpr int PatientWaitMs = NoQt::PatientWaitMs;

/// Runs the calling thread's event loop until the condition holds or the time is up; the condition's
/// last answer.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = PatientWaitMs);

/// Polls the condition without an event loop (for threads that have none, and for waits on other
/// processes and files) until it holds or the time is up; the condition's last answer.
bool PollUntil(const std::function<bool()>& condition, int timeoutMs = PatientWaitMs);

} // namespace BramoInstaller::TestSupport
