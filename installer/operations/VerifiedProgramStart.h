#pragma once

#include "core/manifest/CheckSum.h"

#include <QList>
#include <QString>

class QProcess;

namespace BramoInstaller::InstallClient::Operations {

/// Starts a prepared process so that the program it runs is exactly the file content whose checksum was
/// checked: the file is opened once, checked through that descriptor, and the child executes the
/// descriptor itself, so a file renamed or rewritten over the path after the check is never run. The
/// program's own path (for its library search and its own folder) is still the file's real path, and so
/// is its argv[0], which process listings and the program's log show.
class VerifiedProgramStart
{
public:
    /// Checks the file at path against the strongest of the checksums (an empty list fails: nothing vouches
    /// for the program) and starts the process from it, read-write. False, with the reason in the log,
    /// when the file cannot be opened, does not match or the child cannot be started; the process is then
    /// not running.
    static bool Start(QProcess& process, const QString& path, const QList<DataModel::CheckSum>& checksums);
};

} // namespace BramoInstaller::InstallClient::Operations
