#include "util/MachineInfo.h"
#include "util/Network.h"

#include "tests/support/QarvSandbox.h"
#include "tests/support/noqt/ChildProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

using namespace BramoInstaller::Qarv;
using BramoInstaller::TestSupport::QarvSandbox;

namespace {

std::string run(const std::string& program, const std::vector<std::string>& arguments)
{
    std::string output = BramoInstaller::TestSupport::NoQt::RunProgram(program, arguments).standardOutput;
    while (!output.empty() && std::isspace(static_cast<unsigned char>(output.back())))
        output.pop_back();
    return output;
}

void writeOsRelease(const QarvSandbox& sandbox, const std::string& text)
{
    std::filesystem::create_directories(sandbox.Path("root/etc"));
    std::ofstream(sandbox.Path("root/etc/os-release"), std::ios::trunc) << text;
}

TEST(QarvMachineInfo, OperatingSystemComesFromOsReleaseBelowTheSystemRoot)
{
    QarvSandbox sandbox;
    const struct
    {
        const char* file;
        const char* expected;
    } cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"NAME='Other OS'\nVERSION_ID=3.1\n", "Other OS 3.1"},
        {"NAME=Bare\n", "Bare"},
        {"# nothing useful\n", ""},
    };
    for (const auto& c : cases) {
        writeOsRelease(sandbox, c.file);
        EXPECT_EQ(os_name(), c.expected) << c.file;
    }
}

TEST(QarvMachineInfo, ProgramUserAndProcessorAreTheRunningOnes)
{
    EXPECT_EQ(executable_name(), "usagedata_util_tests");
    EXPECT_EQ(user_name(), run("id", {"-un"}));
    const std::string cpu = cpu_model();
    EXPECT_FALSE(cpu.empty());
    EXPECT_EQ(cpu.find('\0'), std::string::npos);
}

TEST(QarvMachineInfo, HardwareAddressIsOneOfTheInterfacesInShortHex)
{
    // The system's own listing: every non-loopback interface's address from sysfs.
    std::set<std::string> known;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", error)) {
        const std::string name = entry.path().filename().string();
        std::ifstream file(entry.path() / "address");
        if (name == "lo" || !entry.is_directory(error) || !file)
            continue;
        std::string line;
        std::getline(file, line);
        std::istringstream parts(line);
        std::string text;
        for (std::string part; std::getline(parts, part, ':');) {
            std::ostringstream shortHex;
            shortHex << std::hex << std::strtol(part.c_str(), nullptr, 16);
            text += (text.empty() ? "" : ":") + shortHex.str();
        }
        known.insert(text);
    }
    const std::string address = mac_address();
    if (known.empty()) {
        EXPECT_EQ(address, "");
        return;
    }
    EXPECT_EQ(known.count(address), 1u) << address;
}

TEST(QarvNetwork, WithoutACorporateDomainNothingIsLookedUpAndTheNetworkIsExternal)
{
    QarvSandbox sandbox;
    EXPECT_EQ(network_status(), kNetworkStatusExternal);
    EXPECT_EQ(check_connectivity(), kNetworkStatusExternal);
    EXPECT_EQ(std::getenv("http_proxy"), nullptr);

    // A name the machine resolves itself, to a loopback address: not the internal 10.x network.
    sandbox.Environment().Set("QARV_CORPORATE_DOMAIN", "localhost");
    EXPECT_EQ(network_status(), kNetworkStatusExternal);
}

TEST(QarvNetwork, SettingsFileGivesTheDomainWhenNoVariableIsSet)
{
    QarvSandbox sandbox;
    for (const char* variable :
         {"QARV_CORPORATE_DOMAIN", "QARV_INTERNAL_HTTP_PROXY", "QARV_INTERNAL_HTTPS_PROXY"})
        sandbox.Environment().Unset(variable);
    std::filesystem::create_directories(sandbox.Path("root/etc/bramo"));
    // A literal address resolves without any look-up; 10.x means the internal network.
    std::ofstream(sandbox.Path("root/etc/bramo/qarv.conf"))
        << "# maker's network\ncorporate_domain = 10.1.2.3\ninternal_http_proxy = http://127.0.0.1:9\n"
        << "internal_https_proxy = http://127.0.0.1:9\n";
    EXPECT_EQ(network_status(), kNetworkStatusInternal);
    sandbox.Environment().Set("https_proxy", "http://127.0.0.1:8");
    EXPECT_EQ(check_connectivity(), kNetworkStatusInternal);
    EXPECT_STREQ(std::getenv("http_proxy"), "http://127.0.0.1:9");
    EXPECT_STREQ(std::getenv("https_proxy"), "http://127.0.0.1:8");
    // Addresses from the settings never reach the log.
    EXPECT_EQ(sandbox.Log().find("127.0.0.1"), std::string::npos);
    EXPECT_NE(sandbox.Log().find("Proxy is not set for internal network, setting http_proxy"),
              std::string::npos);
}

} // namespace
