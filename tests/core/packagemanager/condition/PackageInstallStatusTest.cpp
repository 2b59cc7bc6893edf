#include "core/packagemanager/condition/PackageInstallStatus.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/manifest/reader/ConditionReader.h"
#include "core/manifest/reader/UnifiedPackageManifestReader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/packagemanager/cachedb/CacheDatabaseWriter.h"
#include "core/packagemanager/condition/ExecuteConditionHandler.h"
#include "core/platform/InstalledProducts.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/TempSystemRoot.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::PackageManagerCommon;
using TestSupport::ReadJsonText;

namespace {

const QString ProductCode = "{6A1C2E3F-1111-4A2B-9C3D-0123456789AB}";
const QString UpgradeCode = "{0F0E0D0C-2222-4B3A-8D9E-BA9876543210}";

/// A unified package manifest of the type with the detect condition and, when productCode is given, the
/// Windows Installer data.
std::unique_ptr<DataModel::UnifiedPackageManifest> Package(const QString& type, const QString& condition,
                                                           const QString& productCode = QString())
{
    QString body;
    if (!condition.isEmpty()) {
        body += QStringLiteral(R"(, "detectCondition": {"expression": "%1"})").arg(condition);
    }
    if (!productCode.isEmpty()) {
        body += QStringLiteral(R"(, "msiInfo": {"productCode": "%1", "upgradeCode": "%2"})")
                    .arg(productCode, UpgradeCode);
    }
    auto manifest = ReadJsonText(
        QStringLiteral(R"({"id": "pkg.sample", "version": "1.0", "type": "%1"%2})").arg(type, body),
        &DataModel::DeserializeUnifiedPackageManifest);
    EXPECT_TRUE(manifest);
    return manifest ? std::move(manifest) : std::make_unique<DataModel::UnifiedPackageManifest>();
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

TEST(PackageInstallStatus, TheCacheDatabaseSetsTheRowsAndTheFlagWhichTheDetectConditionMayOverrule)
{
    QTemporaryDir dir;
    DB::CacheDatabase database(dir.filePath("cache.db"), DB::CacheDatabase::Mode::ReadWrite);
    database.Open();
    const auto package = Package("exe", QString());
    PackageInstallStatus status;
    GetPackageInstallStatusFromDatabase(database, *package, status);
    EXPECT_FALSE(status.installed);
    EXPECT_TRUE(status.records.isEmpty());

    DB::CacheDatabaseWriter(database).PutComponentOwnerWithoutProduct(
        DB::Component({{"id", "pkg.sample"}, {"version", "1.0"}, {"language", ""}, {"type", "component"}},
                      QString()),
        DB::InstallDir("dir", "/opt/sample", 0),
        DB::PackageRecord({{"id", "pkg.sample"},
                           {"version", "1.0"},
                           {"installer_id", "inst"},
                           {"installer_cache_path", "/cache/inst"},
                           {"download_cache_path", "/downloads/pkg"}},
                          QString()));
    GetPackageInstallStatusFromDatabase(database, *package, status);
    EXPECT_TRUE(status.installed);
    EXPECT_EQ(status.records.size(), 1);

    const auto manager = Environment();
    GetPackageInstallStatusFromSystem(*package, *manager, status);
    EXPECT_TRUE(status.installed) << "an empty detect condition keeps what the database said";
    GetPackageInstallStatusFromSystem(*Package("exe", "[Flavor] == 'lite'"), *manager, status);
    EXPECT_FALSE(status.installed);
}

TEST(PackageInstallStatus, TheDetectConditionSetsOrKeepsTheFlag)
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
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.condition);
        TestSupport::LogCapture log;
        PackageInstallStatus status;
        status.installed = entry.before;
        GetPackageInstallStatusFromSystem(*Package("exe", entry.condition), *manager, status);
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

    PackageInstallStatus status;
    GetPackageInstallStatusFromSystem(*Package("msi", "[Flavor] == 'full'", ProductCode), *manager, status);
    EXPECT_FALSE(status.installed);

    Platform::InstalledProduct product;
    product.productCode = ProductCode;
    product.upgradeCode = UpgradeCode;
    product.version = "1.0.0";
    product.name = "Sample";
    product.installLocation = root.Path("opt/Sample");
    ASSERT_EQ(Platform::InstalledProducts::Register(product), Platform::Registry::Status::Ok);

    GetPackageInstallStatusFromSystem(*Package("msi", "[Flavor] == 'lite'", ProductCode), *manager, status);
    EXPECT_TRUE(status.installed);

    // Without a product code there is nothing Windows Installer could know.
    GetPackageInstallStatusFromSystem(*Package("msi", "[Flavor] == 'full'"), *manager, status);
    EXPECT_FALSE(status.installed);
}

} // namespace
