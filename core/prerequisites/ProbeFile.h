#pragma once

#include <QString>

namespace BramoInstaller::PreRequisiteManager {

/// The path of a probe file in the folder: "tmp." followed by the current time in milliseconds since
/// 1970, cleaned and with native separators. The disk-space and permission checks create and delete it.
QString TestFilePath(const QString& directory);

/// Deletes a probe file left at the path; false when it is still there afterwards.
bool RemoveTestFile(const QString& path);

} // namespace BramoInstaller::PreRequisiteManager
