/*
 * Keeps usage counts of shared files in the registry. Each operation first tests for administrator
 * rights, then opens the key, then reads the value named by the path, and gives up quietly or with
 * a log entry when one of these is not available. None of them reports a failure to the caller
 * other than through the log. A count is read and written in separate registry calls with no lock
 * in this class.
 */
#include "packagemanager/installunits/SharedFileCounters.h"

#include "core/log/Log.h"
#include "core/utils/Process.h"
#include "core/utils/RegistryKey.h"

namespace BramoInstaller::InstallUnits {

using Core::Utils::RegistryKey;
using Platform::RegistryHive;

QString SharedFileCounters::KeyPath()
{
    return QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs");
}

// A result of 0 can mean a stored 0, no administrator rights, a key that did not open or no usable
// value. The log tells the last two apart.
unsigned SharedFileCounters::Get(const QString& path) const
{
    if (!Core::Utils::IsUserAdmin()) {
        return 0;
    }
    const RegistryKey key(RegistryHive::LocalMachine, KeyPath(), false, false);
    if (!key.IsOpen()) {
        Core::LogWarning(
            QStringLiteral("Cannot get shared counter, failed to open registry key '%1'.").arg(KeyPath()));
        return 0;
    }
    const QVariant value = key.GetDwordValue(path);
    if (!value.isValid()) {
        Core::LogInfo(
            QStringLiteral(
                "Cannot get shared counter, there is no value with name '%1' or value has unexpected type.")
                .arg(path));
        return 0;
    }
    return value.value<quint32>();
}

void SharedFileCounters::Increment(const QString& path)
{
    if (!Core::Utils::IsUserAdmin()) {
        return;
    }
    RegistryKey key(RegistryHive::LocalMachine, KeyPath(), true, false);
    if (!key.IsOpen()) {
        Core::LogWarning(QStringLiteral("Cannot increment shared counter, failed to open registry key '%1'.")
                             .arg(KeyPath()));
        return;
    }
    const QVariant value = key.GetDwordValue(path);
    // No usable DWORD means nobody has been counted yet, so the count starts at 1 instead of being
    // raised.
    if (!value.isValid()) {
        if (key.SetDwordValue(path, 1)) {
            Core::LogInfo(QStringLiteral("Set shared counter to 1 for '%1'.").arg(path));
        } else {
            Core::LogWarning(QStringLiteral("Cannot set shared counter to 1 for '%1'.").arg(path));
        }
        return;
    }
    // Example: a stored 2 becomes 3, and the log shows the new number.
    const quint32 count = value.value<quint32>() + 1;
    if (key.SetDwordValue(path, count)) {
        Core::LogInfo(
            QStringLiteral("Increment shared counter to '%1' for '%2'.").arg(QString::number(count), path));
    } else {
        Core::LogWarning(QStringLiteral("Cannot increment shared counter to '%1' for '%2'.")
                             .arg(QString::number(count), path));
    }
}

// Example: 3 is stored as 2 and gives 2; 1 is stored as 0, then its value is deleted, and gives 0;
// a stored 0 is not written again, but its value is deleted and the result is 0.
unsigned SharedFileCounters::Decrement(const QString& path)
{
    if (!Core::Utils::IsUserAdmin()) {
        return 0;
    }
    RegistryKey key(RegistryHive::LocalMachine, KeyPath(), false, false);
    if (!key.IsOpen()) {
        Core::LogWarning(QStringLiteral("Cannot decrement shared counter, failed to open registry key '%1'.")
                             .arg(KeyPath()));
        return 0;
    }
    const QVariant value = key.GetDwordValue(path);
    if (!value.isValid()) {
        Core::LogInfo(QStringLiteral("Cannot decrement shared counter, there is no value with name '%1' or "
                                     "value has unexpected type.")
                          .arg(path));
        return 0;
    }
    const quint32 count = value.value<quint32>();
    // Tested before subtracting, because the count is unsigned and 0 - 1 would wrap to the largest
    // value.
    if (count == 0) {
        Core::LogWarning(QStringLiteral("Shared counter is set to 0, no need to decrement."));
    } else if (key.SetDwordValue(path, count - 1)) {
        Core::LogInfo(QStringLiteral("Decrement shared counter to '%1' for '%2'.")
                          .arg(QString::number(count - 1), path));
    } else {
        Core::LogWarning(QStringLiteral("Cannot decrement shared counter to '%1' for '%2'.")
                             .arg(QString::number(count - 1), path));
    }
    // Covers both 1 and 0: in either case no user remains, so the value goes instead of staying
    // behind as 0.
    if (count <= 1 && !key.DeleteValue(path)) {
        Core::LogWarning(QStringLiteral("Cannot delete shared counter with value name '%1'.").arg(path));
    }
    // Repeats the test for 0 for the same wrap-around reason.
    return count == 0 ? 0 : count - 1;
}

} // namespace BramoInstaller::InstallUnits
