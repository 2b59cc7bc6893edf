#include "policy/PolicyFile.h"

#include "util/FileChecks.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace BramoInstaller::Qarv::PolicyFile {

namespace {

bool writeAll(int descriptor, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t written = ::write(descriptor, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

bool usable(const std::string& path)
{
    return is_usable_file_path(path);
}

bool open(const std::string& path, const std::function<void(std::istream&)>& read)
{
    try {
        if (!usable(path))
            return false;
        std::ifstream in(path);
        if (!in)
            return false;
        read(in);
        return true;
    } catch (const std::exception& error) {
        log_exception("open_help", &error);
    } catch (...) {
        log_exception("open_help", nullptr);
    }
    return false;
}

bool save(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    std::string temporary;
    try {
        if (!usable(path))
            return false;
        std::ostringstream text;
        write(text);
        temporary = path + ".XXXXXX";
        const int descriptor = ::mkstemp(temporary.data());
        if (descriptor < 0) {
            temporary.clear();
            return false;
        }
        const bool written = writeAll(descriptor, text.str()) && ::fsync(descriptor) == 0;
        ::close(descriptor);
        if (!written || ::rename(temporary.c_str(), path.c_str()) != 0)
            throw std::system_error(errno, std::generic_category(), "cannot write " + path);
        return true;
    } catch (const std::exception& error) {
        log_exception("save_helper", &error);
    } catch (...) {
        log_exception("save_helper", nullptr);
    }
    if (!temporary.empty())
        ::unlink(temporary.c_str());
    return false;
}

} // namespace BramoInstaller::Qarv::PolicyFile
