#pragma once

#include "core/version/Version.h"

#include <QString>

namespace BramoInstaller::InstallClient {

/// An installed component that a component of the active graph may upgrade, with what is needed to load the
/// package it came from.
struct UpgradeData
{
    QString componentId;
    Core::Version componentVersion;
    /// The product fields are empty when the installed component is a product itself.
    QString productId;
    Core::Version productVersion;
    QString productLanguage;
    QString packageId;
    Core::Version packageVersion;
    QString installerCachePath;
    QString downloadCachePath;
    /// Absolute, native separators.
    QString installDir;
};

} // namespace BramoInstaller::InstallClient
