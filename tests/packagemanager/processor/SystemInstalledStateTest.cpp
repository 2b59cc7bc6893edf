#include "tests/support/InstalledMsiProduct.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString ProductCode = QStringLiteral("{8C3E4A51-0001-4A2B-9C3D-0123456789AB}");
const QString UpgradeCode = QStringLiteral("{0F0E0D0C-5555-4B3A-8D9E-BA9876543210}");

// For a Windows Installer package the machine's own record of the product says whether it is installed,
// whatever the package's detect condition says.
TEST(SystemInstalledState, AWindowsInstallerProductOnTheMachineIsOnlyRegistered)
{
    MervikMachine mervik;
    ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
    MsiTestProduct product;
    product.productCode = ProductCode;
    product.upgradeCode = UpgradeCode;
    product.components = {
        {QStringLiteral("{33333333-AAAA-4BBB-8CCC-000000000001}"), QStringLiteral("tool.txt")}};
    ASSERT_FALSE(PutInstalledMsiProduct(mervik.Machine().Path(QStringLiteral("media")), product).isEmpty());
    MervikPackage package;
    package.type = QStringLiteral("msi");
    package.members = QStringLiteral(R"("msiInfo": {"productCode": "%1", "upgradeCode": "%2"},
        "detectCondition": {"expression": "1 == 2"})")
                          .arg(ProductCode, UpgradeCode);
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
    ASSERT_FALSE(manifest.isEmpty());

    const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);

    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral(
        "There is no info in Cache DB about the installed package. Real action is register only.")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Calculated RealAction is RealAction::RegisterOnly.")));
    EXPECT_EQ(mervik.Owners(), QStringList{QStringLiteral("bramo.pkg|prod")});
}

} // namespace
} // namespace BramoInstaller::TestSupport
