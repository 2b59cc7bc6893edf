#pragma once

#include "core/packagemanager/manifest/ActionInstall.h"
#include "core/packagemanager/manifest/ActionRemove.h"

#include <QList>
#include <QString>

namespace BramoInstaller::DataModel {
class Eclipse;
}

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::PackageManagerCommon {
class Session;
}

/// The Eclipse plug-ins of one package turned into removals and installations. With a session they are
/// only recorded in it for the complete-session run; without one they are carried out at once. Each answers
/// 0 for success, else the result of carrying the actions out; nothing is thrown of their own.
namespace BramoInstaller::PackageManager::IDEIntegration::Eclipse {

/// Install and repair runs: for every plug-in whose install condition holds, the removals of its
/// deprecated plug-ins and of itself in any version, then its installation.
int PrepareIntegration(const DataModel::Eclipse& block, const QString& eclipsePath,
                       PackageManagerCommon::Session* session,
                       MetaVariables::MetaVariablesManager& variables);

/// Remove runs (and the rollback of an immediate install): the removal, in any version, of every plug-in
/// whose remove condition holds.
int PrepareUnintegration(const DataModel::Eclipse& block, const QString& eclipsePath,
                         PackageManagerCommon::Session* session,
                         MetaVariables::MetaVariablesManager& variables);

} // namespace BramoInstaller::PackageManager::IDEIntegration::Eclipse
