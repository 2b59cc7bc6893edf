/*
 * Checks the installation and download directory readers, the per-role paths they share, and the
 * list of additional directory sizes. Here ReadJsonText returns the record directly and lets
 * exceptions through, so failures are examined with MessageOf. The expected results of GetPath
 * assume that the tests run on Linux. The manifest's Linux values are used first and the Windows
 * values stand in when there are none. Path restrictions follow their own choice and can also be
 * set after reading.
 */
#include "core/exception/Exceptions.h"
#include "core/manifest/reader/DownloadDirectoryReader.h"
#include "core/manifest/reader/InstallationDirectoryReader.h"
#include "core/manifest/reader/InstallationSizeReader.h"
#include "core/manifest/reader/RoleDependentDataReader.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using TestSupport::MessageOf;
using TestSupport::ReadJsonText;

namespace {

InstallationDirectory ReadInstallDir(const QString& json)
{
    return ReadJsonText(json, &DeserializeInstallationDirectory);
}

DownloadDirectory ReadDownloadDir(const QString& json)
{
    return ReadJsonText(json, &DeserializeDownloadDirectory);
}

// Both checks are non-fatal, so a wrong machine path does not hide a wrong user path.
void ExpectRoles(const RoleDependentData<QString>& data, const QString& perMachine, const QString& perUser)
{
    EXPECT_EQ(data.GetPerMachine(), perMachine);
    EXPECT_EQ(data.GetPerUser(), perUser);
}

// Shared by the installation and download tests, so both readers see the same keys. The unknown
// key at the end must be ignored, and the id shows that braces, underscores, hyphens and dots are
// allowed.
const QString everyPlatform = QStringLiteral(R"({
    "id": "{Main_Dir}-1.x",
    "linux": {"perMachine": "[ProgramFiles]/bramo", "perUser": "[UserHome]/.bramo", "notAllowedSymbols": "#"},
    "windows": {"perMachine": "[ProgramFiles]\\Bramo", "perUser": "[LocalAppData]\\Bramo",
                "notAllowedSymbols": "<>|"},
    "mac": {"perMachine": "/Applications/Bramo", "perUser": "~/Applications/Bramo", "notAllowedSymbols": ":"},
    "fixed": true,
    "unknownKey": 1
})");

} // namespace

TEST(InstallationDirectoryReader, ReadsEveryPlatformAndAnswersTheRunningSystem)
{
    const InstallationDirectory directory = ReadInstallDir(everyPlatform);
    EXPECT_EQ(directory.GetId(), "{Main_Dir}-1.x");
    ExpectRoles(directory.GetLinuxPath(), "[ProgramFiles]/bramo", "[UserHome]/.bramo");
    // Backslashes are doubled in the raw JSON because JSON escapes them, and here because C++
    // does. Both stand for a single backslash.
    ExpectRoles(directory.GetWindowsPath(), "[ProgramFiles]\\Bramo", "[LocalAppData]\\Bramo");
    ExpectRoles(directory.GetMacPath(), "/Applications/Bramo", "~/Applications/Bramo");
    EXPECT_TRUE(directory.GetFixed());
    // On Linux the general path equals the Linux path although the other platforms are filled in
    // as well.
    ExpectRoles(directory.GetPath(), "[ProgramFiles]/bramo", "[UserHome]/.bramo");
    EXPECT_EQ(directory.GetPathRestrictions(), "#");
}

TEST(InstallationDirectoryReader, WindowsMembersAnswerWhenTheManifestGivesNothingForThisSystem)
{
    // No Linux key at all, so both the path and the restrictions come from the Windows entry.
    const InstallationDirectory windowsOnly = ReadInstallDir(
        R"({"windows": {"perMachine": "C:\\Bramo", "perUser": "U:\\Bramo", "notAllowedSymbols": "<>"}})");
    ExpectRoles(windowsOnly.GetPath(), "C:\\Bramo", "U:\\Bramo");
    ExpectRoles(windowsOnly.GetPath(), windowsOnly.GetWindowsPath().GetPerMachine(),
                windowsOnly.GetWindowsPath().GetPerUser());
    EXPECT_EQ(windowsOnly.GetPathRestrictions(), "<>");

    // One role given for Linux is enough to take the Linux path; the other role stays empty, with no
    // fallback to the other role or to Windows. Restrictions are chosen on their own.
    const InstallationDirectory linuxUser = ReadInstallDir(
        R"({"linux": {"perUser": "/home/u/bramo"},
            "windows": {"perMachine": "C:\\Bramo", "perUser": "U:\\Bramo", "notAllowedSymbols": "<>"}})");
    // The empty machine role is expected even though Windows has a value for it: the choice of
    // platform is made once for the pair, not per role.
    ExpectRoles(linuxUser.GetPath(), "", "/home/u/bramo");
    EXPECT_EQ(linuxUser.GetPathRestrictions(), "<>");

    // Restrictions given for other systems only are stored but never answered.
    const InstallationDirectory macOnly =
        ReadInstallDir(R"({"mac": {"perMachine": "/Applications", "notAllowedSymbols": ":"}})");
    ExpectRoles(macOnly.GetPath(), "", "");
    EXPECT_EQ(macOnly.GetPathRestrictions(), "");
}

TEST(InstallationDirectoryReader, RestrictionsSetAreTheRestrictionsReadOnThisSystem)
{
    // Windows restrictions only: reading falls back to them until a value is set.
    InstallationDirectory windowsOnly = ReadInstallDir(R"({"windows": {"notAllowedSymbols": "<>"}})");
    windowsOnly.SetPathRestrictions("<>#");
    EXPECT_EQ(windowsOnly.GetPathRestrictions(), "<>#");
    windowsOnly.SetPathRestrictions("");
    // Setting an empty text is still setting a value. The answer must not go back to the Windows
    // "<>", so "never set" and "set to empty" have to be kept apart.
    EXPECT_EQ(windowsOnly.GetPathRestrictions(), "");

    InstallationDirectory directory = ReadInstallDir(everyPlatform);
    // A value that was read for Linux is replaced too: "#" from the manifest gives way to "#&".
    directory.SetPathRestrictions("#&");
    EXPECT_EQ(directory.GetPathRestrictions(), "#&");
}

TEST(InstallationDirectoryReader, AnEmptyObjectKeepsTheDefaults)
{
    const InstallationDirectory directory = ReadInstallDir("{}");
    EXPECT_TRUE(directory.GetId().isEmpty());
    // The platform paths and the general path are all blank, with no built-in directory filled in.
    for (const RoleDependentData<QString>& path : {directory.GetLinuxPath(), directory.GetMacPath(),
                                                   directory.GetWindowsPath(), directory.GetPath()}) {
        ExpectRoles(path, "", "");
    }
    EXPECT_TRUE(directory.GetPathRestrictions().isEmpty());
    EXPECT_FALSE(directory.GetFixed());
}

TEST(InstallationDirectoryReader, RejectsMalformedValues)
{
    struct Case
    {
        const char* json;
        bool logicError;
        const char* message;
    };
    // An id may be absent, as the empty object shows, but one that is present must fit the format.
    // An empty string is therefore refused, and its message ends right after the colon.
    const Case cases[] = {
        {R"({"id": "my dir"})", true, "Incorrect id format: my dir"},
        {R"({"id": ""})", true, "Incorrect id format: "},
        {R"({"id": "a,b"})", true, "Incorrect id format: a,b"},
        {R"({"id": 5})", true, "JSON value 'id' is not string"},
        {R"({"linux": "/opt/bramo"})", true, "JSON value 'linux' is not object"},
        {R"({"windows": {"perMachine": 1}})", true, "JSON value 'perMachine' is not string"},
        {R"({"fixed": "yes"})", true, "JSON value 'fixed' is not bool"},
        {R"({"mac": {"notAllowedSymbols": 7}})", true, "JSON value 'notAllowedSymbols' is not string"},
    };
    for (const Case& c : cases) {
        // The lambda may capture the row by reference because it is used within this statement. A
        // read that throws nothing cannot yield the expected message.
        const QString message =
            MessageOf<Core::LogicErrorException>([&] { ReadInstallDir(QString::fromUtf8(c.json)); });
        EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.json;
    }
}

TEST(DownloadDirectoryReader, ReadsPathsAndIgnoresRestrictions)
{
    // The same text as for installation directories: restrictions, "fixed" and the unknown key do
    // not disturb the read.
    const DownloadDirectory directory = ReadDownloadDir(everyPlatform);
    ExpectRoles(directory.GetLinuxPath(), "[ProgramFiles]/bramo", "[UserHome]/.bramo");
    ExpectRoles(directory.GetWindowsPath(), "[ProgramFiles]\\Bramo", "[LocalAppData]\\Bramo");
    ExpectRoles(directory.GetMacPath(), "/Applications/Bramo", "~/Applications/Bramo");
    ExpectRoles(directory.GetPath(), "[ProgramFiles]/bramo", "[UserHome]/.bramo");

    const DownloadDirectory windowsOnly = ReadDownloadDir(
        R"({"windows": {"perMachine": "C:\\Dl", "perUser": "U:\\Dl", "notAllowedSymbols": "<"}})");
    ExpectRoles(windowsOnly.GetPath(), "C:\\Dl", "U:\\Dl");
    // The Windows values answer through GetPath only. The Linux path itself stays empty, so the
    // fallback is made when asking and is not stored.
    ExpectRoles(windowsOnly.GetLinuxPath(), "", "");
}

TEST(RoleDependentDataReader, OneRoleLeavesTheOtherEmpty)
{
    ExpectRoles(ReadJsonText(R"({"perMachine": "/opt/x"})", &DeserializeRoleDependentData), "/opt/x", "");
    // A role given as an empty string ends up the same as one left out.
    ExpectRoles(ReadJsonText(R"({"perUser": ""})", &DeserializeRoleDependentData), "", "");
}

TEST(InstallationSizeReader, AdditionalDirectoriesKeepMemberOrderAndRepeats)
{
    // "installDir" sits beside the additional directories and must not appear in the list. The
    // first size is above 2147483647, so it needs a 64-bit integer all the way through.
    const QList<InstallationSize> sizes = ReadJsonText(
        R"({"installDir": 10, "additionalDirs": {"[Cache]": 3000000000, "[Temp]": -5, "[Cache]": 7}})",
        &DeserializeAdditionalDirectorySizes);
    // The repeated "[Cache]" is kept as its own entry, so a lookup table keyed by location could
    // not replace this list. Fatal because the lines below index it.
    ASSERT_EQ(sizes.size(), 3);
    EXPECT_EQ(sizes[0].GetLocation(), "[Cache]");
    EXPECT_EQ(sizes[0].GetSize(), 3000000000LL);
    EXPECT_EQ(sizes[1].GetLocation(), "[Temp]");
    // Negative sizes are passed on as they are; the reader does no range check.
    EXPECT_EQ(sizes[1].GetSize(), -5);
    EXPECT_EQ(sizes[2].GetLocation(), "[Cache]");
    EXPECT_EQ(sizes[2].GetSize(), 7);

    EXPECT_TRUE(ReadJsonText(R"({"installDir": 10})", &DeserializeAdditionalDirectorySizes).isEmpty());
    // The quoted name in the message is empty, so it does not say which directory had the bad
    // value.
    EXPECT_EQ(MessageOf<Core::LogicErrorException>([] {
                  ReadJsonText(R"({"additionalDirs": {"[Temp]": "5"}})",
                               &DeserializeAdditionalDirectorySizes);
              }),
              "JSON value '' is not int64");

    const InstallationSize empty;
    EXPECT_TRUE(empty.GetLocation().isEmpty());
    EXPECT_EQ(empty.GetSize(), 0);
}
