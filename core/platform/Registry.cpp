#include "core/platform/Registry.h"

#include "core/log/Log.h"
#include "core/platform/RegistryDatabase.h"
#include "core/platform/SystemRoots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <limits>

namespace BramoInstaller::Platform {

namespace {

/// The parts of a key path below the hive's root; nothing when a part is empty ("A\\B", "\\A").
std::optional<QStringList> KeyParts(RegistryHive hive, const QString& key)
{
    QStringList parts;
    if (hive == RegistryHive::ClassesRoot) {
        parts << QStringLiteral("SOFTWARE") << QStringLiteral("Classes");
    }
    if (key.isEmpty()) {
        return parts;
    }
    const QStringList given = key.split(QLatin1Char('\\'));
    for (const QString& part : given) {
        if (part.isEmpty()) {
            return std::nullopt;
        }
    }
    return parts + given;
}

bool DataFitsType(const RegistryValue& value)
{
    switch (value.type) {
    case RegistryValueType::String:
    case RegistryValueType::ExpandString:
        return value.data.typeId() == QMetaType::QString;
    case RegistryValueType::MultiString:
        return value.data.typeId() == QMetaType::QStringList;
    case RegistryValueType::Binary:
        return value.data.typeId() == QMetaType::QByteArray;
    case RegistryValueType::DWord:
    case RegistryValueType::QWord: {
        bool ok = false;
        const qulonglong number = value.data.toULongLong(&ok);
        if (!ok || value.data.typeId() == QMetaType::QString) {
            return false;
        }
        return value.type == RegistryValueType::QWord || number <= std::numeric_limits<quint32>::max();
    }
    }
    return false;
}

Registry::Status Finish(RegistryDatabase& database, bool found)
{
    if (database.Failed() || !database.Commit()) {
        return Registry::Status::Failed;
    }
    return found ? Registry::Status::Ok : Registry::Status::NotFound;
}

} // namespace

QString Registry::HivePath(RegistryHive hive)
{
    if (hive == RegistryHive::CurrentUser) {
        return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                               QStringLiteral("/bramo/registry/user.db"));
    }
    return SystemRoots::Below(QStringLiteral("var/lib/bramo/registry/machine.db"));
}

bool Registry::IsHiveWritable(RegistryHive hive)
{
    QFileInfo place(HivePath(hive));
    while (!place.exists() && !place.isRoot()) {
        place = QFileInfo(place.absolutePath());
    }
    return place.exists() && place.isWritable();
}

bool Registry::KeyExists(RegistryHive hive, const QString& key)
{
    const std::optional<QStringList> parts = KeyParts(hive, key);
    RegistryDatabase database(HivePath(hive), RegistryDatabase::Access::Read);
    return parts && database.IsOpen() && database.FindKey(*parts).has_value();
}

std::optional<RegistryValue> Registry::ReadValue(RegistryHive hive, const QString& key, const QString& name)
{
    const std::optional<QStringList> parts = KeyParts(hive, key);
    RegistryDatabase database(HivePath(hive), RegistryDatabase::Access::Read);
    if (!parts || !database.IsOpen()) {
        return std::nullopt;
    }
    const std::optional<qint64> row = database.FindKey(*parts);
    return row ? database.FindValue(*row, name) : std::nullopt;
}

QList<RegistryValue> Registry::ReadValues(RegistryHive hive, const QString& key)
{
    const std::optional<QStringList> parts = KeyParts(hive, key);
    RegistryDatabase database(HivePath(hive), RegistryDatabase::Access::Read);
    if (!parts || !database.IsOpen()) {
        return {};
    }
    const std::optional<qint64> row = database.FindKey(*parts);
    return row ? database.Values(*row) : QList<RegistryValue>();
}

QStringList Registry::SubKeys(RegistryHive hive, const QString& key)
{
    const std::optional<QStringList> parts = KeyParts(hive, key);
    RegistryDatabase database(HivePath(hive), RegistryDatabase::Access::Read);
    if (!parts || !database.IsOpen()) {
        return {};
    }
    const std::optional<qint64> row = database.FindKey(*parts);
    return row ? database.SubKeys(*row) : QStringList();
}

Registry::Status Registry::CreateKey(RegistryHive hive, const QString& key)
{
    return WriteValues(hive, key, {});
}

Registry::Status Registry::WriteValue(RegistryHive hive, const QString& key, const RegistryValue& value)
{
    return WriteValues(hive, key, {value});
}

Registry::Status Registry::WriteValues(RegistryHive hive, const QString& key,
                                       const QList<RegistryValue>& values)
{
    const std::optional<QStringList> parts = KeyParts(hive, key);
    if (!parts || parts->isEmpty()) {
        Core::LogError(QStringLiteral("<Registry> Invalid key path '%1'").arg(key));
        return Status::InvalidArgument;
    }
    for (const RegistryValue& value : values) {
        if (!DataFitsType(value)) {
            Core::LogError(
                QStringLiteral("<Registry> The data of value '%1' under '%2' does not fit its type %3")
                    .arg(value.name, key)
                    .arg(static_cast<int>(value.type)));
            return Status::InvalidArgument;
        }
    }
    RegistryDatabase database(HivePath(hive), RegistryDatabase::Access::Write);
    if (!database.IsOpen()) {
        return Status::Failed;
    }
    const std::optional<qint64> row = database.EnsureKey(*parts);
    if (!row) {
        return Status::Failed;
    }
    for (const RegistryValue& value : values) {
        if (!database.SetValue(*row, value)) {
            return Status::Failed;
        }
    }
    return Finish(database, true);
}

Registry::Status Registry::DeleteValue(RegistryHive hive, const QString& key, const QString& name)
{
    const std::optional<QStringList> parts = KeyParts(hive, key);
    if (!parts) {
        return Status::InvalidArgument;
    }
    if (!QFileInfo::exists(HivePath(hive))) {
        return Status::NotFound;
    }
    RegistryDatabase database(HivePath(hive), RegistryDatabase::Access::Write);
    if (!database.IsOpen()) {
        return Status::Failed;
    }
    const std::optional<qint64> row = database.FindKey(*parts);
    const bool removed = row && database.RemoveValue(*row, name);
    return Finish(database, removed);
}

Registry::Status Registry::DeleteKey(RegistryHive hive, const QString& key)
{
    const std::optional<QStringList> parts = KeyParts(hive, key);
    if (!parts || parts->isEmpty()) {
        return Status::InvalidArgument;
    }
    if (!QFileInfo::exists(HivePath(hive))) {
        return Status::NotFound;
    }
    RegistryDatabase database(HivePath(hive), RegistryDatabase::Access::Write);
    if (!database.IsOpen()) {
        return Status::Failed;
    }
    const std::optional<qint64> row = database.FindKey(*parts);
    const bool removed = row && database.RemoveKey(*row);
    return Finish(database, removed);
}

QString Registry::LastFailure()
{
    return RegistryDatabase::LastFailure();
}

bool Registry::RemoveHiveWithoutValues(RegistryHive hive)
{
    const QString path = HivePath(hive);
    if (!QFileInfo::exists(path) || !IsHiveWritable(hive)) {
        return false;
    }
    RegistryDatabase database(path, RegistryDatabase::Access::Write);
    if (!database.IsOpen() || database.Failed() || database.HoldsAnyValue()) {
        return false;
    }
    // While this connection holds the write lock, so no writer is half-way through the file.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        QFile::remove(path + QLatin1String(suffix));
    }
    if (!QFile::remove(path)) {
        Core::LogWarning(QStringLiteral("<Registry> Cannot remove the empty hive %1").arg(path));
        return false;
    }
    Core::LogInfo(QStringLiteral("<Registry> The hive %1 holds no value and is removed").arg(path));
    return true;
}

} // namespace BramoInstaller::Platform
