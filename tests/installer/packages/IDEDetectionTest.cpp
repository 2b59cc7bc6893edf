/*
 * Builds fake Eclipse installations and Xcode bundles in a scratch folder and checks which paths
 * the detection accepts and which bracketed error text each refusal gives. The Eclipse test needs
 * the file system alone. The Xcode tests follow a longer path: first the bundle's files are
 * checked, then a shell service is asked for the version, and last that version is held against
 * the supported ranges. A fake shell supplies the answer in the last test, so the range check can
 * be reached without an installed Xcode.
 */
#include "installer/packages/IDEDetection.h"
#include "core/utils/IShellUtils.h"
#include "tests/support/ScratchFolderTest.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace BramoInstaller;

namespace {

class IDEDetectionTest : public TestSupport::ScratchFolderTest
{
protected:
    // Returns the full path of the file it has just written, so a case table can create its files
    // while it is being initialised.
    QString File(const QString& relative, bool executable)
    {
        TestSupport::WriteFile(Path(relative), "#!/bin/sh\n");
        // The permissions are replaced as a whole, not added to, so the owner's execute bit is the
        // one difference between the two kinds of file.
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable) {
            permissions |= QFile::ExeOwner;
        }
        QFile::setPermissions(Path(relative), permissions);
        return Path(relative);
    }
    QString Folder(const QString& relative)
    {
        QDir().mkpath(Path(relative));
        return Path(relative);
    }
};

// Answers a version, as macOS's defaults command would.
class VersionShell : public Core::Utils::IShellUtils
{
public:
    // Inside the initialiser's parentheses the name means the parameter, so the argument is moved
    // into the member of the same name.
    explicit VersionShell(std::string version) : version(std::move(version)) {}
    int ShellCommand(const std::string&) override { return 0; }
    int ShellCommandStatusOutput(const std::string& command, std::string& output) override
    {
        // Every command is kept, so a test can check both how often the shell was asked and with
        // what text.
        commands.push_back(command);
        output = version;
        return 0;
    }
    std::string version;
    std::vector<std::string> commands;
};

TEST_F(IDEDetectionTest, AnEclipseIsItsLauncherOrTheFolderThatHoldsItWithItsConfiguration)
{
    const QString installation = Folder("eclipse-2024");
    File("eclipse-2024/eclipse", true);
    Folder("eclipse-2024/configuration");
    // The File and Folder calls in the table create their entries as the array is initialised, so
    // everything is in place before the loop starts. The paths given through Path alone were
    // either made above or, like missing/eclipse, are meant not to exist.
    const struct
    {
        QString path;
        bool valid;
        QString error;
    } cases[] = {
        {Path("eclipse-2024/eclipse"), true, ""},
        {installation, true, ""},
        {File("tools/ECLIPSE-IDE", true), true, ""},
        {File("tools/idea", true), false, "[EclipseErrorPathNotEclipseFile|Path[%1]]"},
        {File("tools/eclipse.ini", false), false, "[EclipseErrorPathNotExecutable|Path[%1]]"},
        {Folder("empty/eclipse"), false, "[EclipseErrorPathNotEclipseFile|Path[%1]]"},
        {Path("missing/eclipse"), false, "[EclipseErrorPathNotFound|Path[%1]]"},
    };
    for (const auto& c : cases) {
        // The old text proves that an accepted path clears the error and does not just leave it
        // alone.
        QString error = "stale";
        EXPECT_EQ(InstallClient::ValidateEclipsePath(c.path, error), c.valid) << c.path.toStdString();
        // The empty expectation is kept apart because QString::arg warns when the text has no
        // place marker to fill.
        EXPECT_EQ(error, c.error.isEmpty() ? QString() : c.error.arg(c.path)) << c.path.toStdString();
    }
    // Without its configuration the folder is no installation.
    QDir(Path("eclipse-2024/configuration")).removeRecursively();
    QString error;
    EXPECT_FALSE(InstallClient::ValidateEclipsePath(installation, error));
    EXPECT_EQ(error, QStringLiteral("[EclipseErrorPathNotEclipseFile|Path[%1]]").arg(installation));
}

TEST_F(IDEDetectionTest, NoXcodeIsEverFoundHereButTheBundleIsCheckedFirst)
{
    // The range is half open: 15.0 lies in it, 16.0 does not.
    const QList<Core::VersionRange> ranges{Core::VersionRange("[15.0,16.0)")};
    // "/Contents" has nine characters, so chopped(9) turns the folder just created back into the
    // path of its bundle, NoPlist.app.
    const struct
    {
        QString application;
        QString error;
    } cases[] = {
        {Folder("NoContents.app"), "[XcodeErrorNoApplicationContents|Path[%1]]"},
        {Folder("NoPlist.app/Contents").chopped(9), "[XcodeErrorNoApplicationPlist|Path[%1]]"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(InstallClient::ValidateXcodeApplication(c.application, error));
        EXPECT_EQ(error, c.error.arg(c.application));
        EXPECT_TRUE(InstallClient::GetSupportedXcodeVersion(c.application, ranges, error).isEmpty());
        EXPECT_EQ(error, c.error.arg(c.application));
    }

    // A complete bundle passes the file checks, but the shell service runs nothing, so no version is read.
    const QString xcode = Folder("Xcode.app");
    File("Xcode.app/Contents/version.plist", false);
    QString error = "stale";
    EXPECT_TRUE(InstallClient::ValidateXcodeApplication(xcode, error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(InstallClient::GetXcodeShortVersion(xcode + "/Contents/version.plist").isEmpty());
    EXPECT_TRUE(InstallClient::GetSupportedXcodeVersion(xcode, ranges, error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("[XcodeErrorNotReadVersion|Path[%1/Contents/version.plist]]").arg(xcode));
}

TEST_F(IDEDetectionTest, AVersionReadFromTheBundleMustLieInARange)
{
    const QString xcode = Folder("Xcode.app");
    File("Xcode.app/Contents/version.plist", false);
    // The second range holds one single version, so 17.0 passes although it lies outside the
    // first.
    const QList<Core::VersionRange> ranges{Core::VersionRange("[15.0,16.0)"), Core::VersionRange("[17.0]")};
    // The answers with a line break show that it is cut off before the version is used: "15.2\n"
    // gives 15.2. 16.1 is a readable version in neither range, which gives another error than text
    // that is no version at all.
    const struct
    {
        std::string answer;
        QString version;
        QString error;
    } cases[] = {
        {"15.2\n", "15.2", ""},
        {"17.0", "17.0", ""},
        {"16.1\n", "", "[XcodeErrorNotSupportedVersion|Version[16.1]]"},
        {"not a version", "",
         QStringLiteral("[XcodeErrorNotReadVersion|Path[%1/Contents/version.plist]]").arg(xcode)},
    };
    for (const auto& c : cases) {
        // A new shell for each case keeps the count of commands below at one.
        VersionShell shell(c.answer);
        QString error = "stale";
        EXPECT_EQ(InstallClient::GetSupportedXcodeVersion(xcode, ranges, error, &shell), c.version)
            << c.answer;
        EXPECT_EQ(error, c.error) << c.answer;
        // This has to stop the test on failure, since the next check reads the first element.
        ASSERT_EQ(shell.commands.size(), 1u);
        EXPECT_EQ(
            shell.commands[0],
            ("defaults read " + xcode + "/Contents/version.plist CFBundleShortVersionString").toStdString());
    }
}

} // namespace
