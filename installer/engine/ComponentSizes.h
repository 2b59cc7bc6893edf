#pragma once

#include <QtGlobal>

namespace BramoInstaller::InstallClient {

/// The installation and download size of one selected component in bytes: for a component the user sees,
/// what deselecting it takes off the totals; for any other, its own and its children's.
struct ComponentSizes
{
    qint64 installationSize = 0;
    qint64 downloadSize = 0;
};

} // namespace BramoInstaller::InstallClient
