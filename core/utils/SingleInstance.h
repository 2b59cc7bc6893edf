#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLockFile;

namespace BramoInstaller::Core::Utils {

/// Keeps one running instance of a program per user through a lock file in the user's runtime folder.
/// A lock left by a process that no longer runs is taken over.
class SingleInstance
{
public:
    explicit SingleInstance(const QString& lockFileName);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    /// True when this process holds the lock after the call; false when another process holds it or the
    /// lock file cannot be created.
    bool TryLock();
    void Unlock();
    /// True while this process holds the lock.
    bool IsLocked() const;
    /// Runs the work with the lock released, so that a program the work waits for can take it, and takes
    /// it again afterwards when this process held it before; the work's result.
    int RunReleased(const std::function<int()>& work);
    QString GetLockFilePath() const { return lockFilePath; }
    /// True when the last TryLock failed because the lock file could not be created at all (not because
    /// another process holds it).
    bool IsLockFileUnavailable() const { return lockFileUnavailable; }
    /// True when the lock file could not be written because the disk it lies on is full.
    bool IsLockFolderFull() const { return lockFolderFull; }
    /// The folder the lock file lies in.
    QString GetLockFolder() const;

private:
    std::unique_ptr<QLockFile> lockFile;
    QString lockFilePath;
    bool lockFileUnavailable = false;
    bool lockFolderFull = false;
};

/// True while a Windows Installer operation runs on the machine (its execution mutex is held).
bool IsWindowsInstallerBusy();

/// The name of the Windows Installer execution mutex.
extern const QString WindowsInstallerExecuteMutex;

} // namespace BramoInstaller::Core::Utils
