#include "core/platform/Registry.h"
#include "core/platform/Role.h"
#include "tests/packagemanager/installunits/UnitPackage.h"

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

// The package's installer program records each run's arguments beside itself and exits with its first
// argument. It is written without execute permission: the unit grants it.
const QByteArray SetupScript = "#!/bin/sh\necho \"$*\" >> \"$(dirname \"$0\")/runs.log\"\nexit \"$1\"\n";

struct ExitCase
{
    const char* name;
    const char* installCode;
    int mervikExit;
    const char* message;
    QStringList runs;
    QStringList owners;
};

class ExecutableUnitTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString(); }

    QString WritePackage(const QString& installCode, const QString& removeCode = QStringLiteral("0"))
    {
        WriteFile(folder + QStringLiteral("/setup.sh"), SetupScript);
        WriteFile(folder + QStringLiteral("/config.ini"), "key=value\n");
        // The configuration is not kept in the package cache, so a removal does not check it up front.
        const QString payloads = QStringLiteral("[%1, %2]")
                                     .arg(PayloadJson(folder, QStringLiteral("setup.sh")),
                                          PayloadJson(folder, QStringLiteral("config.ini"), false));
        return WriteUnitManifest(mervik, folder, QStringLiteral("bramo.tool"), QStringLiteral("exe"),
                                 QStringLiteral(R"("payloads": %1,
                "installParameters": {"fileName": "[Payload]/setup.sh", "parameters": ["%2", "install"]},
                "removeParameters": {"fileName": "[Payload]/setup.sh",
                                     "parameters": ["%3", "remove", "[Payload]/config.ini"]},
                "exitCodes": {"success": [0, 1], "rebootRequired": [7]},
                "arp": {"id": "bramo.tool", "publisher": "Bramo Corporation"})")
                                     .arg(payloads, installCode, removeCode));
    }

    QStringList Runs() { return ReadLines(folder + QStringLiteral("/runs.log")); }

    MervikMachine mervik;
    QString folder = mervik.Machine().Path(QStringLiteral("packages/tool"));
};

class ExecutableUnitExitTest : public ExecutableUnitTest, public ::testing::WithParamInterface<ExitCase>
{
};

TEST_P(ExecutableUnitExitTest, TheExitCodeClassDecidesTheRun)
{
    const ExitCase& c = GetParam();
    const QString manifest = WritePackage(QString::fromLatin1(c.installCode));
    const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);
    EXPECT_EQ(result.exitCode, c.mervikExit) << result.standardError.toStdString();
    EXPECT_TRUE(result.standardError.contains(c.message)) << result.standardError.toStdString();
    QStringList expected;
    for (const QString& run : c.runs) {
        expected << QString(run).replace(QStringLiteral("<config>"), folder + QStringLiteral("/config.ini"));
    }
    EXPECT_EQ(Runs(), expected);
    EXPECT_EQ(mervik.Owners(), c.owners);
}

INSTANTIATE_TEST_SUITE_P(
    ExitCodes, ExecutableUnitExitTest,
    ::testing::Values(ExitCase{"Success", "0", 0, "", {"0 install"}, {"bramo.tool|prod"}},
                      ExitCase{"ListedSuccess", "1", 0, "", {"1 install"}, {"bramo.tool|prod"}},
                      // The install step rolls back, which runs the remove parameters through the same unit.
                      ExitCase{"Reboot",
                               "7",
                               22,
                               "completed with reboot required exit code 7",
                               {"7 install", "0 remove <config>"},
                               {}},
                      ExitCase{"Failure",
                               "5",
                               12,
                               "completed with unsuccessful exit code 5",
                               {"5 install", "0 remove <config>"},
                               {}}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

TEST_F(ExecutableUnitTest, AnArgumentNamingADamagedPayloadStopsTheRunBeforeTheProgramStarts)
{
    const QString manifest = WritePackage(QStringLiteral("0"));
    ASSERT_EQ(mervik.RunPackage(QStringLiteral("install"), manifest).exitCode, 0);
    WriteFile(folder + QStringLiteral("/config.ini"), "key=changed\n");
    const ProcessResult result = mervik.RunPackage(QStringLiteral("remove"), manifest);
    EXPECT_EQ(result.exitCode, 20) << result.standardError.toStdString();
    EXPECT_TRUE(result.standardError.contains("Failed to validate integrity of executable file"))
        << result.standardError.toStdString();
    EXPECT_EQ(Runs(), QStringList{"0 install"});
    EXPECT_EQ(mervik.Owners(), QStringList{"bramo.tool|prod"});
}

TEST_F(ExecutableUnitTest, AFailedUninstallPutsTheAddRemoveProgramsEntryBack)
{
    const QString manifest = WritePackage(QStringLiteral("0"), QStringLiteral("5"));
    ASSERT_EQ(mervik.RunPackage(QStringLiteral("install"), manifest).exitCode, 0);
    const QString key =
        QStringLiteral("Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\bramo.tool");
    const auto hive = Platform::Role::IsAdministrator() ? Platform::RegistryHive::LocalMachine
                                                        : Platform::RegistryHive::CurrentUser;
    const QString entry = hive == Platform::RegistryHive::LocalMachine
                              ? key
                              : QString(key).remove(QStringLiteral("WOW6432Node\\"));
    const QList<Platform::RegistryValue> before = Platform::Registry::ReadValues(hive, entry);
    ASSERT_FALSE(before.isEmpty()) << mervik.LatestLog().toStdString();

    const ProcessResult result = mervik.RunPackage(QStringLiteral("remove"), manifest);
    EXPECT_EQ(result.exitCode, 12) << result.standardError.toStdString();
    EXPECT_TRUE(result.standardError.contains("completed with unsuccessful exit code 5"));
    const QList<Platform::RegistryValue> after = Platform::Registry::ReadValues(hive, entry);
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(after[i].data, before[i].data) << before[i].name.toStdString();
    }
    EXPECT_EQ(mervik.Owners(), QStringList{"bramo.tool|prod"});
}

} // namespace
} // namespace BramoInstaller::TestSupport
