/*
 * Checks how a package's coexistence rules treat Windows Installer products that are already on
 * the machine. SetUp puts two products there, one for the rules to remove and one that has to
 * survive. Install() wraps a test's rules in a package manifest and runs it, and Present() then
 * tells which products are left. The tests also compare the exit code, the registered owners and
 * the log, for a run that succeeds and for one that stops halfway.
 */
#include "core/platform/InstalledProducts.h"
#include "tests/support/InstalledMsiProduct.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString OldCode = QStringLiteral("{7B2D3F40-0001-4A2B-9C3D-0123456789AB}");
const QString KeptCode = QStringLiteral("{7B2D3F40-0002-4A2B-9C3D-0123456789AB}");

// A package's coexistence rules remove the Windows Installer products they name before the package itself
// is installed.
class CoexistenceValidation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
        // The digits that tell the two codes apart are cut out by position: for OldCode mid(10, 4)
        // is "0001" and mid(12, 2) is "01". They give each product its own name, upgrade code and
        // component code, so codes that are added must differ in those last two digits.
        for (const QString& code : {OldCode, KeptCode}) {
            MsiTestProduct product;
            product.productCode = code;
            product.upgradeCode =
                QStringLiteral("{0F0E0D0C-4444-4B3A-8D9E-BA98765432%1}").arg(code.mid(12, 2));
            product.name = QStringLiteral("Old tool ") + code.mid(10, 4);
            product.components = {
                {QStringLiteral("{22222222-AAAA-4BBB-8CCC-0000000000%1}").arg(code.mid(12, 2)),
                 QStringLiteral("tool.txt")}};
            files[code] = PutInstalledMsiProduct(mervik.Machine().Path(QStringLiteral("media")), product);
            ASSERT_FALSE(files[code].isEmpty());
        }
    }

    // The rules are one or more JSON objects separated by commas. EXPECT is used here because a
    // googletest ASSERT returns without a value and does not compile in a function that returns a
    // result.
    ProcessResult Install(const QString& rules)
    {
        MervikPackage package;
        package.members = QStringLiteral(R"("coexistence": {"upgrades": [%1]})").arg(rules);
        const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
        EXPECT_FALSE(manifest.isEmpty());
        return mervik.RunPackage(QStringLiteral("install"), manifest);
    }

    // True needs both the registration and all recorded files; losing either one makes it false.
    // An empty file list would count as present, which SetUp rules out by requiring files for both
    // products.
    bool Present(const QString& code) const
    {
        bool filesPresent = true;
        for (const QString& file : files.value(code)) {
            filesPresent = filesPresent && QFileInfo::exists(file);
        }
        return Platform::InstalledProducts::Find(code).has_value() && filesPresent;
    }

    MervikMachine mervik;
    QHash<QString, QStringList> files;
};

TEST_F(CoexistenceValidation, TheNamedProductIsRemovedAndThePackageInstalled)
{
    const ProcessResult result =
        Install(QStringLiteral(R"({"action": "remove", "msiProductCode": "%1"})").arg(OldCode));
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_FALSE(Present(OldCode));
    EXPECT_TRUE(Present(KeptCode));
    EXPECT_EQ(mervik.Owners(), QStringList{QStringLiteral("bramo.pkg|prod")});
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(
        log.contains(QStringLiteral("<CoexistenceValidationStep> The Step CoexistenceValidation is started")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("<CoexistenceHandler> Coexistence processing is completed")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("<CoexistenceValidationStep> The Step CoexistenceValidation is completed")));
}

TEST_F(CoexistenceValidation, ARuleThatCannotBeCarriedOutEndsTheInstallWithFiveAndRegistersNothing)
{
    // The second rule's remove property names a variable nobody defines: the processing stops there.
    const ProcessResult result = Install(QStringLiteral(R"({"action": "remove", "msiProductCode": "%1"},
        {"action": "remove", "msiProductCode": "%2", "msiRemoveProperties": {"LOG": "[Nowhere]"}})")
                                             .arg(OldCode, KeptCode));
    // The order of the rules matters: the first is carried out before the second is refused, so
    // the run ends with one product gone and one untouched.
    EXPECT_EQ(result.exitCode, 5) << result.standardError.toStdString();
    EXPECT_TRUE(result.standardError.contains(
        "<CoexistenceValidationStep> The Executing step CoexistenceValidation is completed incorrectly"))
        << result.standardError.toStdString();
    // What the first rule removed stays removed; the refused product and the package's own work stay.
    EXPECT_FALSE(Present(OldCode));
    EXPECT_TRUE(Present(KeptCode));
    EXPECT_TRUE(mervik.Owners().isEmpty());
    const QString log = mervik.LatestLog();
    // Rollback runs for step 3 and for the earlier CheckDependencies, but has nothing to undo and
    // does not bring OldCode back.
    EXPECT_TRUE(log.contains(QStringLiteral("Rolling back step 3: CoexistenceValidation.")));
    EXPECT_TRUE(log.contains(QStringLiteral("No specific rollback functionality for CoexistenceValidation")));
    EXPECT_TRUE(log.contains(QStringLiteral("No specific rollback functionality for CheckDependencies")));
    EXPECT_FALSE(log.contains(QStringLiteral("Executing step 4: PreInstallCustomAction")));
}

} // namespace
} // namespace BramoInstaller::TestSupport
