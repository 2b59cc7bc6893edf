#pragma once

#include "core/metavariables/ISearcher.h"

#include <QVariant>

namespace BramoInstaller::MetaVariables {

/// Tests a registry key, reads a value under it and optionally compares it with required data (equal text,
/// or a version range the value's version lies in). The key is a full path: the root key name
/// (HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_CLASSES_ROOT) and the subkeys, separated by backslashes;
/// no [name] marker in the texts is resolved. The answers are searched again after every ResetValues.
class RegistrySearcher : public ISearcher
{
public:
    RegistrySearcher(MetaVariablesManager* environment, const QStringList& ids, const QString& key,
                     const QString& valueName, const QString& requiredData);

    QHash<QString, QVariant> Execute(const QString& variableName) override;

    /// Whether the key exists; its last part must match a subkey's name exactly, letter case included. A
    /// key without a backslash names a root, which exists when it has subkeys. The empty key never exists.
    static bool KeyExists(const QString& key);
    /// The value's data (a text for string values, a number for numeric ones); null when it is missing.
    static QVariant ReadValue(const QString& key, const QString& valueName);

private:
    bool MatchesRequiredData(const QString& text) const;

    QString key;
    QString valueName;
    QString requiredData;
};

} // namespace BramoInstaller::MetaVariables
