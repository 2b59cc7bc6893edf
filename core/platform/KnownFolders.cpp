/*
 * Answers machine-wide folder queries from SystemRoots and the per-user one from QStandardPaths,
 * keeping no state of its own.
 */
#include "core/platform/KnownFolders.h"

#include "core/platform/SystemRoots.h"

#include <QStandardPaths>

namespace BramoInstaller::Platform {

QString KnownFolders::SystemRoot()
{
    const QString root = SystemRoots::Root();
    // An empty root becomes "/", so callers do not receive an empty path.
    return root.isEmpty() ? QStringLiteral("/") : root;
}

QString KnownFolders::MachineProgramData()
{
    return SystemRoots::Below(QStringLiteral("var/lib"));
}

QString KnownFolders::MachineProgramFiles()
{
    return SystemRoots::Below(QStringLiteral("opt"));
}

QString KnownFolders::UserData()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

} // namespace BramoInstaller::Platform
