#include "core/utils/OperatingSystemInfo.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QSysInfo>
#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::Core::Utils;

TEST(OperatingSystemInfo, NamesTheDistributionAsManifestsKnowIt)
{
    const struct
    {
        const char* content;
        const char* name;
        const char* pretty;
    } cases[] = {
        {"ID=debian\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "debian",
         "Debian GNU/Linux 12 (bookworm)"},
        {"NAME=\"Ubuntu\"\nID=ubuntu\nPRETTY_NAME=\"Ubuntu 24.04 LTS\"\n", "ubuntu", "Ubuntu 24.04 LTS"},
        {"ID=\"rhel\"\nPRETTY_NAME='Red Hat Enterprise Linux 9'\n", "redhat", "Red Hat Enterprise Linux 9"},
        {"# comment\nID=amzn\n", "amazonlinux", nullptr},
        {"ID=plan9\nPRETTY_NAME=Plan 9\n", "unknown", "Plan 9"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        TestSupport::WriteFile(dir.filePath("os-release"), c.content);
        const OperatingSystemInfo info(dir.filePath("os-release"));
        EXPECT_EQ(info.type, "Linux");
        EXPECT_EQ(info.name, QString::fromLatin1(c.name)) << c.content;
        EXPECT_EQ(info.kernelVersion, QSysInfo::kernelVersion());
        if (c.pretty != nullptr) {
            EXPECT_EQ(info.prettyProductName, QString::fromLatin1(c.pretty));
        }
    }
}

TEST(OperatingSystemInfo, ReadsThisMachine)
{
    const OperatingSystemInfo info;
    EXPECT_EQ(info.type, "Linux");
    EXPECT_FALSE(info.name.isEmpty());
    EXPECT_FALSE(info.prettyProductName.isEmpty());
}
