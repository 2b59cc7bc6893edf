#pragma once

#include <QString>

namespace BramoInstaller::InstallClient {

/// Why the self-removal copy must not delete a path handed to it on its command line, or empty when it may.
/// The command line alone never makes a path a target: the name must be one the engine hands over, the path
/// absolute and strictly below the system root (the copy's own folder is the one exception, and only as the
/// working directory), never the root itself, a home folder, a system folder or a folder holding one; the
/// installer's and Mervik's folders must still hold their program's signed manifest.
QString RefuseSelfRemovalTarget(const QString& name, const QString& path, const QString& ownFolder);

} // namespace BramoInstaller::InstallClient
