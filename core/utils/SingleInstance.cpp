#include "core/utils/SingleInstance.h"

#include "core/log/Log.h"
#include "core/platform/NamedMutex.h"
#include "core/platform/SystemRoots.h"
#include "core/utils/PathUtils.h"
#include "core/utils/RunningProcesses.h"

#include <QFileInfo>
#include <QLockFile>
#include <QStorageInfo>

namespace BramoInstaller::Core::Utils {

const QString WindowsInstallerExecuteMutex = QStringLiteral("Global\\_MSIExecute");

SingleInstance::SingleInstance(const QString& lockFileName)
    : lockFilePath(CombinePaths(Platform::SystemRoots::UserLocksDir(), lockFileName))
{
    lockFile = std::make_unique<QLockFile>(lockFilePath);
}

SingleInstance::~SingleInstance()
{
    Unlock();
}

bool SingleInstance::IsLocked() const
{
    return lockFile->isLocked();
}

int SingleInstance::RunReleased(const std::function<int()>& work)
{
    const bool held = IsLocked();
    Unlock();
    const int result = work();
    if (held && !TryLock()) {
        LogWarning(
            QStringLiteral("<SingleInstance> The lock '%1' could not be taken again").arg(lockFilePath));
    }
    return result;
}

bool SingleInstance::TryLock()
{
    if (lockFile->isLocked()) {
        return true;
    }
    lockFile->tryLock(0);
    const QLockFile::LockError error = lockFile->error();
    lockFileUnavailable = error == QLockFile::PermissionError || error == QLockFile::UnknownError;
    // The lock file is written as it is created; a disk without room for it fails as an unknown error.
    lockFolderFull = error == QLockFile::UnknownError && QStorageInfo(GetLockFolder()).bytesAvailable() == 0;
    qint64 holderId = 0;
    QString holderHost;
    QString holderApplication;
    lockFile->getLockInfo(&holderId, &holderHost, &holderApplication);

    LogInfo(QStringLiteral("<SingleInstance> lockFile: '%1'").arg(lockFilePath));
    LogInfo(QStringLiteral("<SingleInstance> tryLock status: '%1'").arg(static_cast<int>(error)));
    switch (error) {
    case QLockFile::NoError:
        return true;
    case QLockFile::LockFailedError:
        for (const ProcessEntry& entry : GetRunningProcesses({holderApplication})) {
            if (entry.processId != static_cast<quint32>(holderId)) {
                continue;
            }
            LogInfo(QStringLiteral(
                        "<SingleInstance> Other running instance has been detected with process id: %1")
                        .arg(entry.processId));
            LogInfo(QStringLiteral("<SingleInstance> Other running instance has been detected with path: %1")
                        .arg(entry.path));
            LogInfo(QStringLiteral("<SingleInstance> Other running instance has been detected with owner: %1")
                        .arg(entry.owner));
            break;
        }
        return false;
    default:
        // Without a lock file nothing guards against a second instance: refuse rather than run unguarded.
        if (lockFolderFull) {
            LogWarning(
                QStringLiteral("<SingleInstance> Can't write the lock file: no space is left on the disk "
                               "of '%1'.")
                    .arg(GetLockFolder()));
        }
        LogWarning(
            QStringLiteral("<SingleInstance> Can't lock file due to insufficient permissions or available "
                           "disk space, another instance can not be excluded."));
        return false;
    }
}

QString SingleInstance::GetLockFolder() const
{
    return QFileInfo(lockFilePath).absolutePath();
}

void SingleInstance::Unlock()
{
    if (lockFile && lockFile->isLocked()) {
        lockFile->unlock();
    }
}

bool IsWindowsInstallerBusy()
{
    return Platform::NamedMutex::IsHeldElsewhere(WindowsInstallerExecuteMutex);
}

} // namespace BramoInstaller::Core::Utils
