#include "core/platform/InstalledProducts.h"
#include "core/types/PackageManagerExitCode.h"
#include "tests/packagemanager/installunits/UnitPackage.h"
#include "tests/support/MsiBuilder.h"

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString ProductCode = QStringLiteral("{7B2D3E4F-6666-4A2B-9C3D-0123456789AB}");
const QString UpgradeCode = QStringLiteral("{1F0E0D0C-6666-4B3A-8D9E-BA9876543210}");

class MsiUnitTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString(); }

    void WritePackage(const QStringList& executeActions = {})
    {
        MsiTestProduct product;
        product.executeActions = executeActions;
        product.productCode = ProductCode;
        product.upgradeCode = UpgradeCode;
        product.name = QStringLiteral("Bramo Tool");
        product.components = {
            {QStringLiteral("{22222222-6666-4BBB-8CCC-000000000001}"), QStringLiteral("tool.txt")},
            {QStringLiteral("{22222222-6666-4BBB-8CCC-000000000002}"), QStringLiteral("readme.txt"),
             QStringLiteral("doc")}};
        ASSERT_FALSE(BuildMsi(folder, QStringLiteral("tool.msi"), product).isEmpty());
        // The properties are given in descending order; the property string lists them ascending. The
        // package is not kept in the package cache, so a removal does not look for it.
        manifest = WriteUnitManifest(
            mervik, folder, QStringLiteral("bramo.tool"), QStringLiteral("msi"),
            QStringLiteral(R"("payloads": [%1],
                "msiInfo": {"productCode": "%2", "upgradeCode": "%3"},
                "msiInstallProperties": {"NOTE": "say \"hi\"", "INSTALLDIR": "[InstallDir]"})")
                .arg(PayloadJson(folder, QStringLiteral("tool.msi"), false), ProductCode, UpgradeCode));
        ASSERT_FALSE(manifest.isEmpty());
    }

    MervikMachine mervik;
    QString folder = mervik.Machine().Path(QStringLiteral("packages/tool"));
    QString manifest;
};

TEST_F(MsiUnitTest, APackageInstallsIsRecordedByItsProductCodeAndRemoves)
{
    WritePackage();
    const QString installDir = mervik.Machine().Path(QStringLiteral("opt/pkg"));
    ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(QStringLiteral("Install MSI file %1/tool.msi, with parameters: "
                                                           "INSTALLDIR=\"%2\" NOTE=\"say \"\"hi\"\"\"")
                                                .arg(folder, installDir)))
        << mervik.LatestLog().toStdString();
    EXPECT_EQ(ReadLines(installDir + QStringLiteral("/tool.txt")), QStringList{"tool.txt"});
    EXPECT_EQ(ReadLines(installDir + QStringLiteral("/doc/readme.txt")), QStringList{"readme.txt"});
    const auto product = Platform::InstalledProducts::Find(ProductCode);
    ASSERT_TRUE(product.has_value());
    EXPECT_EQ(product->name, QStringLiteral("Bramo Tool"));
    EXPECT_EQ(mervik.Owners(), QStringList{"bramo.tool|prod"});

    // Removal goes by product code alone: the package file is not needed any more.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/tool.msi")));
    result = mervik.RunPackage(QStringLiteral("remove"), manifest);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(
        QStringLiteral("Uninstall MSI with product code %1, with parameters: ").arg(ProductCode)));
    EXPECT_FALSE(QFileInfo::exists(installDir + QStringLiteral("/tool.txt")));
    EXPECT_FALSE(QFileInfo::exists(installDir + QStringLiteral("/doc/readme.txt")));
    // The folders the package's files leave empty go too, its installation folder included.
    EXPECT_FALSE(QFileInfo::exists(installDir)) << "an empty folder chain stays behind";
    EXPECT_TRUE(QFileInfo(mervik.Machine().Path(QStringLiteral("opt"))).isDir());
    EXPECT_FALSE(Platform::InstalledProducts::Find(ProductCode).has_value());
    EXPECT_TRUE(mervik.Owners().isEmpty());
}

TEST_F(MsiUnitTest, ARemovalKeepsTheFoldersThatHoldFilesOfOthers)
{
    WritePackage();
    const QString installDir = mervik.Machine().Path(QStringLiteral("opt/pkg"));
    ASSERT_EQ(mervik.RunPackage(QStringLiteral("install"), manifest).exitCode, 0);
    WriteFile(installDir + QStringLiteral("/notes.txt"), "mine\n");
    const ProcessResult result = mervik.RunPackage(QStringLiteral("remove"), manifest);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(installDir + QStringLiteral("/tool.txt")));
    EXPECT_FALSE(QFileInfo::exists(installDir + QStringLiteral("/doc")));
    EXPECT_EQ(ReadLines(installDir + QStringLiteral("/notes.txt")), QStringList{"mine"});
}

TEST_F(MsiUnitTest, AProductThatAsksForARestartStaysInstalledAndTheRunSaysSo)
{
    const struct
    {
        const char* action;
        const char* result;
    } cases[] = {{"ScheduleReboot", "3010"}, {"ForceReboot", "1641"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        WritePackage({QString::fromLatin1(c.action)});
        const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);
        EXPECT_EQ(result.exitCode, Core::PackageManagerRestartRequiredExitCode)
            << result.standardError.toStdString();
        EXPECT_TRUE(
            mervik.LatestLog().contains(QStringLiteral("Windows Installer finished with return code %1")
                                            .arg(QString::fromLatin1(c.result))))
            << mervik.LatestLog().toStdString();
        EXPECT_TRUE(QFileInfo::exists(mervik.Machine().Path(QStringLiteral("opt/pkg/tool.txt"))));
        EXPECT_TRUE(Platform::InstalledProducts::Find(ProductCode).has_value());
        EXPECT_EQ(mervik.Owners(), QStringList{"bramo.tool|prod"});

        ASSERT_EQ(mervik.RunPackage(QStringLiteral("remove"), manifest).exitCode, 0);
        EXPECT_FALSE(Platform::InstalledProducts::Find(ProductCode).has_value());
        EXPECT_TRUE(mervik.Owners().isEmpty());
    }
}

} // namespace
} // namespace BramoInstaller::TestSupport
