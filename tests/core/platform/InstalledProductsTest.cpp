/*
 * Registers MSI products and finds them again by product code, upgrade code and component. A
 * record starts as a package: BuildMsi creates the file, MsiPackage opens it, FromPackage resolves
 * its folders to paths, and Register stores the outcome. Each test creates its TempSystemRoot
 * first, and default install paths resolve beneath it. The registry hives can be queried as SQLite
 * databases, which two tests use to check the stored rows without going through InstalledProducts.
 */
#include "core/platform/InstalledProducts.h"
#include "core/platform/MsiPackage.h"
#include "tests/support/MsiBuilder.h"
#include "tests/support/SqliteCli.h"
#include "tests/support/TempSystemRoot.h"

#include <gtest/gtest.h>

using namespace BramoInstaller::Platform;
using namespace BramoInstaller::TestSupport;

namespace {

const QString ProductCode = "{6A1C2E3F-1111-4A2B-9C3D-0123456789AB}";
const QString UpgradeCode = "{0F0E0D0C-2222-4B3A-8D9E-BA9876543210}";
const QString ToolComponent = "{11111111-AAAA-4BBB-8CCC-000000000001}";

// Returns null if the package could not be built, so callers assert on the pointer before they use
// it.
std::unique_ptr<MsiPackage> BuildSample(const TempSystemRoot& root)
{
    MsiTestProduct product;
    product.productCode = ProductCode;
    product.upgradeCode = UpgradeCode;
    product.version = "2.0.1";
    product.name = "Sample Tool";
    product.components = {{ToolComponent, "tool.txt"}};
    const QString path = BuildMsi(root.Path(""), "sample.msi", product);
    return path.isEmpty() ? nullptr : MsiPackage::Open(path);
}

TEST(InstalledProducts, APackageRegisteredIsFoundWithItsResolvedComponentPaths)
{
    TempSystemRoot root;
    const std::unique_ptr<MsiPackage> package = BuildSample(root);
    ASSERT_TRUE(package);

    struct Case
    {
        const char* label;
        QString installLocation;
        QString toolPath;
    };
    // Without a chosen folder the path comes from the package, here opt and the product name. The
    // stored installLocation stays empty in that case; only the component paths are resolved.
    const QList<Case> cases = {{"chosen folder", root.Path("apps/tool"), root.Path("apps/tool/tool.txt")},
                               {"default folder", QString(), root.Path("opt/Sample Tool/tool.txt")}};
    // The second pass registers the same product code again without unregistering it. The new
    // paths replace the old ones, and the lists by upgrade code and component still hold the code
    // once.
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.label);
        const InstalledProduct product =
            InstalledProducts::FromPackage(*package, entry.installLocation, RegistryHive::LocalMachine);
        EXPECT_EQ(product.componentPaths.value(ToolComponent), entry.toolPath);
        EXPECT_EQ(product.files, QStringList{entry.toolPath});
        ASSERT_EQ(InstalledProducts::Register(product), Registry::Status::Ok);

        // Looks up the code in lower case to show that case is ignored; the lists below return it
        // in its original spelling.
        const std::optional<InstalledProduct> found = InstalledProducts::Find(ProductCode.toLower());
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->version, "2.0.1");
        EXPECT_EQ(found->upgradeCode, UpgradeCode);
        EXPECT_EQ(found->installLocation, entry.installLocation);
        EXPECT_EQ(found->componentPaths.value(ToolComponent), entry.toolPath);
        EXPECT_EQ(found->files, product.files);
        EXPECT_EQ(InstalledProducts::RelatedProducts(UpgradeCode), QStringList{ProductCode});
        EXPECT_EQ(InstalledProducts::ComponentClients(ToolComponent), QStringList{ProductCode});
    }
    // A single row shows that registering twice left one VersionString under the product's key.
    EXPECT_EQ(RunSqlite(Registry::HivePath(RegistryHive::LocalMachine),
                        "SELECT v.data FROM registry_values v JOIN registry_keys k ON k.id = v.key"
                        " WHERE k.name = '" +
                            ProductCode + "' AND v.name = 'VersionString'"),
              QStringList{"2.0.1"});
}

TEST(InstalledProducts, UnregisteringRemovesTheProductFromEveryList)
{
    TempSystemRoot root;
    const std::unique_ptr<MsiPackage> package = BuildSample(root);
    ASSERT_TRUE(package);
    ASSERT_EQ(InstalledProducts::Register(
                  InstalledProducts::FromPackage(*package, root.Path("apps"), RegistryHive::CurrentUser)),
              Registry::Status::Ok);
    // Find is not told which hive to search; the record it returns says where the product was
    // found.
    EXPECT_EQ(InstalledProducts::Find(ProductCode)->hive, RegistryHive::CurrentUser);

    EXPECT_EQ(InstalledProducts::Unregister(ProductCode), Registry::Status::Ok);
    EXPECT_FALSE(InstalledProducts::Find(ProductCode).has_value());
    EXPECT_TRUE(InstalledProducts::RelatedProducts(UpgradeCode).isEmpty());
    EXPECT_TRUE(InstalledProducts::ComponentClients(ToolComponent).isEmpty());
    // Counts the values of the whole hive, so a leftover in the upgrade or component lists would
    // show up as well.
    EXPECT_EQ(
        RunSqlite(Registry::HivePath(RegistryHive::CurrentUser), "SELECT count(*) FROM registry_values"),
        QStringList{"0"});
    EXPECT_EQ(InstalledProducts::Unregister(ProductCode), Registry::Status::NotFound);
}

TEST(InstalledProducts, FolderNamesThatLeaveTheirParentResolveToNoPath)
{
    TempSystemRoot root;
    MsiTestProduct product;
    product.productCode = ProductCode;
    product.upgradeCode = UpgradeCode;
    // As a folder name, ".." would lead out of the parent folder, so the default location cannot
    // be resolved.
    product.installFolderName = "..";
    product.components = {{ToolComponent, "tool.txt"}};
    const QString path = BuildMsi(root.Path(""), "escaping.msi", product);
    ASSERT_FALSE(path.isEmpty());
    const std::unique_ptr<MsiPackage> package = MsiPackage::Open(path);
    ASSERT_TRUE(package);
    // Confirms that the package's folders were read, so the empty results below come from
    // resolving them. FromPackage still returns a record, just without component paths and files.
    ASSERT_EQ(package->Directories().size(), 3);

    const InstalledProduct record =
        InstalledProducts::FromPackage(*package, QString(), RegistryHive::LocalMachine);
    EXPECT_TRUE(record.componentPaths.isEmpty());
    EXPECT_TRUE(record.files.isEmpty());
    // A chosen install folder stands in for the package's own name.
    EXPECT_EQ(InstalledProducts::FromPackage(*package, root.Path("apps"), RegistryHive::LocalMachine).files,
              QStringList{root.Path("apps/tool.txt")});
}

TEST(InstalledProducts, CodesThatAreNoBracedGuidsAreRefused)
{
    TempSystemRoot root;
    InstalledProduct product;
    // A GUID without braces, braces without a GUID, and a valid code with a key path behind it.
    // The last one shows that the whole string has to match and not just its beginning.
    for (const QString& code : {QString("6A1C2E3F-1111-4A2B-9C3D-0123456789AB"), QString("{x}"),
                                QString("{6A1C2E3F-1111-4A2B-9C3D-0123456789AB}\\..\\Other")}) {
        product.productCode = code;
        EXPECT_EQ(InstalledProducts::Register(product), Registry::Status::InvalidArgument)
            << code.toStdString();
        EXPECT_FALSE(InstalledProducts::Find(code).has_value());
    }
}

} // namespace
