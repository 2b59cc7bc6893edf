#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/installclient/VersionedRecord.h"
#include "core/version/Version.h"

#include <QString>

namespace BramoInstaller::InstallClient {

/// Whether an installed component's downgrade rule keeps `index` out of `directory`: the rule names that
/// folder, its range holds the version, its language (if any) is the node's, and it is not the rule of the
/// very same component.
bool DowngradeRuleApplies(const VersionedRecord& record, const Index& index, const QString& directory);

/// Whether a newer version of the node's own component is installed in `directory`: installing the node
/// there would downgrade it, whatever the unit kind and whether or not any upgrade rule says so.
bool NewerVersionInstalled(ComponentNode* node, const QString& directory);

/// A newer installed version in `directory` already satisfies the dependencies of the node's parents:
/// those edges stop selecting the older node. Each switched-off edge is logged with the caller's tag
/// ("<CoexistenceFilter>: ") in front, or none.
void SwitchOffSatisfiedDependencies(ComponentNode* node, const QString& directory,
                                    const QString& tag = QString());

/// Deselects the node and marks it disabled by downgrade, telling the newest installed version.
void BlockDowngrade(ComponentGraph* graph, ComponentNode* node, const Core::Version& maximal);

} // namespace BramoInstaller::InstallClient
