#include "core/platform/VisualStudioSetup.h"
#include "tests/packagemanager/ideintegration/IdeStandIns.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/StepPackage.h"
#include "tests/support/TextFile.h"
#include "tests/support/VisualStudioInstanceFile.h"

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

// A member of the manifest, not an object of its own. [Payload] has to resolve to the package
// folder, because StudioInstall expects the full path of tool.vsix there.
const QString Integration = QStringLiteral(R"json("ideIntegration": {
    "visualStudio": {"supportedVersion": ["2019"], "vsixPackages": [
        {"id": "Bramo.Vsix", "version": "2.0", "fileName": "[Payload]/tool.vsix", "vsVersion": ["2019"]}]},
    "eclipse": {"eclipsePackages": [
        {"id": "org.bramo.tools", "version": "3.1.0", "fileName": "[Payload]/repo"}]}})json");

/// A package carrying one Eclipse plug-in and one Visual Studio extension, installed and removed by Mervik
/// on a machine with a Visual Studio 2019 Community instance and an Eclipse installation (stand-ins).
class IdeRoundTripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
        // The repository and the extension file are put where the [Payload] paths of the manifest
        // lead; without them there would be nothing to install.
        EclipseStandIn::WriteRepository(package.Folder() + QStringLiteral("/repo"),
                                        {QStringLiteral("org.bramo.tools/3.1.0")});
        WriteFile(package.Folder() + QStringLiteral("/tool.vsix"), "extension");
        // The instance starts without extensions.
        WriteStudio({});
    }

    QString Path(const QString& relative) { return mervik.Machine().Path(relative); }

    void WriteStudio(const QStringList& packages)
    {
        WriteVisualStudioInstance(Platform::VisualStudioSetup::InstancesDirectory(),
                                  {QStringLiteral("community"), QStringLiteral("16.11.5"),
                                   QStringLiteral("Visual Studio Community 2019"), studio,
                                   QStringLiteral("Microsoft.VisualStudio.Product.Community"),
                                   QStringLiteral("Common7/IDE/devenv"), true, true, 0xFFFFFFFF, packages});
    }

    ProcessResult Run(const QString& action, const QStringList& extra = {})
    {
        PackageRunOptions options;
        options.extraArguments =
            extra + QStringList{QStringLiteral("--property"),
                                QStringLiteral("EclipsePath=") + eclipse.Executable(),
                                QStringLiteral("--property"), QStringLiteral("NEED_VS2019_INTEGRATION=1")};
        return mervik.RunPackage(action, package.ManifestPath(), options);
    }

    // The file path has to stay last: the removal check keeps the first five arguments and
    // replaces the sixth.
    QStringList StudioInstall() const
    {
        return {QStringLiteral("/q"),
                QStringLiteral("/appidinstallpath:") + studio + QStringLiteral("/Common7/IDE/devenv"),
                QStringLiteral("/appidname:Visual Studio"),
                QStringLiteral("/skuName:Community"),
                QStringLiteral("/skuVersion:16.11.5"),
                package.Folder() + QStringLiteral("/tool.vsix")};
    }

    // Members are initialised in the order of declaration. The machine comes first because the
    // others take their paths from it, and studio has to precede the installer built from it.
    MervikMachine mervik;
    StepPackage package{mervik, mervik.Machine().Path(QStringLiteral("pkg")), QStringLiteral("bramo.pkg"),
                        Integration};
    EclipseStandIn eclipse{mervik.Machine().Path(QStringLiteral("eclipse"))};
    QString studio = mervik.Machine().Path(QStringLiteral("vs/Community"));
    VsixInstallerStandIn installer{studio};
};

// The install run must not even list the Eclipse roots; the first call to either tool comes with
// the completion.
TEST_F(IdeRoundTripTest, ASessionRecordsThePluginsAndItsCompletionInstallsThem)
{
    const ProcessResult install =
        Run(QStringLiteral("install"), SessionArguments(mervik, QStringLiteral("s1")));
    ASSERT_EQ(install.exitCode, 0) << install.standardError.toStdString();
    // Only recorded so far.
    EXPECT_TRUE(eclipse.Calls().isEmpty());
    EXPECT_TRUE(installer.Calls().isEmpty());

    // The completion is given the session id but none of the properties passed to Run, so it works
    // from what the install run recorded.
    const ProcessResult complete = CompleteSession(mervik, QStringLiteral("s1"));

    EXPECT_EQ(complete.exitCode, 0) << complete.standardError.toStdString();
    EXPECT_EQ(eclipse.InstalledRoots(), QStringList{QStringLiteral("org.bramo.tools/3.1.0")});
    EXPECT_EQ(installer.Calls(), QList<QStringList>{StudioInstall()});
}

TEST_F(IdeRoundTripTest, WithoutASessionTheRunsChangeTheIdesAtOnce)
{
    const ProcessResult install = Run(QStringLiteral("install"));
    ASSERT_EQ(install.exitCode, 0) << install.standardError.toStdString();
    EXPECT_EQ(eclipse.InstalledRoots(), QStringList{QStringLiteral("org.bramo.tools/3.1.0")});
    EXPECT_EQ(installer.Calls(), QList<QStringList>{StudioInstall()});

    // The instance now reports the extension, as Visual Studio would after the installation.
    WriteStudio({QStringLiteral("Bramo.Vsix")});
    // Without the rewritten instance file the run would see no Bramo.Vsix to remove.
    const ProcessResult remove = Run(QStringLiteral("remove"));
    ASSERT_EQ(remove.exitCode, 0) << remove.standardError.toStdString();
    EXPECT_TRUE(eclipse.InstalledRoots().isEmpty());
    EXPECT_TRUE(eclipse.Calls().contains(
        QStringLiteral("-nosplash -application org.eclipse.equinox.p2.director -u org.bramo.tools")));
    ASSERT_EQ(installer.Calls().size(), 2);
    EXPECT_EQ(installer.Calls().last(),
              StudioInstall().mid(0, 5) + QStringList{QStringLiteral("/u:Bramo.Vsix")});
}

} // namespace
} // namespace BramoInstaller::TestSupport
