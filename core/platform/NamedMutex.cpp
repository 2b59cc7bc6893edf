#include "core/platform/NamedMutex.h"

#include "core/platform/SystemRoots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace BramoInstaller::Platform {

namespace {

// Mutex names may carry a namespace prefix such as "Global\"; the file name keeps only safe characters.
QString FileNameFor(const QString& name)
{
    QString safe;
    for (const QChar c : name) {
        safe +=
            (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.'))
                ? c
                : QLatin1Char('_');
    }
    return safe + QStringLiteral(".lock");
}

} // namespace

NamedMutex::NamedMutex(const QString& name) : path(LockFilePath(name)) {}

NamedMutex::~NamedMutex()
{
    Release();
}

QString NamedMutex::LockFilePath(const QString& name)
{
    return SystemRoots::MachineLocksDir() + QLatin1Char('/') + FileNameFor(name);
}

bool NamedMutex::TryAcquire()
{
    if (fd >= 0) {
        return true;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    const int opened =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (opened < 0) {
        return false;
    }
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        ::close(opened);
        return false;
    }
    fd = opened;
    return true;
}

void NamedMutex::Release()
{
    if (fd >= 0) {
        ::flock(fd, LOCK_UN);
        ::close(fd);
        fd = -1;
    }
}

bool NamedMutex::IsHeldElsewhere(const QString& name)
{
    const int probe =
        ::open(QFile::encodeName(LockFilePath(name)).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (probe < 0) {
        return false;
    }
    const bool held = ::flock(probe, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(probe);
    return held;
}

} // namespace BramoInstaller::Platform
