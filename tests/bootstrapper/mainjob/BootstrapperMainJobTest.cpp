// The main job as a user runs it: scripts/run-main-job.sh over the built programs starts the sample's
// bootstrapper silently, which installs the installer and Mervik into the demo system root and starts the
// installer's silent install of the sample product; "remove" takes the product, and with it the installer
// and Mervik, away again. Once from the bootstrapper's "packages" folder, once from nginx over HTTPS.

#include "tests/support/FolderTree.h"
#include "tests/support/MainJobFixture.h"
#include "tests/support/NewestLog.h"
#include "tests/support/SelfRemovalChild.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::TestSupport {
namespace {

class BootstrapperMainJobTest : public MainJobFixture
{
protected:
    QString BootstrapperLog() const
    {
        return NewestLogText(work.filePath(QStringLiteral("tmp")), QStringLiteral("bootstrapper."));
    }

    // Installs, checks the tools and the product, removes, checks that nothing is left.
    void InstallAndRemove(const QStringList& options)
    {
        ASSERT_TRUE(RunJobSucceeds(QStringLiteral("install"), options));
        for (const QString& text : {QStringLiteral("== bootstrapper --silent --eula accept"),
                                    QStringLiteral("The installer will start now."),
                                    QStringLiteral("The installation completed successfully."),
                                    QStringLiteral("Hello from the Bramo sample, installer!")}) {
            EXPECT_TRUE(lastOutput.contains(text)) << text.toStdString() << "\n" << lastOutput.toStdString();
        }
        // Both tools as the bootstrapper laid them out, each with its signed manifest and file list.
        EXPECT_EQ(FilesBelow(QStringLiteral("opt/bramo-installer")),
                  (QStringList{"filelist.json", "filelist.json.sig", "inst.en_US.qm", "installer",
                               "installer.json", "installer.json.sig", "libTavrin.so"}));
        EXPECT_EQ(FilesBelow(QStringLiteral("opt/mervik")),
                  (QStringList{"Mervik", "filelist.json", "filelist.json.sig", "libPelko.so",
                               "libPelkoConditions.so", "libPelkoMsi.so", "packagemanager.json",
                               "packagemanager.json.sig", "pm.en_US.qm"}));
        const QString log = BootstrapperLog();
        for (const QString& line :
             {QStringLiteral("<Bootstrapper> Step 'Install:Install Client' started"),
              QStringLiteral("<Bootstrapper> Step 'PostInstallValidationStep:Mervik' started"),
              QStringLiteral("<Bootstrapper> INSTALLING IS FINISHED")}) {
            EXPECT_TRUE(log.contains(line)) << line.toStdString();
        }
        EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("opt/bramo-sample/bin/hello"))));
        EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("var/cache/bramo/installer/bramo.installer/"
                                                          "bramo.sample.package,v=1.0,l=en-us/state.json"))));

        ASSERT_TRUE(RunJobSucceeds(QStringLiteral("remove")));
        EXPECT_TRUE(lastOutput.contains(QStringLiteral("The product was removed successfully.")));
        ASSERT_TRUE(WaitForSelfRemovalChildren(work.path()));
        for (const char* gone :
             {"opt/bramo-sample", "opt/bramo-installer", "opt/mervik", "var/cache/bramo/installer",
              "var/lib/mervik/cache.db", "var/lib/mervik/packages"}) {
            EXPECT_FALSE(QFileInfo::exists(Path(QString::fromLatin1(gone)))) << gone;
        }
        ExpectNothingLeftButLogs();
    }

    // What the runs made for the product and the tools went with the last remove: below the system root
    // only the demo root that the job trusts stays, among the user's folders only the consent choice, and
    // nothing was ever made in the home beside its base folders.
    void ExpectNothingLeftButLogs() const
    {
        EXPECT_EQ(TestSupport::FilesBelow(work.filePath(QStringLiteral("root"))),
                  QStringList{"etc/bramo/trust/demo-root.pem"});
        for (const char* gone : {"var/cache/bramo", "var/lib/bramo", "var/lib/mervik", "opt/bramo-sample",
                                 "usr/share/applications/Bramo Sample"}) {
            EXPECT_FALSE(QFileInfo::exists(Path(QString::fromLatin1(gone)))) << gone;
        }
        EXPECT_EQ(TestSupport::FilesBelow(work.filePath(QStringLiteral("home"))),
                  QStringList{"data/bramo/ulvenor"});
        EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("home/config/bramo"))));
        EXPECT_EQ(QDir(UserHome()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{});
    }
};

TEST_F(BootstrapperMainJobTest, FromItsPackagesFolderTheBootstrapperInstallsTheToolsAndTheSample)
{
    InstallAndRemove({});
    // Everything came with the bootstrapper.
    const QString log = BootstrapperLog();
    EXPECT_TRUE(
        log.contains(QStringLiteral("is not required, but the package 'installer.tar.gz' must be checked")));
    EXPECT_TRUE(log.contains(QStringLiteral("/packages/packagemanifest.json' exist, exiting the step")));
}

TEST_F(BootstrapperMainJobTest, OverHttpsTheBootstrapperDownloadsTheToolsAndFindsTheSampleThroughItsChannel)
{
    InstallAndRemove({QStringLiteral("--https")});
    const QString log = BootstrapperLog();
    EXPECT_TRUE(log.contains(QStringLiteral("<Bootstrapper> Step 'Download:Install Client' started")));
    EXPECT_TRUE(log.contains(QStringLiteral("Found the latest package: bramo.sample.package,v=1.0")));
    EXPECT_TRUE(log.contains(QStringLiteral("Step PreparePackage finished successfully, exiting")));
}

} // namespace
} // namespace BramoInstaller::TestSupport
