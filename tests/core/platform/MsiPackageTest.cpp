/*
 * Builds a small package and compares what MsiPackage reads from it with what ExportMsiTable and
 * the msiinfo program report for the same file, so most expectations are not typed in twice. The
 * remaining tests cover the parsing of name texts and the refusal of paths that hold no package.
 */
#include "core/platform/MsiPackage.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/MsiBuilder.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace BramoInstaller::Platform;
using namespace BramoInstaller::TestSupport;

namespace {

// Two components with one file each; the count of two files expected below depends on this.
MsiTestProduct SampleProduct()
{
    MsiTestProduct product;
    product.productCode = "{6A1C2E3F-1111-4A2B-9C3D-0123456789AB}";
    product.upgradeCode = "{0F0E0D0C-2222-4B3A-8D9E-BA9876543210}";
    product.version = "3.14.159";
    product.name = "Sample Tool";
    product.components = {{"{11111111-AAAA-4BBB-8CCC-000000000001}", "tool.txt"},
                          {"{11111111-AAAA-4BBB-8CCC-000000000002}", "readme.txt"}};
    return product;
}

TEST(MsiPackage, ReadsThePropertiesComponentsAndPackageCodeThatMsiinfoShows)
{
    QTemporaryDir dir;
    const QString path = BuildMsi(dir.path(), "sample.msi", SampleProduct());
    ASSERT_FALSE(path.isEmpty());
    QString error;
    const std::unique_ptr<MsiPackage> package = MsiPackage::Open(path, &error);
    ASSERT_TRUE(package) << error.toStdString();

    // Whole maps are compared, so a property that is missing, extra or altered fails the test.
    QMap<QString, QString> exported;
    for (const QStringList& row : ExportMsiTable(path, "Property")) {
        exported.insert(row.value(0), row.value(1));
    }
    EXPECT_EQ(package->Properties(), exported);
    EXPECT_EQ(package->ProductCode(), exported.value("ProductCode"));
    EXPECT_EQ(package->UpgradeCode(), exported.value("UpgradeCode"));
    EXPECT_EQ(package->ProductVersion(), "3.14.159");

    QStringList exportedComponents;
    for (const QStringList& row : ExportMsiTable(path, "Component")) {
        // In the Component table, column 1 is the component id, 2 the directory and 5 the key
        // path. The loop below joins the same three in the same form.
        exportedComponents.append(row.value(1) + "@" + row.value(2) + "#" + row.value(5));
    }
    QStringList components;
    for (const MsiPackage::Component& component : package->Components()) {
        components.append(component.componentId + "@" + component.directory + "#" + component.keyPath);
    }
    // Sorted on both sides, so the order of the rows does not matter.
    exportedComponents.sort();
    components.sort();
    EXPECT_EQ(components, exportedComponents);
    EXPECT_EQ(package->Files().size(), 2);
    EXPECT_EQ(package->Directories().size(), ExportMsiTable(path, "Directory").size());

    const ProcessResult summary = RunProcess("msiinfo", {"suminfo", path});
    // The closing line break makes the code match in full: a truncated one would not be followed
    // by it.
    EXPECT_TRUE(QString::fromUtf8(summary.standardOutput)
                    .contains("Revision number (UUID): " + package->PackageCode() + "\n"));
}

TEST(MsiPackage, LongNamesComeFromTheTargetPartOfANameText)
{
    EXPECT_EQ(MsiPackage::LongName("SAMPLE~1|Sample Tool"), "Sample Tool");
    // The text is target:source, each side short|long, so the long half of the first side is
    // wanted.
    EXPECT_EQ(MsiPackage::LongName("target|Target Long:source|Source Long"), "Target Long");
    EXPECT_EQ(MsiPackage::LongName("."), ".");
}

TEST(MsiPackage, FilesThatAreNoPackageDatabaseAreRefusedWithTheirPath)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("fake.msi"), "not a compound document");
    const QString missing = dir.filePath("missing.msi");
    // A file with other content, an absent file and a folder: each must fail with a message that
    // starts with its path.
    for (const QString& path : {dir.filePath("fake.msi"), missing, dir.path()}) {
        QString error;
        EXPECT_FALSE(MsiPackage::Open(path, &error));
        EXPECT_TRUE(error.startsWith(path)) << error.toStdString();
    }
}

} // namespace
