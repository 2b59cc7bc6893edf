/*
 * Makes a folder refuse changes to its entries for as long as the object lives. Root is not bound
 * by mode bits, so the constructor picks the method by effective user, and the destructor undoes
 * the one that took effect.
 */
#include "tests/support/LockedFolder.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace BramoInstaller::TestSupport {

namespace {

const QFileDevice::Permissions readOnlyFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther;

} // namespace

LockedFolder::LockedFolder(const QString& path, const QStringList& files) : path(QDir::cleanPath(path))
{
    QDir().mkpath(this->path);
    // The files have to exist before the lock, which would refuse them too.
    for (const QString& name : files) {
        WriteFile(FilePath(name), "locked");
    }
    if (::geteuid() == 0) {
        immutable = RunProcess(QStringLiteral("chattr"), {QStringLiteral("+i"), this->path}).exitCode == 0;
        active = immutable;
    } else {
        active = QFile::setPermissions(this->path, readOnlyFolder);
    }
}

LockedFolder::~LockedFolder()
{
    if (immutable) {
        RunProcess(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
    } else if (active) {
        // Gives the owner write permission back, so 0555 becomes 0755 and the folder can be
        // deleted again.
        QFile::setPermissions(path, readOnlyFolder | QFileDevice::WriteOwner);
    }
}

} // namespace BramoInstaller::TestSupport
