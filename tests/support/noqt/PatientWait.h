#pragma once

namespace BramoInstaller::TestSupport::NoQt {

/// How long a test waits for something that a busy machine can delay (a child program, an answer from
/// another thread or process): long enough that only a real hang reaches it, so a test never depends on
/// the machine being idle. A test waits for the condition itself and is as quick as the machine lets it.
constexpr int PatientWaitMs = 5 * 60 * 1000;

} // namespace BramoInstaller::TestSupport::NoQt
