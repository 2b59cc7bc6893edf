#pragma once

#include <QString>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::PackageManager::Sequence {

/// The variable's value as text, or the empty text when nothing defines it.
QString GetVariableOrEmpty(const QString& name, MetaVariables::MetaVariablesManager* variables);

} // namespace BramoInstaller::PackageManager::Sequence
