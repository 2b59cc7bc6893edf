/*
 * Builds the sample repository with its script, installs its two packages into one folder, starts
 * the installed program, then removes both and looks for leftovers. All of it happens on one
 * machine and each step needs the one before, so a failed exit code ends the test at once.
 */
#include "tests/support/MervikMachine.h"
#include "tests/support/SqliteCli.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

// The sample repository as the main job makes it, installed and removed by the built Mervik on a machine
// that trusts the repository's demo root.
TEST(SampleRepositoryTest, TheSampleProductInstallsRunsAndGoesAway)
{
    MervikMachine mervik;
    ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
    // The macro is a string literal joined to the rest at compile time, so the script is found
    // from the source folder, whatever the working directory is.
    const QString script = QStringLiteral(BRAMO_TEST_SOURCE_DIR "/../scripts/make-sample-repo.sh");
    const QString repository = mervik.Machine().Path(QStringLiteral("repo"));
    // The machine's root goes along because the script also puts the demo root certificate into
    // the machine's trust folder. It must therefore run before the first installation.
    ProcessResult result = RunProcess(QStringLiteral("bash"), {script, repository, mervik.Machine().Root()});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(QFileInfo::exists(mervik.Machine().TrustDirectory() + QStringLiteral("/demo-root.pem")));
    EXPECT_TRUE(QFileInfo::exists(repository + QStringLiteral("/ca/signer.key")));

    // Shared by all four runs; the loops change only the package id, so both packages belong to
    // one product and one folder.
    PackageRunOptions options;
    options.productId = QStringLiteral("bramo.sample");
    options.installDir = QStringLiteral("opt/hello");
    options.installDirId = QStringLiteral("hello");
    const QStringList packages{QStringLiteral("bramo.sample.hello"),
                               QStringLiteral("bramo.sample.hello.docs")};
    for (const QString& package : packages) {
        options.packageId = package;
        result = mervik.RunPackage(QStringLiteral("install"),
                                   repository + QStringLiteral("/packages/%1/manifest.json").arg(package),
                                   options);
        ASSERT_EQ(result.exitCode, 0) << package.toStdString() << result.standardError.toStdString();
    }
    const QString installDir = mervik.Machine().Path(QStringLiteral("opt/hello"));
    result = RunProcess(installDir + QStringLiteral("/bin/hello"), {QStringLiteral("Mervik")});
    EXPECT_EQ(result.standardOutput, "Hello from the Bramo sample, Mervik!\n");
    EXPECT_TRUE(QFileInfo::exists(installDir + QStringLiteral("/share/doc/hello/README")));
    // Ordered by id so that the rows compare in a fixed order. The two packages cover both archive
    // types, zip and tgz.
    EXPECT_EQ(RunSqlite(mervik.DatabasePath(),
                        QStringLiteral("SELECT c.id, c.type FROM component_owner o JOIN component c ON "
                                       "c.record_id = o.component ORDER BY c.id;")),
              (QStringList{"bramo.sample.hello|zip", "bramo.sample.hello.docs|tgz"}));

    for (const QString& package : packages) {
        options.packageId = package;
        result = mervik.RunPackage(QStringLiteral("remove"),
                                   repository + QStringLiteral("/packages/%1/manifest.json").arg(package),
                                   options);
        ASSERT_EQ(result.exitCode, 0) << package.toStdString() << result.standardError.toStdString();
    }
    // Checked only after both removals, since the packages share the folder.
    EXPECT_FALSE(QFileInfo::exists(installDir));
    EXPECT_TRUE(mervik.Owners().isEmpty());
}

} // namespace
} // namespace BramoInstaller::TestSupport
