#include "util/FileChecks.h"

#include "util/DebugLog.h"

#include <sys/stat.h>

namespace BramoInstaller::Qarv {

bool is_usable_file_path(const std::string& path)
{
    if (path.empty())
        return false;
    struct stat info
    {
    };
    if (::lstat(path.c_str(), &info) != 0)
        return true;
    return !S_ISLNK(info.st_mode) && !S_ISDIR(info.st_mode);
}

void log_exception(const char* where, const std::exception* error)
{
    if (error)
        debug_msg(1, std::string("Exception in ") + where + ": " + error->what());
    else
        debug_msg(1, std::string("Unknown exception in ") + where);
}

} // namespace BramoInstaller::Qarv
