#pragma once

#include "core/manifest/Payload.h"
#include "core/packagemanager/manifest/VSActionInstall.h"
#include "core/packagemanager/manifest/VSActionRemove.h"
#include "core/version/Version.h"

#include <QList>

namespace BramoInstaller::DataModel {
class VisualStudio;
}

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::PackageManagerCommon {
class Session;
}

/// The Visual Studio extensions of one package turned into removals and installations for the selected
/// Visual Studio versions. With a session they are only recorded in it; without one they are carried out at
/// once. Each answers 0 for success, else the result of carrying the actions out.
namespace BramoInstaller::PackageManager::IDEIntegration::VisualStudio {

/// Install and repair runs. The certificates of every extension that is kept are installed now, in both
/// modes, because the extension's own installation may run later from the session.
int PrepareIntegration(const DataModel::VisualStudio& block, const QList<Core::Version>& selectedVersions,
                       const QList<DataModel::Payload>& payloads, PackageManagerCommon::Session* session,
                       MetaVariables::MetaVariablesManager& variables);

/// Remove runs and the rollback of an immediate install; an empty selection stands for every version.
int PrepareUnintegration(const DataModel::VisualStudio& block, const QList<Core::Version>& selectedVersions,
                         PackageManagerCommon::Session* session,
                         MetaVariables::MetaVariablesManager& variables);

} // namespace BramoInstaller::PackageManager::IDEIntegration::VisualStudio
