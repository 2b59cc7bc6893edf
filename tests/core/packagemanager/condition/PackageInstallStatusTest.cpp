#include "core/packagemanager/condition/PackageInstallStatus.h"

#include "core/manifest/DetectionCondition.h"
#include "core/manifest/Manifest.h"
#include "core/manifest/MsiInfo.h"
#include "core/manifest/reader/ConditionReader.h"
#include "core/manifest/reader/ManifestHeaderReader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/packagemanager/condition/ExecuteConditionHandler.h"
#include "core/platform/InstalledProducts.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/TempSystemRoot.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::PackageManagerCommon;
using TestSupport::ReadJsonText;

namespace {

const QString ProductCode = "{6A1C2E3F-1111-4A2B-9C3D-0123456789AB}";
const QString UpgradeCode = "{0F0E0D0C-2222-4B3A-8D9E-BA9876543210}";

DataModel::DetectionCondition Detect(const QString& expression)
{
    const QString json = QStringLiteral(R"({"expression":"%1"})").arg(expression);
    return ReadJsonText(json, &DataModel::DeserializeDetectionCondition);
}

DataModel::Manifest Header(const QString& type)
{
    return ReadJsonText(QStringLiteral(R"({"id":"pkg.sample","version":"1.0","type":"%1"})").arg(type),
                        &DataModel::DeserializeManifestObject);
}

DataModel::MsiInfo Msi(const QString& productCode)
{
    return ReadJsonText(
        QStringLiteral(R"({"productCode":"%1","upgradeCode":"%2"})").arg(productCode, UpgradeCode),
        &DataModel::DeserializeMsiInfo);
}

std::shared_ptr<MetaVariables::MetaVariablesManager> Environment()
{
    auto manager = std::make_shared<MetaVariables::MetaVariablesManager>();
    manager->SetValue("Flavor", "full");
    return manager;
}

TEST(ConditionHandler, EvaluatesToTheFourOutcomes)
{
    const auto manager = Environment();
    const QList<QPair<QString, ConditionResult>> cases = {
        {QString(), ConditionResult::NoCondition},
        {"[Flavor] == 'full'", ConditionResult::True},
        {"[Flavor] == 'lite'", ConditionResult::False},
        {"[Flavor] == (", ConditionResult::Error},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.first.toStdString());
        const DataModel::ExecutionCondition condition =
            ReadJsonText(QStringLiteral(R"({"expression":"%1"})").arg(entry.first),
                         &DataModel::DeserializeExecutionCondition);
        ExecuteConditionHandler handler(*manager, condition);
        EXPECT_EQ(handler.Evaluate(), entry.second);
    }
}

TEST(PackageInstallStatus, TheDetectConditionSetsOrKeepsTheFlagTheDatabaseLeft)
{
    struct Case
    {
        const char* condition;
        bool before;
        bool after;
        const char* logged;
    };
    const QList<Case> cases = {
        {"", true, true, "There is no condition to evaluate for the package pkg.sample"},
        {"[Flavor] == 'lite'", true, false, nullptr},
        {"[Flavor] == 'full'", false, true, nullptr},
        {"[Flavor] == (", true, true, "Evaluation of condition for the package pkg.sample failed"},
    };
    const auto manager = Environment();
    const DataModel::Manifest header = Header("exe");
    const DataModel::MsiInfo msi;
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.condition);
        TestSupport::LogCapture log;
        const DataModel::DetectionCondition condition = Detect(entry.condition);
        PackageInstallStatus status;
        status.installed = entry.before;
        GetPackageInstallStatusFromSystem({header, condition, msi}, *manager, status);
        EXPECT_EQ(status.installed, entry.after);
        if (entry.logged != nullptr) {
            EXPECT_TRUE(
                log.Contains(QStringLiteral("<GetPackageInstallStatusFromDetectCondition> ") + entry.logged));
        }
    }
}

TEST(PackageInstallStatus, AnMsiPackageIsInstalledExactlyWhenWindowsInstallerKnowsItsProductCode)
{
    TestSupport::TempSystemRoot root;
    const auto manager = Environment();
    const DataModel::Manifest header = Header("msi");
    const DataModel::DetectionCondition saysInstalled = Detect("[Flavor] == 'full'");
    const DataModel::DetectionCondition saysMissing = Detect("[Flavor] == 'lite'");
    const DataModel::MsiInfo known = Msi(ProductCode);

    PackageInstallStatus status;
    GetPackageInstallStatusFromSystem({header, saysInstalled, known}, *manager, status);
    EXPECT_FALSE(status.installed);

    Platform::InstalledProduct product;
    product.productCode = ProductCode;
    product.upgradeCode = UpgradeCode;
    product.version = "1.0.0";
    product.name = "Sample";
    product.installLocation = root.Path("opt/Sample");
    ASSERT_EQ(Platform::InstalledProducts::Register(product), Platform::Registry::Status::Ok);

    GetPackageInstallStatusFromSystem({header, saysMissing, known}, *manager, status);
    EXPECT_TRUE(status.installed);

    // Without a product code there is nothing Windows Installer could know.
    const DataModel::MsiInfo withoutCode;
    GetPackageInstallStatusFromSystem({header, saysInstalled, withoutCode}, *manager, status);
    EXPECT_FALSE(status.installed);
}

} // namespace
