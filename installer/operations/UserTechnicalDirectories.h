#pragma once

#include <QStringList>

namespace BramoInstaller::InstallClient {

/// The user's technical folders that the engine makes sure of, and the ones a call actually created.
struct UserTechnicalDirectories
{
    QStringList directories;
    QStringList created;

    /// The maker's folder in the user's data folder and in the user's configuration folder
    /// ($XDG_DATA_HOME/bramo, $XDG_CONFIG_HOME/bramo): the base folders take the place of a home's
    /// "bramo" and ".bramo", so nothing is made in the home beside them.
    static QStringList Folders();
    /// Removes those of the folders that are empty, so the tools' last removal leaves none that a run
    /// made for nothing; a folder that holds anything stays.
    static void RemoveEmpty();

    /// Creates each missing folder (with its base folder when that is missing too); a failure is logged
    /// and the others are still tried. The folders keep the owner and mode they are created with.
    void CreateDirsAndChangeTheOwner();
};

} // namespace BramoInstaller::InstallClient
