#pragma once

#include "core/platform/RegistryValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace BramoInstaller::Platform {

/// The registry: one SQLite file per hive, "<root>/var/lib/bramo/registry/machine.db" for the machine
/// and "$XDG_CONFIG_HOME/bramo/registry/user.db" for the current user. Every call opens the file, works
/// in one transaction and closes it again, so the installer and the package manager can share a hive.
/// Key paths are separated by backslashes ("SOFTWARE\Vendor\Product"); key and value names compare
/// without regard to letter case and keep the case they were created with. The 32-bit and 64-bit views
/// of Windows are one tree here.
///
/// Reads of a hive file that does not exist find nothing and create nothing. Writes create the file,
/// its folder and every missing key on the path. Failures are logged with the "<Registry>" tag.
class Registry
{
public:
    enum class Status
    {
        Ok,
        NotFound,
        /// The key path or the value is not valid (an empty key, a value whose data does not fit its type).
        InvalidArgument,
        /// The hive file could not be opened, read or written.
        Failed,
    };

    static QString HivePath(RegistryHive hive);
    /// Whether this process may write the hive: its file, or the nearest existing folder that would hold it.
    static bool IsHiveWritable(RegistryHive hive);

    static bool KeyExists(RegistryHive hive, const QString& key);
    static std::optional<RegistryValue> ReadValue(RegistryHive hive, const QString& key, const QString& name);
    /// The value's names in the order they were first written.
    static QList<RegistryValue> ReadValues(RegistryHive hive, const QString& key);
    /// The names of the direct subkeys, in the order they were created.
    static QStringList SubKeys(RegistryHive hive, const QString& key);

    static Status CreateKey(RegistryHive hive, const QString& key);
    /// Creates the key when needed and sets the value, replacing one of the same name (and its type).
    static Status WriteValue(RegistryHive hive, const QString& key, const RegistryValue& value);
    static Status WriteValues(RegistryHive hive, const QString& key, const QList<RegistryValue>& values);
    static Status DeleteValue(RegistryHive hive, const QString& key, const QString& name);
    /// Deletes the key with all its subkeys and values.
    static Status DeleteKey(RegistryHive hive, const QString& key);
    /// Deletes the hive's file when no key in it holds a value any more: keys alone record nothing, and
    /// the tools' last removal leaves no hive that only their runs made. True when the file went.
    static bool RemoveHiveWithoutValues(RegistryHive hive);
    /// What the calling thread's last call failed on: the hive's file and why (a link at its name, a
    /// statement the file refused); empty when it did not fail there.
    static QString LastFailure();
};

} // namespace BramoInstaller::Platform
