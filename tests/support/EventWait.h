#pragma once

#include <functional>

namespace BramoInstaller::TestSupport {

/// How long a test waits for something that a busy machine can delay (a child program, a window, an answer
/// from another thread or process): long enough that only a real hang reaches it, so a test never depends
/// on the machine being idle. A test waits for the condition itself and is as quick as the machine lets it.
constexpr int PatientWaitMs = 5 * 60 * 1000;

/// Runs the calling thread's event loop until the condition holds or the time is up; the condition's
/// last answer.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = PatientWaitMs);

/// Polls the condition without an event loop (for threads that have none, and for waits on other
/// processes and files) until it holds or the time is up; the condition's last answer.
bool PollUntil(const std::function<bool()>& condition, int timeoutMs = PatientWaitMs);

} // namespace BramoInstaller::TestSupport
