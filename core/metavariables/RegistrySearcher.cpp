#include "core/metavariables/RegistrySearcher.h"

#include "core/log/Log.h"
#include "core/metavariables/SearcherLog.h"
#include "core/platform/Registry.h"
#include "core/version/VersionRange.h"

#include <optional>

namespace BramoInstaller::MetaVariables {

using Core::LogWarning;
using Platform::Registry;
using Platform::RegistryHive;

namespace {

struct KeyLocation
{
    RegistryHive hive;
    QString path; // below the root, empty for the root itself
};

std::optional<KeyLocation> Locate(const QString& key)
{
    const qsizetype separator = key.indexOf(QLatin1Char('\\'));
    const QString root = (separator < 0 ? key : key.left(separator)).toUpper();
    const QString path = separator < 0 ? QString() : key.mid(separator + 1);
    if (root == QLatin1String("HKEY_LOCAL_MACHINE") || root == QLatin1String("HKLM")) {
        return KeyLocation{RegistryHive::LocalMachine, path};
    }
    if (root == QLatin1String("HKEY_CURRENT_USER") || root == QLatin1String("HKCU")) {
        return KeyLocation{RegistryHive::CurrentUser, path};
    }
    if (root == QLatin1String("HKEY_CLASSES_ROOT") || root == QLatin1String("HKCR")) {
        return KeyLocation{RegistryHive::ClassesRoot, path};
    }
    return std::nullopt;
}

QStringList SubKeysOf(const QString& key)
{
    const std::optional<KeyLocation> location = Locate(key);
    return location ? Registry::SubKeys(location->hive, location->path) : QStringList();
}

} // namespace

RegistrySearcher::RegistrySearcher(MetaVariablesManager* environment, const QStringList& ids,
                                   const QString& key, const QString& valueName, const QString& requiredData)
    : ISearcher(environment, QStringLiteral("RegistrySearcher")), key(key), valueName(valueName),
      requiredData(requiredData)
{
    AddVariableIds(ids, true);
}

bool RegistrySearcher::KeyExists(const QString& key)
{
    if (key.isEmpty()) {
        return false;
    }
    // Both views of the Windows registry are one tree here, so one look answers for both.
    const qsizetype separator = key.lastIndexOf(QLatin1Char('\\'));
    const QString parent = separator < 0 ? key : key.left(separator);
    const QString child = separator < 0 ? key : key.mid(separator + 1);
    if (parent == child) {
        return !SubKeysOf(parent).isEmpty();
    }
    return SubKeysOf(parent).contains(child, Qt::CaseSensitive);
}

QVariant RegistrySearcher::ReadValue(const QString& key, const QString& valueName)
{
    const std::optional<KeyLocation> location = Locate(key);
    if (!location) {
        return {};
    }
    const auto value = Registry::ReadValue(location->hive, location->path, valueName);
    return value ? value->data : QVariant();
}

QHash<QString, QVariant> RegistrySearcher::Execute(const QString& variableName)
{
    LogSearcherCall(*this, variableName);
    QHash<QString, QVariant> table{{variableName, false}};
    if (!KeyExists(key)) {
        LogWarning(QStringLiteral("<MetaVariablesManager> Key '%1' does not exist").arg(key));
        return table;
    }
    if (valueName.isEmpty()) {
        table[variableName] = key;
        return table;
    }
    const QVariant value = ReadValue(key, valueName);
    if (value.isNull()) {
        LogWarning(QStringLiteral("<MetaVariablesManager> Value '%1' does not exist").arg(valueName));
        return table;
    }
    if (!requiredData.isEmpty() && value.toString() != requiredData &&
        !MatchesRequiredData(value.toString())) {
        return table;
    }
    table[variableName] = value;
    return table;
}

bool RegistrySearcher::MatchesRequiredData(const QString& text) const
{
    try {
        if (!Core::VersionRange(requiredData).MatchRange(Core::Version(text))) {
            LogWarning(
                QStringLiteral("<MetaVariablesManager> Data '%1' from the registry and required data '%2' "
                               "are not equal!")
                    .arg(text, requiredData));
            return false;
        }
        return true;
    } catch (...) {
        try {
            LogWarning(
                QStringLiteral("<MetaVariablesManager> conversion of the data from registry '%1' to Version "
                               "type is not possible!")
                    .arg(text));
        } catch (...) {
            // Logging must not turn a failed comparison into an exception for the resolver.
        }
        return false;
    }
}

} // namespace BramoInstaller::MetaVariables
