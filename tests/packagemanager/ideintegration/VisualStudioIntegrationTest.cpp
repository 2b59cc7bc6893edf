#include "packagemanager/ideintegration/VisualStudioIntegration.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/packagemanager/manifest/SessionManifestReader.h"
#include "core/platform/VisualStudioSetup.h"
#include "packagemanager/ideintegration/VisualStudioTarget.h"
#include "tests/packagemanager/ideintegration/IdeStandIns.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/RunningCopy.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TextFile.h"
#include "tests/support/VisualStudioInstanceFile.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::TestSupport;
namespace VisualStudio = PackageManager::IDEIntegration::VisualStudio;

namespace {

const QString SharedInstaller =
    QStringLiteral("/Microsoft Visual "
                   "Studio/Installer/resources/app/ServiceHub/Services/Microsoft.VisualStudio.Setup.Service/"
                   "VSIXInstaller");

class VisualStudioIntegrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        variables->SetValue(QStringLiteral("ProgramFiles32Folder"), machine.Path("opt"));
        WriteFile(machine.Path("vsix/ext.vsix"), "extension");
    }

    QString Studio(const QString& id, const QString& version, bool complete = true,
                   const QString& product = QStringLiteral("Microsoft.VisualStudio.Product.Enterprise"))
    {
        const QString path = machine.Path(QStringLiteral("vs/") + id);
        WriteVisualStudioInstance(Platform::VisualStudioSetup::InstancesDirectory(),
                                  {id,
                                   version,
                                   id,
                                   path,
                                   product,
                                   QStringLiteral("Common7/IDE/devenv"),
                                   complete,
                                   true,
                                   0xFFFFFFFF,
                                   {}});
        return path;
    }

    /// Installs the extension for the years through the VSIX installers of the machine.
    int Install(const QString& years)
    {
        const auto manifest = ReadJsonText(
            QStringLiteral(
                R"({"id": "s", "version": "1.0", "type": "sessionmanifest", "visualStudio": {"install":
                [{"id": "ext", "version": "1.0", "fileName": "%1", "vsVersion": [%2]}]}})")
                .arg(machine.Path("vsix/ext.vsix"), years),
            &DataModel::DeserializeSessionManifest);
        return VisualStudio::ExecuteActions({}, manifest->GetVSActionsInstall(), variables.get());
    }

    TempSystemRoot machine;
    std::shared_ptr<MetaVariables::MetaVariablesManager> variables =
        std::make_shared<MetaVariables::MetaVariablesManager>();
};

TEST_F(VisualStudioIntegrationTest, TheSharedInstallerServesEveryInstanceAndEndsTheProcessesOfAll)
{
    const QString first = Studio("first", "17.8.34330.188");
    const QString second = Studio("second", "17.2.1");
    VsixInstallerStandIn shared(QString(), machine.Path("opt") + SharedInstaller);
    VsixInstallerStandIn own(first);
    RunningCopy firstIde(first + "/Common7/IDE/devenv");
    RunningCopy secondIde(second + "/Common7/IDE/devenv");
    ASSERT_TRUE(firstIde.Start());
    ASSERT_TRUE(secondIde.Start());

    EXPECT_EQ(Install("\"2022\""), 0);

    const QList<QStringList> calls = shared.Calls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].value(1), "/appidinstallpath:" + first + "/Common7/IDE/devenv");
    EXPECT_EQ(calls[1].value(1), "/appidinstallpath:" + second + "/Common7/IDE/devenv");
    EXPECT_EQ(calls[0].value(3), "/skuName:Enterprise");
    EXPECT_TRUE(own.Calls().isEmpty());
    // Both installations are in the shared installer's list: the first call already ends both.
    EXPECT_TRUE(firstIde.Ends());
    EXPECT_TRUE(secondIde.Ends());
}

TEST_F(VisualStudioIntegrationTest, InstancesThatCannotBeServedArePassedOver)
{
    LogCapture log(true);
    const QString old = Studio("old", "14.0.1");
    const QString incomplete = Studio("incomplete", "16.0.1", false);
    const QString buildTools =
        Studio("tools", "16.0.1", true, QStringLiteral("Microsoft.VisualStudio.Product.BuildTools"));
    const QString served =
        Studio("served", "16.0.1", true, QStringLiteral("Microsoft.VisualStudio.Product.Community"));
    const QString noInstaller =
        Studio("uninstallable", "16.0.1", true, QStringLiteral("Microsoft.VisualStudio.Product.Community"));
    const VsixInstallerStandIn installers[] = {VsixInstallerStandIn(old), VsixInstallerStandIn(incomplete),
                                               VsixInstallerStandIn(buildTools),
                                               VsixInstallerStandIn(served)};

    // A missing installer is logged, but only failed calls fail the result.
    EXPECT_EQ(Install("\"2019\", \"2017\""), 0);

    EXPECT_TRUE(installers[0].Calls().isEmpty());
    EXPECT_TRUE(installers[1].Calls().isEmpty());
    EXPECT_TRUE(installers[2].Calls().isEmpty());
    ASSERT_EQ(installers[3].Calls().size(), 1);
    EXPECT_EQ(installers[3].Calls()[0].value(3), "/skuName:Community");
    EXPECT_TRUE(
        log.Contains("<IDEIntegration><VisualStudio>: Could not obtain version of VS instance old, skip it"));
    EXPECT_TRUE(
        log.Contains("<IDEIntegration><VisualStudio>: There is no vsix installer for VS instance with id "
                     "uninstallable, it is skipped"));
    // Incomplete instances and those without an edition are passed over without a word.
    for (const QString& line : log.LeveledMessages()) {
        if (!line.startsWith("DEBUG") && !line.startsWith("MESSAGE")) {
            EXPECT_FALSE(line.contains("incomplete") || line.contains("tools")) << line.toStdString();
        }
    }
}

TEST_F(VisualStudioIntegrationTest, AMachineWithoutVisualStudioSucceedsWithoutCalls)
{
    LogCapture log;
    EXPECT_EQ(Install("\"2022\""), 0);
    EXPECT_TRUE(
        log.Contains("<IDEIntegration><VisualStudio>: There are no Visual Studio instances detected"));
}

TEST(VisualStudioTarget, EditionsAndYearsComeFromTheProductAndTheVersion)
{
    EXPECT_EQ(VisualStudio::GetEdition("Microsoft.VisualStudio.Product.Enterprise"), "Enterprise");
    EXPECT_EQ(VisualStudio::GetEdition("Microsoft.VisualStudio.Product.Professional"), "Pro");
    EXPECT_EQ(VisualStudio::GetEdition("Microsoft.VisualStudio.Product.Community"), "Community");
    EXPECT_EQ(VisualStudio::GetEdition("Microsoft.VisualStudio.Product.professional"), QString());
    EXPECT_EQ(VisualStudio::GetYear("15.9.1"), Core::Version("2017"));
    EXPECT_EQ(VisualStudio::GetYear("16.11.5"), Core::Version("2019"));
    EXPECT_EQ(VisualStudio::GetYear("17.8.34330.188"), Core::Version("2022"));
    EXPECT_EQ(VisualStudio::GetYear("18.0.1"), Core::Version("2026"));
    EXPECT_FALSE(VisualStudio::GetYear("14.0.1").has_value());
}

} // namespace
