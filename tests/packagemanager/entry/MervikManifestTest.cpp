/*
 * Runs Mervik against manifests on a prepared test machine and follows a run from its own signed
 * manifest to the installed package. The first fixture covers loading that manifest, writing the
 * shared manifest and completing a session; the second builds on it to install and remove
 * packages. A package test writes a payload and a manifest, has the manifest signed where the run
 * should get past the signature check, runs an action, then checks exit code, log and registered
 * owners. The order matters: signing comes after the manifest is written, and log and owners are
 * read after the run.
 */
#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"
#include "tests/support/SqliteCli.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

// Mervik and its engine in a folder of their own, beside a package-manager manifest signed by a test root
// that the machine trusts.
class MervikManifestTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a machine
    // that could not be prepared.
    void SetUp() override { ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString(); }

    // Names a product and version but no package manifest. It suits tests about what happens
    // before any package is handled, and none of them expects exit code 0 from it.
    ProcessResult RunInstall()
    {
        return mervik.Run({QStringLiteral("--action"), QStringLiteral("install"),
                           QStringLiteral("--product-id"), QStringLiteral("p"),
                           QStringLiteral("--product-ver"), QStringLiteral("1.0")});
    }

    MervikMachine mervik;
};

TEST_F(MervikManifestTest, ASignedManifestIsReadAndItsVersionBannerLogged)
{
    const ProcessResult result = RunInstall();
    const QString log = mervik.LatestLog();
    // The leading spaces are part of the expected text, since the banner aligns its labels to the
    // right: 8 spaces and 14 characters here, 4 spaces and 18 characters in the SDK line, both 22
    // wide.
    EXPECT_TRUE(log.contains(QStringLiteral("        Mervik version: 3.2.0"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("    Mervik SDK version: 4.4.9.2651")));
    EXPECT_TRUE(log.contains(QStringLiteral("Mervik manifest is loaded. Initializing global variables.")));
    // Package operations are not part of this version yet: the run must not claim success.
    EXPECT_EQ(result.exitCode, 1) << result.standardError.toStdString();
}

TEST_F(MervikManifestTest, AManifestChangedAfterSigningEndsTheRunWithOne)
{
    const QString manifest = mervik.ManagerManifest();
    QFile file(manifest);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The replacement has the same length and leaves the rest of the manifest as it was, so the
    // signature is the only thing that no longer fits.
    const QByteArray changed = file.readAll().replace("3.2.0", "9.9.9");
    file.close();
    WriteFile(manifest, changed);
    const ProcessResult result = RunInstall();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardError.contains("Error: Signature verification failed."))
        << result.standardError.toStdString();
    // The altered version must not show up in the log, which proves that the content is not used
    // before the signature has been checked.
    EXPECT_FALSE(mervik.LatestLog().contains(QStringLiteral("Mervik version: 9.9.9")));
}

TEST_F(MervikManifestTest, AMachineWithoutSharedManifestGetsOneNextToTheCacheDatabase)
{
    // The result is ignored because the banner test expects this same command line to exit with 1.
    // The shared manifest has to be written even by such a run.
    RunInstall();
    // The lines are joined before the search, so the check does not depend on how the JSON is
    // broken into lines.
    const QStringList shared = ReadLines(mervik.Machine().Path(QStringLiteral("var/lib/mervik/shared.json")));
    EXPECT_TRUE(shared.join(QString()).contains(QStringLiteral("\"bramo.installer.shared\"")))
        << shared.join('\n').toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(
        QStringLiteral("Shared manifest not found. New shared manifest will be created.")));
}

TEST_F(MervikManifestTest, ASharedManifestThatCannotBeWrittenIsAnError)
{
    // The database folder lies below a regular file: nothing can be written there, not even by root.
    const QString blocker = mervik.Machine().Path(QStringLiteral("blocker"));
    WriteFile(blocker, "not a folder");
    // The manager manifest is written again with its database folder below the blocker, and this
    // must happen before the run that reads it.
    ASSERT_TRUE(mervik.WriteManagerManifest(blocker + QStringLiteral("/mervik")));
    const ProcessResult result = RunInstall();
    EXPECT_NE(result.exitCode, 0);
    const QString log = mervik.LatestLog();
    // Only the opening quote and the start of the path are compared, which leaves the rest of the
    // file path open.
    EXPECT_TRUE(log.contains(QStringLiteral("ERROR : Failed to write the shared manifest '") + blocker))
        << log.toStdString();
}

TEST_F(MervikManifestTest, ACompleteSessionRunSucceedsAndKeepsItsState)
{
    const ProcessResult result = mervik.Run({QStringLiteral("--action"), QStringLiteral("complete-session"),
                                             QStringLiteral("--session"), QStringLiteral("s1")});
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Calculated RealAction is RealAction::CompleteSession.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Complete session sequence - done.")));
    EXPECT_TRUE(log.contains(QStringLiteral("FINISHED WITH CODE 0 <<<")));
    // Even a session without work must leave both state files behind, as later runs build on them.
    EXPECT_TRUE(QFileInfo::exists(mervik.Machine().Path(QStringLiteral("var/lib/mervik/shared.json"))));
    EXPECT_TRUE(QFileInfo::exists(mervik.Machine().Path(QStringLiteral("var/lib/mervik/cache.db"))));
}

TEST_F(MervikManifestTest, AnOtherwiseSuccessfulRunFailsWhenTheSharedManifestCannotBeWritten)
{
    // A folder in the place of the file: the run's work is done, but its shared state would be lost.
    ASSERT_TRUE(QDir().mkpath(mervik.Machine().Path(QStringLiteral("var/lib/mervik/shared.json/occupied"))));
    // An empty session completes without work.
    const ProcessResult result = mervik.Run({QStringLiteral("--action"), QStringLiteral("complete-session"),
                                             QStringLiteral("--session"), QStringLiteral("s1")});
    // The test above expects 0 for this very command line, so the 1 here comes from the failed
    // write alone. The code has to be settled after the shared manifest is written, or the failure
    // would be lost.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardError.contains("could not be written")) << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("ERROR : Failed to write the shared manifest")));
    EXPECT_TRUE(log.contains(QStringLiteral("FINISHED WITH CODE 1 <<<")));
}

// A unified package with one payload beside its manifest; the manifest names the payload's checksum.
QString WritePackage(const QString& folder, const QByteArray& payload, const QByteArray& checksumOf)
{
    // Payload and checksum source are separate parameters so that a mismatch can be produced: with
    // "damaged" and "payload", the file holds the first while the manifest names the digest of the
    // second. The manifest is left unsigned; a caller that wants it accepted has to sign it
    // afterwards.
    const QString sha256 = Sha256Hex(checksumOf);
    WriteFile(folder + QStringLiteral("/data.zip"), payload);
    const QString manifest = folder + QStringLiteral("/package.json");
    WriteFile(manifest,
              QStringLiteral(R"({"id": "bramo.pkg", "version": "1.0", "type": "zip", "language": "en-us",
        "payloads": {"fileName": "data.zip", "sha256": "%1", "cache": true}})")
                  .arg(sha256)
                  .toUtf8());
    return manifest;
}

// Inherits the prepared machine and its readiness check, and adds short forms for running a
// package action and reading the registered owners.
class MervikPackageTest : public MervikManifestTest
{
protected:
    ProcessResult RunAction(const QString& action, const QString& manifestPath)
    {
        return mervik.RunPackage(action, manifestPath);
    }

    QStringList Owners() { return mervik.Owners(); }
};

TEST_F(MervikPackageTest, AnUnsignedPackageManifestEndsTheInstallWithOne)
{
    // Payload and checksum agree here, so the absent signature is the only reason for the run to
    // fail.
    const QString manifestPath =
        WritePackage(mervik.Machine().Path(QStringLiteral("pkg")), "payload", "payload");
    const ProcessResult result = RunAction(QStringLiteral("install"), manifestPath);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardError.contains("Error: Signature verification failed."))
        << result.standardError.toStdString();
}

// A mistyped path used to read as a damaged signature.
TEST_F(MervikPackageTest, AMissingPackageManifestIsNamedAndEndsTheInstallWithOne)
{
    // Nothing is written at this path, not even its folder.
    const QString manifestPath = mervik.Machine().Path(QStringLiteral("pkg/nowhere/manifest.json"));
    const ProcessResult result = RunAction(QStringLiteral("install"), manifestPath);
    EXPECT_EQ(result.exitCode, 1);
    const QByteArray expected =
        "Error: The component manifest '" + manifestPath.toUtf8() + "' does not exist.";
    EXPECT_TRUE(result.standardError.contains(expected)) << result.standardError.toStdString();
    // Both faults exit with 1, so the text has to show that the absent file was noticed before the
    // signature check.
    EXPECT_FALSE(result.standardError.contains("Signature verification failed."));
    EXPECT_EQ(Owners(), QStringList());
}

TEST_F(MervikPackageTest, ADamagedPayloadEndsTheInstallWithTenAndRegistersNothing)
{
    // The manifest is signed below, after its checksum has been filled in, so the run passes the
    // signature check and stops at the payload. Code 10 tells this apart from the 1 of a signature
    // failure.
    const QString manifestPath =
        WritePackage(mervik.Machine().Path(QStringLiteral("pkg")), "damaged", "payload");
    ASSERT_TRUE(mervik.Sign(manifestPath));
    const ProcessResult result = RunAction(QStringLiteral("install"), manifestPath);
    EXPECT_EQ(result.exitCode, 10) << result.standardError.toStdString();
    EXPECT_TRUE(Owners().isEmpty());
}

TEST_F(MervikPackageTest, InstallRegistersTheOwnerAndRemoveTakesItAway)
{
    // The id is left at the helper's default, which the owner "bramo.pkg|prod" checked below
    // relies on.
    MervikPackage package;
    package.items = {ArchiveItem::File(QStringLiteral("payload.txt"), "payload")};
    const QString manifestPath = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
    ProcessResult result = RunAction(QStringLiteral("install"), manifestPath);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(QStringLiteral("Calculated RealAction is RealAction::Install.")));
    EXPECT_EQ(Owners(), QStringList{QStringLiteral("bramo.pkg|prod")});

    // Installing the same package again is no error: the real action becomes None and the run
    // still exits with 0.
    result = RunAction(QStringLiteral("install"), manifestPath);
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(QStringLiteral("Calculated RealAction is RealAction::None.")));

    // Removal is given the same manifest path, and must leave no owner behind.
    result = RunAction(QStringLiteral("remove"), manifestPath);
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(QStringLiteral("Calculated RealAction is RealAction::Remove.")));
    EXPECT_TRUE(Owners().isEmpty());
}

TEST_F(MervikPackageTest, ARelativeInstallFolderIsACommandLineErrorAndNothingIsWritten)
{
    MervikPackage package;
    package.items = {ArchiveItem::File(QStringLiteral("payload.txt"), "payload")};
    const QString manifestPath = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
    const QString work = mervik.Machine().Path(QStringLiteral("work/here"));
    ASSERT_TRUE(QDir().mkpath(work));
    // Covers a bare relative path, one from the current folder and one that climbs out of it. The
    // last would land beside the working folder, so it needs the separate check after the loop.
    for (const QString& folder :
         {QStringLiteral("opt/pkg"), QStringLiteral("./pkg"), QStringLiteral("../pkg")}) {
        SCOPED_TRACE(folder.toStdString());
        PackageRunOptions options;
        options.installDir = folder;
        options.installDirAsGiven = true;
        // The run starts in this folder, so a relative path that was accepted by mistake would
        // resolve below or next to it, which is where the checks look.
        options.workingFolder = work;
        const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifestPath, options);
        EXPECT_EQ(result.exitCode, 3) << result.standardError.toStdString();
        const QByteArray expected = "Command line arguments validation error: The installation directory '" +
                                    folder.toUtf8() + "' is not an absolute path";
        EXPECT_TRUE(result.standardError.contains(expected)) << result.standardError.toStdString();
        EXPECT_TRUE(mervik.LatestLog().contains(QStringLiteral("FINISHED WITH CODE 3 <<<")));
        EXPECT_FALSE(QFileInfo::exists(QDir(work).filePath(folder + QStringLiteral("/payload.txt"))));
        // Without a database file, the refusal is known to have come before any state was opened.
        // The machine is shared by the three rounds, so one early write would show in the later
        // ones too.
        EXPECT_FALSE(QFileInfo::exists(mervik.DatabasePath()));
    }
    // The folder was created empty and must still be so after all three runs.
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_FALSE(QFileInfo::exists(QDir(work).filePath(QStringLiteral("../pkg"))));
}

TEST_F(MervikPackageTest, AMissingRequiredDependencyEndsTheInstallWithSeven)
{
    // The manifest is written by hand because it needs a dependency, and its payload entry carries
    // no checksum. The range [2.0,3.0) includes 2.0 and excludes 3.0, but nothing is installed
    // here, so no version can satisfy it.
    const QString manifestPath = mervik.Machine().Path(QStringLiteral("pkg/package.json"));
    WriteFile(mervik.Machine().Path(QStringLiteral("pkg/data.zip")), "payload");
    WriteFile(manifestPath, R"json({"id": "bramo.pkg", "version": "1.0", "type": "zip", "language": "en-us",
        "payloads": {"fileName": "data.zip"},
        "dependencies": [{"id": "bramo.runtime", "version": "[2.0,3.0)", "type": "required"}]})json");
    ASSERT_TRUE(mervik.Sign(manifestPath));
    const ProcessResult result = RunAction(QStringLiteral("install"), manifestPath);
    EXPECT_EQ(result.exitCode, 7) << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(
        log.contains(QStringLiteral("<DependencyValidationStep> Status                  :Not Found")));
    // Payload validation is step 0 and had already run when the dependency check failed, so it has
    // to be rolled back.
    EXPECT_TRUE(log.contains(QStringLiteral("Rolling back step 0: ValidatePayload.")));
    EXPECT_TRUE(Owners().isEmpty());
}

TEST_F(MervikPackageTest, ARequiredDependencyIsFoundOnlyByItsOwnIdAndARecordedVersionInItsRange)
{
    // Installed: the runtime at 2.5 and an unrelated package at 3.5.
    for (const auto& [id, version] : {std::pair{"bramo.runtime", "2.5"}, std::pair{"bramo.other", "3.5"}}) {
        // The id also names the package folder and the packed file, for example
        // "bramo.runtime.txt", so the two installed packages do not overwrite each other.
        MervikPackage installed;
        installed.id = QString::fromLatin1(id);
        installed.version = QString::fromLatin1(version);
        installed.items = {ArchiveItem::File(installed.id + QStringLiteral(".txt"), "installed")};
        const QString manifest = WriteMervikPackage(mervik, installed.id, installed);
        // Fatal, because the ranges below mean nothing unless both packages are really installed.
        ASSERT_EQ(RunAction(QStringLiteral("install"), manifest).exitCode, 0) << id;
    }
    // A version range with the exit code and the logged status it must lead to.
    struct Case
    {
        const char* range;
        int exitCode;
        const char* status;
    };
    // [3.0,4.0) holds the other package's version, never the runtime's.
    for (const Case& wanted : {Case{"[3.0,4.0)", 7, "Not Found"}, Case{"[2.0,3.0)", 0, "Found"}}) {
        // For [3.0,4.0) the runtime's 2.5 lies outside and the 3.5 inside belongs to another id,
        // so the install ends with 7. For [2.0,3.0) the 2.5 fits and it ends with 0. The refused
        // range goes first, since a package that is already installed gives RealAction::None on a
        // further install.
        MervikPackage package;
        package.members =
            QStringLiteral(
                R"("dependencies": [{"id": "bramo.runtime", "version": "%1", "type": "required"}])")
                .arg(QString::fromLatin1(wanted.range));
        const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
        const ProcessResult result = RunAction(QStringLiteral("install"), manifest);
        EXPECT_EQ(result.exitCode, wanted.exitCode) << wanted.range << result.standardError.toStdString();
        const QString log = mervik.LatestLog();
        // Expected in both rounds: the search by id finds the runtime once, whether or not its
        // version fits. A search that ignored the id would also count the other package.
        EXPECT_TRUE(log.contains(QStringLiteral("<DependencyValidationStep> Found 1 products")))
            << wanted.range;
        // The status follows the colon directly, so looking for ":Found" cannot match a line that
        // says ":Not Found".
        EXPECT_TRUE(log.contains(QStringLiteral("<DependencyValidationStep> Status                  :") +
                                 QString::fromLatin1(wanted.status)))
            << wanted.range;
    }
}

} // namespace
} // namespace BramoInstaller::TestSupport
