#pragma once

#include <QMetaType>

namespace BramoInstaller::InstallClient {

/// What the package collector decided about one package's files. 0 stands for a package not decided yet
/// and is never reported.
enum class UnifiedPackageIntegrityStatus : int
{
    Correct = 1,   // every file of the package is present and verified
    Incorrect = 2, // at least one file failed
};

} // namespace BramoInstaller::InstallClient

Q_DECLARE_METATYPE(BramoInstaller::InstallClient::UnifiedPackageIntegrityStatus)
