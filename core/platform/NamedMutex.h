#pragma once

#include <QString>

namespace BramoInstaller::Platform {

/// A machine-wide named mutex: an flock on a lock file named after the mutex in the machine locks folder.
/// The kernel releases it when the holding process ends, so a crashed holder never blocks the next one.
class NamedMutex
{
public:
    explicit NamedMutex(const QString& name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    /// Takes the mutex without waiting; false when another process holds it or the file cannot be made.
    bool TryAcquire();
    void Release();
    bool IsAcquired() const { return fd >= 0; }

    /// True while some process holds the mutex of that name; never creates the lock file.
    static bool IsHeldElsewhere(const QString& name);
    /// The lock file that stands for the mutex.
    static QString LockFilePath(const QString& name);

private:
    QString path;
    int fd = -1;
};

} // namespace BramoInstaller::Platform
