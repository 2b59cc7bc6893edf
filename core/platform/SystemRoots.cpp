#include "core/platform/SystemRoots.h"

#include <QDir>
#include <QStandardPaths>

namespace BramoInstaller::Platform {

QString SystemRoots::Root()
{
    const QString configured = qEnvironmentVariable("BRAMO_SYSTEM_ROOT");
    if (configured.isEmpty()) {
        return QString();
    }
    const QString cleaned = QDir::cleanPath(QDir(configured).absolutePath());
    return cleaned == QLatin1String("/") ? QString() : cleaned;
}

QString SystemRoots::Below(const QString& relative)
{
    return QDir::cleanPath(Root() + QLatin1Char('/') + relative);
}

QString SystemRoots::MachineLocksDir()
{
    return Below(QStringLiteral("var/lock/bramo"));
}

QString SystemRoots::UserLocksDir()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        return QDir::cleanPath(runtime);
    }
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

} // namespace BramoInstaller::Platform
