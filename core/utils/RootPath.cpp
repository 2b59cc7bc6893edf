#include "core/utils/RootPath.h"

#include "core/exception/CoreException.h"
#include "core/platform/MountTable.h"
#include "core/utils/FileQueries.h"

#include <QDir>

namespace BramoInstaller::Core::Utils {

QString GetRootPath(const QString& path)
{
    const QString directory = GetLastExistingDirectory(path);
    if (directory.isEmpty()) {
        throw CoreException(
            QStringLiteral("Cannot get root path: failed to get last existing directory in the path '%1'.")
                .arg(path));
    }
    const QString root = Platform::MountTable().MountPoint(directory);
    if (root.isEmpty()) {
        throw CoreException(QStringLiteral("Cannot get root path: volume containing '%1' folder is not valid "
                                           "or not ready to work with.")
                                .arg(directory));
    }
    return QDir::toNativeSeparators(root);
}

} // namespace BramoInstaller::Core::Utils
