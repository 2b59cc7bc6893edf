#pragma once

#include <QString>

namespace BramoInstaller::TestSupport {

/// Writes, into folder, the leak suppressions for a real window program of a sanitizer build: what Qt
/// keeps until the process ends (the D-Bus buffer of the accessibility bridge, the images and textures of
/// Qt Quick's caches) would otherwise turn its exit code into a failure. The quick unwinder stops at Qt's
/// first frame, so the list names those frames. Answers the value for LSAN_OPTIONS; empty when the file
/// cannot be written.
QString WriteQtLeakSuppressions(const QString& folder);

} // namespace BramoInstaller::TestSupport
