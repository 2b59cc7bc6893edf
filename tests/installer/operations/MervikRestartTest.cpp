/*
 * Checks how the install and remove operations treat a package that asks for a restart, using a
 * setup script with chosen exit codes and an MSI that schedules one. The two writers build a
 * package and return the path of its manifest; Install and Remove run one operation on it and hand
 * back its status and failure reason. The tests compare that answer with the restart requirement,
 * the owners recorded by Mervik and the state of the graph node. A restart that led to a rollback
 * must count as a failure, and one that merely finishes completed work as a success.
 */
#include "OperationRun.h"

#include "core/log/Log.h"
#include "core/utils/FileChecksum.h"
#include "installer/operations/InstallOperation.h"
#include "installer/operations/PostInstallAction.h"
#include "installer/operations/PostRemoveAction.h"
#include "installer/operations/RemoveOperation.h"
#include "installer/operations/RestartRequirement.h"
#include "tests/packagemanager/installunits/UnitPackage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/MsiBuilder.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/TestCheckSum.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::InstallClient::Operations {
namespace {

using Status = OperationCompletionStatus;

// The failure reason expected whenever Mervik undid the work, for an install and a remove alike.
const QString RolledBack = QStringLiteral("PackageManagerInstallUnitProcessingRebootRequiredError");

// The package's own setup program records each run beside itself and exits with its first argument;
// its package lists 7 as the code of a restart it needs.
const QByteArray SetupScript = "#!/bin/sh\necho \"$*\" >> \"$(dirname \"$0\")/runs.log\"\nexit \"$1\"\n";

// The package operations against the built Mervik, for packages that ask for a restart of the machine:
// either Mervik completed the work and the restart finishes it, or the package's unit asked for it and
// Mervik rolled the package back.
class MervikRestartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
        ASSERT_TRUE(log.IsOpen());
        // The interface errors and the restart requirement are static state shared by all tests in
        // the process, so both are cleared before each one.
        Core::Log::ClearUserInterfaceErrors();
        RestartRequirement::Clear();
    }

    QString Path(const QString& relative) { return mervik.Machine().Path(relative); }
    QString Program() const { return mervik.ProgramFolder() + QStringLiteral("/Mervik"); }

    // The two codes become the script's first argument and so its exit code. With "7" and "0", the
    // install runs setup.sh 7 install and exits with 7, which the manifest lists as a needed
    // restart, while the removal exits with 0.
    QString WriteExecutablePackage(const QString& installCode, const QString& removeCode)
    {
        const QString folder = Path(QStringLiteral("packages/tool"));
        TestSupport::WriteFile(folder + QStringLiteral("/setup.sh"), SetupScript);
        // One arg() call fills all the places in a single pass, so a percent sign within the
        // payload text cannot be taken for a further placeholder.
        return TestSupport::WriteUnitManifest(
            mervik, folder, QStringLiteral("bramo.tool"), QStringLiteral("exe"),
            QStringLiteral(R"("payloads": [%1],
                "installParameters": {"fileName": "[Payload]/setup.sh", "parameters": ["%2", "install"]},
                "removeParameters": {"fileName": "[Payload]/setup.sh", "parameters": ["%3", "remove"]},
                "exitCodes": {"success": [0], "rebootRequired": [7]})")
                .arg(TestSupport::PayloadJson(folder, QStringLiteral("setup.sh")), installCode, removeCode));
    }

    // Returns an empty string if the MSI cannot be built; the test asserts on that before it
    // installs anything.
    QString WriteMsiPackageThatSchedulesARestart()
    {
        const QString folder = Path(QStringLiteral("packages/msi"));
        TestSupport::MsiTestProduct product;
        // ScheduleReboot is a standard Windows Installer action that asks for the restart at the
        // end of the installation, so the work itself is completed first.
        product.executeActions = {QStringLiteral("ScheduleReboot")};
        // Both codes go into the MSI and, through the same variables, into the manifest, which
        // keeps the two in agreement.
        product.productCode = QStringLiteral("{7B2D3E4F-7777-4A2B-9C3D-0123456789AB}");
        product.upgradeCode = QStringLiteral("{1F0E0D0C-7777-4B3A-8D9E-BA9876543210}");
        product.components = {
            {QStringLiteral("{22222222-7777-4BBB-8CCC-000000000001}"), QStringLiteral("tool.txt")}};
        if (TestSupport::BuildMsi(folder, QStringLiteral("tool.msi"), product).isEmpty()) {
            return QString();
        }
        // Mapping INSTALLDIR to the install folder is what puts tool.txt into opt/tool, where the
        // test looks for it.
        return TestSupport::WriteUnitManifest(
            mervik, folder, QStringLiteral("bramo.tool"), QStringLiteral("msi"),
            QStringLiteral(R"("payloads": [%1],
                "msiInfo": {"productCode": "%2", "upgradeCode": "%3"},
                "msiInstallProperties": {"INSTALLDIR": "[InstallDir]"})")
                .arg(TestSupport::PayloadJson(folder, QStringLiteral("tool.msi"), false), product.productCode,
                     product.upgradeCode));
    }

    // Sets no session id. The product name prod is the second half of the owner entry
    // bramo.tool|prod that the tests expect.
    template <typename Operation> void Fill(Operation& operation, const QString& manifest)
    {
        operation.SetPackageManagerPath(Program());
        operation.SetPackageManagerChecksums({TestSupport::MakeCheckSum(
            Core::ChecksumAlgorithm::sha256,
            Core::Utils::CalculateFileHash(Program(), QCryptographicHash::Sha256))});
        operation.SetProduct(QStringLiteral("prod"), Core::Version(QStringLiteral("1.0")), QString());
        operation.SetComponentManifest(nullptr, manifest);
    }

    // The operation lives only for this call, so its failure reason is copied out before it goes.
    // The reason is written on success too, which lets a test check that it is empty; the pointer
    // must not be null.
    Status Install(const QString& manifest, QString* reason)
    {
        InstallOperation install(QStringLiteral("1"), nullptr, std::make_unique<PostInstallAction>(node));
        Fill(install, manifest);
        install.SetPackage(QStringLiteral("prod,v=1.0"), QStringLiteral("bramo.tool"),
                           Core::Version(QStringLiteral("1.0")));
        install.SetInstallDir(Path(QStringLiteral("opt/tool")), QStringLiteral("tool"));
        TestSupport::OperationRun run(install);
        const QList<Status> reports = run.Execute();
        *reason = install.GetFailureReason();
        // Exactly one report is expected. None at all, or more than one, is turned into Fail, so a
        // Success from here also means that the operation reported once.
        return reports.size() == 1 ? reports.first() : Status::Fail;
    }

    // Works like Install, but takes no package name or folder, and its action marks the same node
    // as removed.
    Status Remove(const QString& manifest, QString* reason)
    {
        RemoveOperation removal(QStringLiteral("2"), nullptr, std::make_unique<PostRemoveAction>(node));
        Fill(removal, manifest);
        TestSupport::OperationRun run(removal);
        const QList<Status> reports = run.Execute();
        *reason = removal.GetFailureReason();
        return reports.size() == 1 ? reports.first() : Status::Fail;
    }

    // The script writes its log next to itself, so finding it in the package folder shows that it
    // was run from there. Each line holds the arguments of one run, oldest first.
    QStringList Runs() { return TestSupport::ReadLines(Path(QStringLiteral("packages/tool/runs.log"))); }

    TestSupport::MervikMachine mervik;
    TestSupport::LogCapture log;
    // The package's node in the product's graph, which the operations mark as the installer believes it.
    TestSupport::ProductGraphFixture graph;
    // Must stay below graph, because members are initialised in the order of their declaration and
    // this one calls graph.Add.
    ComponentNode* node = graph.Add(QStringLiteral("bramo.tool"));
};

// Nothing is left for a restart to finish after the rollback, so the requirement must stay unset
// even though the package asked for one.
TEST_F(MervikRestartTest, AnInstallThatMervikRolledBackForARestartIsAFailure)
{
    const QString manifest = WriteExecutablePackage(QStringLiteral("7"), QStringLiteral("0"));
    ASSERT_FALSE(manifest.isEmpty());
    QString reason;
    EXPECT_EQ(Install(manifest, &reason), Status::Fail);
    EXPECT_EQ(reason, RolledBack);
    EXPECT_FALSE(RestartRequirement::IsSet());
    // The second line is the rollback: after the install exited with 7, Mervik ran the package's
    // own remove command.
    EXPECT_EQ(Runs(), (QStringList{"7 install", "0 remove"}));
    EXPECT_TRUE(mervik.Owners().isEmpty());
    // The action must not mark the node when the operation fails.
    EXPECT_EQ(node->installState, ComponentData::NotInstalled);
    ASSERT_EQ(Core::Log::GetUserInterfaceErrors().size(), 1);
    EXPECT_TRUE(Core::Log::GetUserInterfaceErrors().first().startsWith(
        QStringLiteral("Installation of component has failed.")));
}

// The mirror case: the install exits with 0 and the removal with 7.
TEST_F(MervikRestartTest, ARemoveThatMervikRolledBackForARestartIsAFailureAndThePackageStays)
{
    const QString manifest = WriteExecutablePackage(QStringLiteral("0"), QStringLiteral("7"));
    ASSERT_FALSE(manifest.isEmpty());
    QString reason;
    // ASSERT, because the removal can show nothing unless the package was installed first.
    ASSERT_EQ(Install(manifest, &reason), Status::Success) << reason.toStdString();
    EXPECT_EQ(Remove(manifest, &reason), Status::Fail);
    EXPECT_EQ(reason, RolledBack);
    EXPECT_FALSE(RestartRequirement::IsSet());
    // The owner entry and the node must agree that the package is still installed, or a later
    // removal would start from a wrong state.
    EXPECT_EQ(mervik.Owners(), QStringList{QStringLiteral("bramo.tool|prod")});
    EXPECT_EQ(node->installState, ComponentData::Installed);
}

// The status stays a plain Success with an empty reason; the need for a restart is passed on
// through RestartRequirement alone.
TEST_F(MervikRestartTest, AnInstallThatMervikCompletedAndARestartFinishesSucceedsAndAsksForTheRestart)
{
    const QString manifest = WriteMsiPackageThatSchedulesARestart();
    ASSERT_FALSE(manifest.isEmpty());
    QString reason;
    EXPECT_EQ(Install(manifest, &reason), Status::Success) << reason.toStdString();
    EXPECT_TRUE(reason.isEmpty());
    EXPECT_TRUE(RestartRequirement::IsSet());
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("opt/tool/tool.txt"))));
    EXPECT_EQ(mervik.Owners(), QStringList{QStringLiteral("bramo.tool|prod")});
    EXPECT_EQ(node->installState, ComponentData::Installed);
    // A pending restart is not an error, so nothing may be shown to the user as one.
    EXPECT_TRUE(Core::Log::GetUserInterfaceErrors().isEmpty());

    // Its removal needs no restart.
    EXPECT_EQ(Remove(manifest, &reason), Status::Success) << reason.toStdString();
    // The removal is checked on all three sides: the file, the owners and the node.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/tool/tool.txt"))));
    EXPECT_TRUE(mervik.Owners().isEmpty());
    EXPECT_EQ(node->installState, ComponentData::NotInstalled);
}

} // namespace
} // namespace BramoInstaller::InstallClient::Operations
