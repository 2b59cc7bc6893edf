#include "core/platform/KnownFolders.h"

#include "core/utils/PathUtils.h"

#include <QDir>
#include <QStandardPaths>

namespace BramoInstaller::Platform {

QString KnownFolders::SystemRoot()
{
    const QString root = qEnvironmentVariable("BRAMO_SYSTEM_ROOT");
    if (root.isEmpty()) {
        return QStringLiteral("/");
    }
    return QDir::cleanPath(QDir(root).absolutePath());
}

QString KnownFolders::MachineProgramData()
{
    return Core::Utils::CombinePaths(SystemRoot(), QStringLiteral("var/lib"));
}

QString KnownFolders::MachineProgramFiles()
{
    return Core::Utils::CombinePaths(SystemRoot(), QStringLiteral("opt"));
}

QString KnownFolders::UserData()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

} // namespace BramoInstaller::Platform
