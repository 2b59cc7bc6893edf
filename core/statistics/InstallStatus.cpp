#include "core/statistics/InstallStatus.h"

#include "core/log/Log.h"
#include "core/types/CoreEnums.h"

#include <QHash>

namespace BramoInstaller::Core::Stat {

namespace {

int ModeBits(const QString& installModeName)
{
    static const QHash<int, int> bits{
        {static_cast<int>(InstallMode::Install), 0x1000},  {static_cast<int>(InstallMode::Modify), 0x2000},
        {static_cast<int>(InstallMode::Repair), 0x3000},   {static_cast<int>(InstallMode::Remove), 0x4000},
        {static_cast<int>(InstallMode::Download), 0x5000}, {static_cast<int>(InstallMode::Update), 0x6000},
    };
    const auto mode = InstallModeNames().constFind(installModeName);
    return mode == InstallModeNames().constEnd() ? 0 : bits.value(mode.value(), 0);
}

int StatusBits(const QString& installStatus)
{
    static const QHash<QString, int> bits{
        {QStringLiteral("success"), 1}, {QStringLiteral("cancel"), 2}, {QStringLiteral("fail"), 3}};
    return bits.value(installStatus, 0);
}

int UserInterfaceBits(const QString& userInterfaceMode)
{
    static const QHash<QString, int> bits{{QStringLiteral("silent"), 0x10}, {QStringLiteral("cli"), 0x20}};
    return bits.value(userInterfaceMode, 0);
}

} // namespace

QString GetCombinedInstallStatus(const QString& installStatus, const QString& userInterfaceMode,
                                 const QString& networkMode, const QString& installModeName)
{
    const int network = networkMode == QLatin1String("online") ? 0x100 : 0x200;
    const int code = network + UserInterfaceBits(userInterfaceMode) + StatusBits(installStatus) +
                     ModeBits(installModeName);
    const QString text = QString::number(code);
    LogInfo(QStringLiteral("GetCombinedInstallStatus : code=[%1]").arg(text));
    return text;
}

QString GetPlatformName()
{
    return QStringLiteral("Linux");
}

} // namespace BramoInstaller::Core::Stat
