#pragma once

#include "core/version/Version.h"

#include <QString>

namespace BramoInstaller::InstallClient {

/// One row of the product list: the product's key, its title in the current language and whether it is
/// installed.
struct ProductListItem
{
    QString id;
    Core::Version version;
    QString language;
    QString title;
    bool installed = false;
};

} // namespace BramoInstaller::InstallClient
