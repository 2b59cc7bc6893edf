#include "bootstrapper/Relaunch.h"
#include "bootstrapper/ProgramIntegrity.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptFile.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TextFile.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace BramoInstaller::Bootstrapper {
namespace {

using namespace TestSupport;

TEST(ProgramIntegrityTest, OnlyTheUnchangedRecordedFileVerifies)
{
    TempSystemRoot machine;
    const QString program = machine.Path(QStringLiteral("program/bootstrapper"));
    const QString other = machine.Path(QStringLiteral("program/other"));
    struct Case
    {
        const char* name;
        std::function<void()> change;
        QString checked;
        bool verifies;
    };
    const std::vector<Case> cases = {
        {"unchanged", [] {}, program, true},
        {"content changed", [&] { WriteFile(program, "#!/bin/sh\nexit 0 # swapped\n"); }, program, false},
        {"removed", [&] { QFile::remove(program); }, program, false},
        {"another file with the same content", [&] { WriteFile(other, "#!/bin/sh\nexit 0\n"); }, other,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(program, "#!/bin/sh\nexit 0\n");
        ASSERT_TRUE(ProgramIntegrity::Record(program));
        c.change();
        EXPECT_EQ(ProgramIntegrity::Verify(c.checked), c.verifies);
    }
}

class RelaunchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(log.IsOpen());
        // A stand-in elevation command that records that it ran and answers 5 without running anything.
        WriteScript(elevation, QStringLiteral("echo ran > '%1.ran'\nexit 5").arg(elevation).toUtf8());
        machine.Environment().Set("BRAMO_ELEVATION_COMMAND", QFile::encodeName(elevation));
    }

    bool ElevationRan() const { return QFile::exists(elevation + QStringLiteral(".ran")); }

    TempSystemRoot machine;
    LogCapture log;
    const QString elevation = machine.Path(QStringLiteral("elevate"));
    const QString self = QCoreApplication::applicationFilePath();
};

TEST_F(RelaunchTest, TheRecordedUnchangedProgramIsRelaunchedAndItsExitCodeReturned)
{
    ASSERT_TRUE(ProgramIntegrity::Record(self));
    EXPECT_EQ(RunRestartUACMode(QCoreApplication::instance(), {}), 5);
    EXPECT_TRUE(ElevationRan());
    EXPECT_TRUE(log.Contains(QStringLiteral("Process with UAC finished with code 5.")));
}

TEST_F(RelaunchTest, AProgramThatFailsItsCheckIsNotRelaunched)
{
    struct Case
    {
        const char* name;
        bool record;
        QList<DataModel::CheckSum> manifestChecksums;
    };
    const std::vector<Case> cases = {
        // Nothing vouches for the file when its checksum was never taken.
        {"not recorded at start", false, {}},
        {"not the manifest's checksum",
         true,
         {MakeCheckSum(Core::ChecksumAlgorithm::sha256, QString(64, QLatin1Char('0')))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.record) {
            ASSERT_TRUE(ProgramIntegrity::Record(self));
        } else {
            ProgramIntegrity::Record(machine.Path(QStringLiteral("missing")));
        }
        EXPECT_EQ(RunRestartUACMode(QCoreApplication::instance(), c.manifestChecksums), 1);
        EXPECT_FALSE(ElevationRan());
        EXPECT_TRUE(log.Contains(QStringLiteral("bootstrapper is missing or corrupted.")));
        EXPECT_FALSE(GuiModeIsAvailable(c.manifestChecksums));
    }
}

TEST_F(RelaunchTest, WithoutAnApplicationTheRelaunchIsAnArgumentError)
{
    EXPECT_ANY_THROW(RunRestartUACMode(nullptr, {}));
}

} // namespace
} // namespace BramoInstaller::Bootstrapper
