#include "util/PersistentId.h"

#include "util/DebugLog.h"
#include "util/FileChecks.h"
#include "util/Strings.h"
#include "util/TimePoint.h"

#include <openssl/rand.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace BramoInstaller::Qarv {

const char* const kNilId = "00000000-0000-0000-0000-000000000000";

namespace {

std::chrono::hours rotationPeriod(IDRotationPolicy rotation)
{
    switch (rotation) {
    case kIDRotationPolicyMonthly:
        return std::chrono::hours(672);
    case kIDRotationPolicyWeekly:
        return std::chrono::hours(7 * 24);
    case kIDRotationPolicyDaily:
        return std::chrono::hours(24);
    default:
        return std::chrono::hours(0);
    }
}

bool fileExists(const std::string& path)
{
    struct stat info
    {
    };
    return ::lstat(path.c_str(), &info) == 0;
}

void makeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = slash == std::string::npos ? path : path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            throw std::system_error(errno, std::generic_category(), "cannot create " + part);
        if (slash == std::string::npos)
            return;
    }
}

std::string readFirstLine(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    if (file && file.peek() != std::char_traits<char>::eof())
        std::getline(file, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

void fillRandom(unsigned char* bytes, std::size_t count)
{
    if (RAND_bytes(bytes, static_cast<int>(count)) == 1)
        return;
    // OpenSSL without entropy is exceptional; the system's source still gives unpredictable ids.
    std::random_device device;
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(device());
}

} // namespace

std::string get_config_directory()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return std::string(dataHome) + "/bramo/qarv";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/share/bramo/qarv";
    return {};
}

std::string get_persistent_path(const std::string& name)
{
    try {
        if (!is_plain_name(name))
            return {};
        const std::string folder = get_config_directory();
        if (folder.empty())
            return {};
        makeFolders(folder);
        return folder + "/" + name;
    } catch (const std::exception& error) {
        log_exception("get_persistent_path", &error);
    } catch (...) {
        log_exception("get_persistent_path", nullptr);
    }
    return {};
}

std::string get_persistent_id(const std::string& name, IDRotationPolicy rotation)
{
    try {
        const std::string path = get_persistent_path(name);
        const auto period = rotationPeriod(rotation);
        if (!path.empty() && period.count() > 0 && fileExists(path)) {
            const TimePoint expiry = get_file_last_write_time(path) + period;
            const TimePoint now = now_in_seconds();
            if (now >= expiry) {
                debug_msg(1, "Config expired on: " + time_to_string(expiry) + " now: " + time_to_string(now));
                return generate_new_persistent_id(name);
            }
        }
        if (!is_usable_file_path(path))
            return generate_new_persistent_id(name);
        const std::string line = readFirstLine(path);
        if (is_valid_id(line)) {
            debug_msg(2, "Using existing config: " + name + " = " + line);
            return line;
        }
        if (fileExists(path))
            debug_msg(2, "Existing user id is corrupted, generating a new user id.");
    } catch (const std::exception& error) {
        log_exception("get_persistent_id", &error);
    } catch (...) {
        log_exception("get_persistent_id", nullptr);
    }
    return generate_new_persistent_id(name);
}

std::string generate_new_persistent_id(const std::string& name)
{
    try {
        const std::string path = get_persistent_path(name);
        if (!is_usable_file_path(path))
            return kNilId;
        std::ofstream file(path, std::ios::out | std::ios::trunc);
        if (!file)
            return kNilId;
        const std::string id = make_new_uuid();
        debug_msg(2, "Creating new config: " + name + " = " + id);
        file << id;
        file.close();
        if (!file)
            return kNilId;
        return id;
    } catch (const std::exception& error) {
        log_exception("generate_new_persistent_id", &error);
    } catch (...) {
        log_exception("generate_new_persistent_id", nullptr);
    }
    return kNilId;
}

bool forget_persistent_id(const std::string& name)
{
    try {
        const std::string path = get_persistent_path(name);
        if (path.empty() || !fileExists(path))
            return false;
        if (::unlink(path.c_str()) != 0)
            throw std::system_error(errno, std::generic_category(), "cannot remove " + path);
        return true;
    } catch (const std::exception& error) {
        log_exception("forget_persistent_id", &error);
    } catch (...) {
        log_exception("forget_persistent_id", nullptr);
    }
    return false;
}

bool is_valid_id(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

std::string make_new_uuid()
{
    unsigned char bytes[16];
    fillRandom(bytes, sizeof bytes);
    static const char digits[] = "0123456789ABCDEF";
    std::string id;
    id.reserve(36);
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            id += '-';
        id += digits[bytes[i] >> 4];
        id += digits[bytes[i] & 0x0f];
    }
    return id;
}

} // namespace BramoInstaller::Qarv
