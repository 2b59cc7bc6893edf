#pragma once

#include <QString>

namespace BramoInstaller::Core::Utils {

/// The root of the volume that holds the path's last existing folder: the mount point of the file system
/// serving it. Paths with the same root share their free space. Throws CoreException when no folder of the
/// path exists or no mount holds it.
QString GetRootPath(const QString& path);

} // namespace BramoInstaller::Core::Utils
