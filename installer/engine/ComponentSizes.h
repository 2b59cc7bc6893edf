#pragma once

#include <QtGlobal>

namespace BramoInstaller::InstallClient {

/// The installation and download size of one selected component, its own and its children's, in bytes.
struct ComponentSizes
{
    qint64 installationSize = 0;
    qint64 downloadSize = 0;
};

} // namespace BramoInstaller::InstallClient
