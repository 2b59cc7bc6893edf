// A correctly signed product whose default installation folder climbs out of the system root, or a command
// line that names a folder outside it: the shipped installer refuses the folder before anything is written,
// and nothing of the product appears inside the root or outside it.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/SqliteCli.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

enum class Outside
{
    ClimbingOut, // "<root>/../<name>"
    Absolute,    // a folder beside the root
};

// One row of the test table: name becomes the test's suffix, while fromManifest and where together
// select the spelling that Written builds and the message the test expects.
struct FolderCase
{
    const char* name;
    bool fromManifest; // else from --install-dir
    Outside where;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FolderCase; without it a failing case would be printed as raw bytes.
void PrintTo(const FolderCase& folderCase, std::ostream* out)
{
    *out << folderCase.name;
}

class InstallFolderBoundsTest : public ::testing::TestWithParam<FolderCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(outside.isValid());
        // A fatal failure inside a helper only returns from that helper, so the wrapper is what
        // stops SetUp here and keeps the test body from running on a half-prepared machine.
        ASSERT_NO_FATAL_FAILURE(machine.InstallSample());
    }
    // The folder outside the root, as the manifest or the command line writes it, and where it leads.
    QString Written(Outside where) const
    {
        // The name is taken from the root's own folder, so the sibling belongs to this machine and
        // a leftover from another root cannot upset the existence check.
        const QString escaped = QFileInfo(machine.Path(QString())).fileName() + QStringLiteral("-escaped");
        if (where == Outside::ClimbingOut) {
            // The manifest spelling starts with a placeholder instead of a real path, so it cannot
            // be looked up on disk; checks must go through Target.
            return GetParam().fromManifest ? QStringLiteral("[SystemDrive]/../") + escaped
                                           : machine.Path(QStringLiteral("../")) + escaped;
        }
        // Only the parent exists beforehand. The test never creates "product" itself, so finding
        // it later means the installer did.
        return outside.filePath(QStringLiteral("product"));
    }
    QString Target(Outside where) const
    {
        if (where == Outside::ClimbingOut) {
            // Resolves the climb to a plain path: with a root of /tmp/m, "/tmp/m/../m-escaped"
            // becomes "/tmp/m-escaped". The suffix must match the one in Written, or the test
            // would look in the wrong place.
            return QDir::cleanPath(machine.Path(QStringLiteral("..")) + QLatin1Char('/') +
                                   QFileInfo(machine.Path(QString())).fileName() +
                                   QStringLiteral("-escaped"));
        }
        return outside.filePath(QStringLiteral("product"));
    }

    SampleJobMachine machine;
    QTemporaryDir outside{QStringLiteral("/tmp/bramo-outside-root-XXXXXX")};
};

TEST_P(InstallFolderBoundsTest, TheFolderIsRefusedBeforeAnythingIsWritten)
{
    const FolderCase& folderCase = GetParam();
    const QString written = Written(folderCase.where);
    // The outside folder travels by one route per case, manifest or option, so a refusal can be
    // tied to that route.
    const QString package = machine.MakeOtherProduct(QStringLiteral("hostile"), QString(),
                                                     folderCase.fromManifest ? written : QString());
    ASSERT_FALSE(package.isEmpty());
    QStringList arguments = SampleJobMachine::OtherInstallArguments(package);
    if (!folderCase.fromManifest) {
        arguments << QStringLiteral("--install-dir") << written;
    }

    const ProcessResult result = machine.Installer(arguments);

    const std::string output = (result.standardOutput + result.standardError).toStdString();
    EXPECT_EQ(result.exitCode, 1) << output;
    EXPECT_FALSE(QFileInfo::exists(Target(folderCase.where))) << output;
    // Also rules out an installer that rejects the outside folder but falls back to one inside the
    // root.
    EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-other")))) << output;
    EXPECT_EQ(RunSqlite(machine.Path(QStringLiteral("var/lib/mervik/cache.db")),
                        QStringLiteral("SELECT id FROM component WHERE id LIKE 'bramo.other%';")),
              QStringList());
    // The two routes are refused with different messages in different places: the log for a
    // manifest folder, standard output for the option.
    if (folderCase.fromManifest) {
        EXPECT_TRUE(machine.LatestLog().contains(
            QStringLiteral("Incorrect value of default installation directory for node 'bramo.other")))
            << output;
    } else {
        // Expects the resolved folder, without "..", not the text passed on the command line. The
        // two-argument arg() fills both markers in one pass, so a percent sign in a path is not
        // substituted again.
        EXPECT_TRUE(result.standardOutput.contains(
            QStringLiteral("Nothing can be installed into %1: it lies outside the system root %2.\n")
                .arg(Target(folderCase.where), QDir::cleanPath(machine.Path(QString())))
                .toUtf8()))
            << output;
    }
}

// Covers both routes with both kinds of folder. The names become test names, so they must be
// unique and contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Folders, InstallFolderBoundsTest,
    ::testing::Values(FolderCase{"ManifestClimbsOut", true, Outside::ClimbingOut},
                      FolderCase{"CommandLineClimbsOut", false, Outside::ClimbingOut},
                      FolderCase{"ManifestNamesAnAbsoluteFolderOutside", true, Outside::Absolute},
                      FolderCase{"CommandLineNamesAnAbsoluteFolderOutside", false, Outside::Absolute}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace BramoInstaller::TestSupport
