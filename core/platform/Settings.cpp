#include "core/platform/Settings.h"

#include "core/platform/SystemRoots.h"

#include <QFile>
#include <QtGlobal>

namespace BramoInstaller::Platform {

QString Settings::Value(const char* environmentName, const QString& file, const QString& defaultValue)
{
    if (qEnvironmentVariableIsSet(environmentName)) {
        return qEnvironmentVariable(environmentName).trimmed();
    }
    QFile setting(Directory() + QLatin1Char('/') + file);
    if (!setting.open(QIODevice::ReadOnly)) {
        return defaultValue;
    }
    return QString::fromUtf8(setting.readLine()).trimmed();
}

QString Settings::Directory()
{
    return SystemRoots::Below(QStringLiteral("etc/bramo"));
}

} // namespace BramoInstaller::Platform
