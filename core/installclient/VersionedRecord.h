#pragma once

#include "core/version/Version.h"
#include "core/version/VersionRange.h"

#include <QString>

namespace BramoInstaller::InstallClient {

/// A "cup upgrade" rule of an installed component that covers a component of the active graph.
struct VersionedRecord
{
    QString componentId;
    Core::Version componentVersion;
    QString componentLanguage;
    /// Absolute, native separators.
    QString installDir;
    /// The installed component's own id when the rule names none.
    QString upgradeId;
    Core::VersionRange range;
    /// Empty: any language.
    QString upgradeLanguage;
};

} // namespace BramoInstaller::InstallClient
