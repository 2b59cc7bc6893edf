#pragma once

#include "core/installclient/Index.h"

#include <QString>

namespace BramoInstaller::InstallClient {

/// A product or component that the active product can upgrade or that an installation will upgrade.
struct UpgradeEntry
{
    Index index;
    QString title;
    bool installedToCurrentDir = false;
};

} // namespace BramoInstaller::InstallClient
