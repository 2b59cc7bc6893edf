/*
 * Checks how four texts of an install run are packed into one number, returned as decimal text,
 * and that the result is logged.
 */
#include "core/statistics/InstallStatus.h"
#include "tests/core/statistics/StatisticsFixture.h"

using namespace BramoInstaller::Core::Stat;
using namespace BramoInstaller::TestSupport;

namespace {

using InstallStatusTest = StatisticsFixture;

TEST_F(InstallStatusTest, CombinesNetworkInterfaceStatusAndModeBits)
{
    struct Case
    {
        const char* status;
        const char* userInterface;
        const char* network;
        const char* mode;
        const char* code;
    };
    // Each hex digit holds one part, from the lowest: status (success 1, cancel 2, fail 3),
    // interface (silent 1, cli 2, gui 0), network (online 1, otherwise 2) and mode. Cancel, gui,
    // offline and repair give 2 + 0 + 0x200 + 0x3000 = 0x3202 = 12802. The network digit is 2 for
    // an empty text and for "Online" too, hence 0x6200 and 0x1200.
    const Case cases[] = {
        {"success", "silent", "online", "install", "4369"},      // 0x1111
        {"cancel", "gui", "offline", "repair", "12802"},         // 0x3202
        {"fail", "cli", "online", "remove", "16675"},            // 0x4123
        {"success", "silent", "online", "modify", "8465"},       // 0x2111
        {"success", "gui", "online", "download", "20737"},       // 0x5101
        {"", "", "", "update", "25088"},                         // 0x6200
        {"success", "silent", "online", "consoleWriter", "273"}, // no mode bits
        {"success", "silent", "online", "none", "273"},
        {"success", "silent", "online", "Install", "273"}, // names compare exactly
        {"success", "silent", "online", "bogus", "273"},
        {"successWithFail", "other", "Online", "install", "4608"}, // unknown texts add nothing; 0x1200
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetCombinedInstallStatus(QString::fromLatin1(c.status),
                                           QString::fromLatin1(c.userInterface),
                                           QString::fromLatin1(c.network), QString::fromLatin1(c.mode)),
                  QString::fromLatin1(c.code))
            << c.status << " " << c.userInterface << " " << c.network << " " << c.mode;
    }
    // The entry belongs to the repair row; the logged code is the same decimal text that the
    // function returns.
    EXPECT_TRUE(
        log->LeveledMessages().contains(QStringLiteral("MESSAGE : GetCombinedInstallStatus : code=[12802]")));
}

} // namespace
