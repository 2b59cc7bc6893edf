#pragma once

#include <QStringList>

namespace BramoInstaller::InstallClient {

/// The user's technical folders that the engine makes sure of, and the ones a call actually created.
struct UserTechnicalDirectories
{
    QStringList directories;
    QStringList created;

    /// Creates each missing folder (one level); a failure is logged and the others are still tried. The
    /// folders keep the owner and mode they are created with.
    void CreateDirsAndChangeTheOwner();
};

} // namespace BramoInstaller::InstallClient
