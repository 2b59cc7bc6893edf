#include "core/log/Log.h"
#include "core/platform/InstalledProducts.h"
#include "core/platform/MsiProductSetup.h"
#include "core/platform/Registry.h"
#include "core/utils/CInstaller.h"
#include "core/utils/MsiResult.h"
#include "core/utils/WindowsInstaller.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MsiBuilder.h"
#include "tests/support/TempSystemRoot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace BramoInstaller;
using Core::Utils::WindowsInstaller;
using Core::Utils::WindowsInstallerMessageHandler;
using Platform::InstalledProducts;

namespace {

const QString ProductCode = "{6A1C2E3F-5555-4A2B-9C3D-0123456789AB}";
const QString UpgradeCode = "{0F0E0D0C-5555-4B3A-8D9E-BA9876543210}";

using Messages = QList<QPair<int, QVector<QString>>>;

int Collect(void* user, int code, const QVector<QString>* fields)
{
    static_cast<Messages*>(user)->append({code, *fields});
    return 0;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString BuildPackage(const TestSupport::TempSystemRoot& root, const QString& name,
                     const QList<TestSupport::MsiTestComponent>& components)
{
    TestSupport::MsiTestProduct product;
    product.productCode = ProductCode;
    product.upgradeCode = UpgradeCode;
    product.version = "4.2.1";
    product.name = "Sample Suite";
    product.components = components;
    return TestSupport::BuildMsi(root.Path("packages"), name, product);
}

/// What msiextract lays out below the package's install folder: relative path -> content.
QMap<QString, QByteArray> ExtractedByMsitools(const QString& package, const QString& folder)
{
    const TestSupport::ProcessResult result = TestSupport::RunProcess("msiextract", {"-C", folder, package});
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    QMap<QString, QByteArray> files;
    const QString base = QDir(folder).filePath("Program Files/Sample Suite");
    QDirIterator it(base, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(base).relativeFilePath(path), ReadBytes(path));
    }
    return files;
}

// Hidden ones too, so that nothing a run keeps aside goes unseen.
QMap<QString, QByteArray> FilesBelow(const QString& base)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(base, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(base).relativeFilePath(path), ReadBytes(path));
    }
    return files;
}

class WindowsInstallerProducts : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(root.Path("packages")));
        package = BuildPackage(root, "suite.msi",
                               {{"{11111111-5555-4BBB-8CCC-000000000001}", "tool.txt"},
                                {"{11111111-5555-4BBB-8CCC-000000000002}", "readme.txt", "doc"}});
        ASSERT_FALSE(package.isEmpty());
    }

    QString Property(const QString& name) const
    {
        for (const QStringList& row : TestSupport::ExportMsiTable(package, "Property")) {
            if (row.value(0) == name) {
                return row.value(1);
            }
        }
        return QString();
    }

    TestSupport::TempSystemRoot root;
    /// Keeps the main log, and with it the verbose logs of the runs, in a folder of the test's own.
    TestSupport::LogCapture log;
    QString package;
};

TEST_F(WindowsInstallerProducts, InstallLaysTheFilesOutAsMsitoolsDoesAndRecordsTheProduct)
{
    const QString installDir = root.Path("apps/suite");
    Messages messages;
    const WindowsInstallerMessageHandler handler{&Collect, &messages};

    EXPECT_EQ(WindowsInstaller().Install(package, "INSTALLDIR=\"" + installDir + "\" REBOOT=ReallySuppress",
                                         &handler),
              0u);

    EXPECT_EQ(FilesBelow(installDir), ExtractedByMsitools(package, root.Path("msitools")));
    EXPECT_EQ(FilesBelow(installDir).keys(), (QStringList{"doc/readme.txt", "tool.txt"}));
    ASSERT_GE(messages.size(), 2);
    EXPECT_EQ(messages.last().first, WindowsInstaller::ResultMessage);
    EXPECT_EQ(messages.last().second, QVector<QString>{"0"});

    const std::optional<Platform::InstalledProduct> product =
        InstalledProducts::Find(Property("ProductCode"));
    ASSERT_TRUE(product.has_value());
    EXPECT_EQ(product->productCode, Property("ProductCode"));
    EXPECT_EQ(product->upgradeCode, Property("UpgradeCode"));
    EXPECT_EQ(product->version, Property("ProductVersion"));
    EXPECT_EQ(product->name, Property("ProductName"));
    EXPECT_EQ(product->installLocation, installDir);
    EXPECT_EQ(InstalledProducts::RelatedProducts(Property("UpgradeCode")), QStringList{ProductCode});
    EXPECT_TRUE(WindowsInstaller().IsInstalled(ProductCode));
    EXPECT_EQ(WindowsInstaller().GetProductCode(package), ProductCode);
    EXPECT_EQ(Core::Utils::CInstaller().Products(),
              std::vector<Core::Utils::MsiString>{ProductCode.toStdU16String()});

    const QString logFolder = QFileInfo(Core::Log::GetLogFilePath(false)).absolutePath();
    const QStringList logs = QDir(logFolder).entryList({"msi.suite.*.log"}, QDir::Files);
    ASSERT_EQ(logs.size(), 1) << logFolder.toStdString();
    EXPECT_TRUE(QRegularExpression(R"(^msi\.suite\.\d{4}\.\d{2}\.\d{2}\.\d{2}\.\d{2}\.\d{2}\.\d{6}\.log$)")
                    .match(logs.first())
                    .hasMatch())
        << logs.first().toStdString();
    const QString verbose = QString::fromUtf8(ReadBytes(QDir(logFolder).filePath(logs.first())));
    EXPECT_TRUE(verbose.contains("Custom actions of the package are not run."));
    EXPECT_TRUE(verbose.contains(installDir + "/doc/readme.txt"));
}

TEST_F(WindowsInstallerProducts, RemoveDeletesExactlyItsFilesAndReinstallRestoresMissingOnes)
{
    ASSERT_EQ(WindowsInstaller().Install(package, QString(), nullptr), 0u);
    const QString installDir = root.Path("opt/Sample Suite");
    const QString tool = installDir + "/tool.txt";
    ASSERT_TRUE(QFile::exists(tool));

    ASSERT_TRUE(QFile::remove(tool));
    EXPECT_EQ(WindowsInstaller().Reinstall(package, nullptr), 0u);
    EXPECT_EQ(ReadBytes(tool), "tool.txt\n");

    QFile userFile(installDir + "/settings.ini");
    ASSERT_TRUE(userFile.open(QIODevice::WriteOnly));
    userFile.close();
    Messages messages;
    const WindowsInstallerMessageHandler handler{&Collect, &messages};
    EXPECT_EQ(WindowsInstaller().Remove(ProductCode, QString(), &handler), 0u);
    EXPECT_EQ(FilesBelow(installDir).keys(), QStringList{"settings.ini"});
    EXPECT_FALSE(WindowsInstaller().IsInstalled(ProductCode));
    EXPECT_EQ(WindowsInstaller().Remove(ProductCode, QString(), &handler), 1605u);
    EXPECT_EQ(messages.last().second, QVector<QString>{"1605"});
}

TEST_F(WindowsInstallerProducts, ReinstallNeedsThePackageFileAndAnInstalledProduct)
{
    const QString missing = root.Path("packages/gone.msi");
    EXPECT_EQ(WindowsInstaller().Reinstall(missing, nullptr), 1603u);
    EXPECT_TRUE(log.Contains("File doesn't exist: " + missing));
    EXPECT_EQ(WindowsInstaller().Reinstall(package, nullptr), 1603u);
    EXPECT_TRUE(log.Contains("Product is not installed: " + package));
}

TEST_F(WindowsInstallerProducts, APackageWhoseFilesCannotBeWrittenFailsAndLeavesNothing)
{
    // The package puts a file named "data" and a folder named "data" into the same folder.
    const QString clash = BuildPackage(root, "clash.msi",
                                       {{"{11111111-5555-4BBB-8CCC-000000000003}", "data"},
                                        {"{11111111-5555-4BBB-8CCC-000000000004}", "inner.txt", "data"}});
    ASSERT_FALSE(clash.isEmpty());
    const QString installDir = root.Path("apps/clash");
    EXPECT_EQ(WindowsInstaller().Install(clash, "INSTALLDIR=" + installDir, nullptr), 1603u);
    EXPECT_TRUE(FilesBelow(installDir).isEmpty());
    EXPECT_FALSE(WindowsInstaller().IsInstalled(ProductCode));
}

// An install over the product's own files, as a repair lays them down again, that cannot record the product
// (its hive is refused): every file stays as it was, also one changed since, and the run's error names the
// hive.
TEST_F(WindowsInstallerProducts, AnInstallThatCannotRecordTheProductLeavesItsFilesAsTheyWere)
{
    const QString installDir = root.Path("apps/suite");
    ASSERT_EQ(WindowsInstaller().Install(package, "INSTALLDIR=" + installDir, nullptr), 0u);
    QFile tool(installDir + "/tool.txt");
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write("changed since\n");
    tool.close();
    const QMap<QString, QByteArray> before = FilesBelow(installDir);
    const QString hive = Platform::Registry::HivePath(Platform::RegistryHive::LocalMachine);
    ASSERT_TRUE(QFile::rename(hive, root.Path("moved.db")));
    ASSERT_TRUE(QFile::link(root.Path("moved.db"), hive));

    EXPECT_EQ(WindowsInstaller().Install(package, "INSTALLDIR=" + installDir, nullptr), 1603u);

    EXPECT_EQ(FilesBelow(installDir), before);
    EXPECT_TRUE(WindowsInstaller::TakeLastError().contains(hive + " is a symbolic link"));
}

TEST(WindowsInstallerClientProducts, AMachineWithoutProductsListsNoneAndEndsWithNoMoreItems)
{
    TestSupport::TempSystemRoot root;
    EXPECT_TRUE(Core::Utils::CInstaller().Products().empty());
    EXPECT_EQ(Core::Utils::GetLastMsiResult(), 259u);
}

TEST(MsiCommandLine, PropertiesAreReadWithQuotedValues)
{
    QMap<QString, QString> properties;
    ASSERT_TRUE(
        Platform::MsiProductSetup::ParseCommandLine(R"( A=1  B="two words" C="say ""hi""" D= )", properties));
    EXPECT_EQ(properties,
              (QMap<QString, QString>{{"A", "1"}, {"B", "two words"}, {"C", "say \"hi\""}, {"D", ""}}));
    for (const char* bad : {"novalue", "A=\"open", "=x", "A=\"x\"y"}) {
        QMap<QString, QString> ignored;
        EXPECT_FALSE(Platform::MsiProductSetup::ParseCommandLine(bad, ignored)) << bad;
    }
}

} // namespace
