#include "util/MachineInfo.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <pwd.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace BramoInstaller::Qarv {

namespace {

std::string systemRoot()
{
    const char* root = std::getenv("BRAMO_SYSTEM_ROOT");
    std::string prefix = root ? root : "";
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    return prefix;
}

std::string unquoted(std::string value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

std::map<std::string, std::string> osRelease()
{
    std::map<std::string, std::string> fields;
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(systemRoot() + file);
        std::string line;
        while (std::getline(in, line)) {
            const auto separator = line.find('=');
            if (separator != std::string::npos && line[0] != '#')
                fields[line.substr(0, separator)] = unquoted(line.substr(separator + 1));
        }
        if (!fields.empty())
            break;
    }
    return fields;
}

std::string cpuinfoModelName()
{
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) == 0) {
            const auto colon = line.find(':');
            if (colon != std::string::npos)
                return line.substr(line.find_first_not_of(" \t", colon + 1));
        }
    }
    return {};
}

} // namespace

std::string cpu_model()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned int highest = __get_cpuid_max(0x80000000u, nullptr);
    if (highest >= 0x80000004u) {
        std::string brand;
        for (unsigned int leaf = 0x80000002u; leaf <= 0x80000004u; ++leaf) {
            unsigned int registers[4] = {};
            __get_cpuid(leaf, &registers[0], &registers[1], &registers[2], &registers[3]);
            char part[17] = {};
            std::memcpy(part, registers, 16);
            brand += part;
        }
        return brand;
    }
#endif
    return cpuinfoModelName();
}

std::string os_name()
{
    const auto fields = osRelease();
    const auto pretty = fields.find("PRETTY_NAME");
    if (pretty != fields.end() && !pretty->second.empty())
        return pretty->second;
    const auto name = fields.find("NAME");
    if (name == fields.end())
        return {};
    const auto version = fields.find("VERSION_ID");
    return version == fields.end() ? name->second : name->second + " " + version->second;
}

std::string executable_name()
{
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    const std::string full(path, static_cast<std::size_t>(length));
    return full.substr(full.rfind('/') + 1);
}

std::string user_name()
{
    std::vector<char> buffer(16384);
    struct passwd entry
    {
    };
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name)
        return found->pw_name;
    return {};
}

std::string mac_address()
{
    struct ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return {};
    std::vector<unsigned char> bytes;
    bool first = true;
    for (const struct ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto* link = reinterpret_cast<const struct sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_halen == 0)
            continue;
        // The buffer keeps the first interface's length; each later one overwrites it, so the last remains.
        if (first) {
            bytes.assign(link->sll_halen, 0);
            first = false;
        }
        std::memcpy(bytes.data(), link->sll_addr, std::min<std::size_t>(bytes.size(), link->sll_halen));
    }
    ::freeifaddrs(list);
    std::string text;
    char part[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(part, sizeof part, "%x", bytes[i]);
        text += (i ? ":" : "") + std::string(part);
    }
    return text;
}

} // namespace BramoInstaller::Qarv
