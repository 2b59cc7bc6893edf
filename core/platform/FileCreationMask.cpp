/*
 * Sets the umask of the whole process, which child processes inherit: a file requested with 0666
 * ends up 0644.
 */
#include "core/platform/FileCreationMask.h"

#include <sys/stat.h>

namespace BramoInstaller::Platform {

void FileCreationMask::UseInstallationDefault()
{
    ::umask(022);
}

} // namespace BramoInstaller::Platform
