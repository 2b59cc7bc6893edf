/*
 * Lowers the file size limit in the constructor and restores the old limit and signal handler in
 * the destructor.
 */
#include "tests/support/FileSizeLimit.h"

#include <csignal>

namespace BramoInstaller::TestSupport {

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &previous);
    previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = previous;
    // Only the soft limit drops: with the hard limit untouched, an unprivileged process may raise
    // it again.
    lowered.rlim_cur = bytes;
    active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
}

} // namespace BramoInstaller::TestSupport
