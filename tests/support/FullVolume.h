#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// Runs a program with one folder covered by a small volume that is already full: a tmpfs, filled before the
/// program starts, mounted in a user and mount namespace of the program's own. Writes below the folder then
/// fail with ENOSPC as on a real full disk, without any privilege and without touching the machine's mounts.
class FullVolume
{
public:
    /// False when the machine does not let an unprivileged process make user and mount namespaces.
    static bool IsAvailable();
    /// The program ("unshare") and its arguments that run `program` with `arguments` over the full folder,
    /// which must exist.
    static QString Program();
    static QStringList Arguments(const QString& folder, const QString& program, const QStringList& arguments);
    /// The same over a small volume of `size` bytes of which `left` bytes are still free when the program
    /// starts (both whole 4 KiB pages): a volume that holds less than a run puts there.
    static QStringList Arguments(const QString& folder, qint64 size, qint64 left, const QString& program,
                                 const QStringList& arguments);
};

} // namespace BramoInstaller::TestSupport
