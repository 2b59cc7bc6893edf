#pragma once

#include <QString>

namespace BramoInstaller::InstallClient {

/// Why the package manager's database cannot be kept at the file, in words for the person who has to
/// mend it: the link on its path that is refused and where it leads, the folder that cannot be written and
/// the system's reason, or what stands where its folder should be. Asked once the location was refused.
QString DatabaseLocationProblem(const QString& databaseFile);

} // namespace BramoInstaller::InstallClient
