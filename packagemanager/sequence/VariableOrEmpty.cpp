#include "packagemanager/sequence/VariableOrEmpty.h"

#include "core/metavariables/MetaVariablesManager.h"

#include <QVariant>

namespace BramoInstaller::PackageManager::Sequence {

QString GetVariableOrEmpty(const QString& name, MetaVariables::MetaVariablesManager* variables)
{
    if (!variables) {
        return QString();
    }
    const QVariant value = variables->GetValue(name, false);
    return value.isNull() || !value.isValid() ? QString() : value.toString();
}

} // namespace BramoInstaller::PackageManager::Sequence
