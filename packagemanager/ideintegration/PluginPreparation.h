#pragma once

#include "core/version/VersionRange.h"

#include <QString>

namespace BramoInstaller::DataModel {
class ActionInstall;
class Condition;
class IDEPlugin;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::PackageManager::IDEIntegration {

/// Every version a plug-in may be present in: from the empty version to the largest, both included.
Core::VersionRange AnyVersionRange();

/// A plug-in passes unless its condition can be calculated and is false: an empty or broken condition
/// lets it through.
bool PluginConditionHolds(const DataModel::Condition& condition,
                          MetaVariables::MetaVariablesManager& variables);

/// Fills the installation of the plug-in with its file name resolved; false (and nothing filled) when a
/// variable of the file name cannot be resolved.
bool FillInstallAction(const DataModel::IDEPlugin& plugin, MetaVariables::MetaVariablesManager& variables,
                       DataModel::ActionInstall& action);

} // namespace BramoInstaller::PackageManager::IDEIntegration
