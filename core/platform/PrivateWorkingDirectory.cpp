#include "core/platform/PrivateWorkingDirectory.h"

#include "core/exception/CoreException.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <exception>
#include <thread>

#include <sched.h>
#include <unistd.h>

namespace BramoInstaller::Platform {

namespace {

thread_local bool separated = false;

} // namespace

void PrivateWorkingDirectory::Run(const std::function<void()>& work)
{
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            // CLONE_FS holds the working directory, the root and the umask.
            if (::unshare(CLONE_FS) != 0) {
                throw Core::CoreException(QStringLiteral("Cannot give a thread its own working directory: %1")
                                              .arg(QString::fromLocal8Bit(std::strerror(errno))));
            }
            separated = true;
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    worker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

bool PrivateWorkingDirectory::Change(const QString& path)
{
    return separated && ::chdir(QFile::encodeName(path).constData()) == 0;
}

} // namespace BramoInstaller::Platform
