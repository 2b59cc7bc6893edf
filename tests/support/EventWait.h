#pragma once

#include <functional>

namespace BramoInstaller::TestSupport {

/// Runs the calling thread's event loop until the condition holds or the time is up; the condition's
/// last answer.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 30000);

} // namespace BramoInstaller::TestSupport
