#include "core/utils/WindowsInstallerProduct.h"
#include "core/log/Log.h"
#include "core/utils/WindowsInstaller.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MsiBuilder.h"
#include "tests/support/TempSystemRoot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <memory>

using namespace BramoInstaller;
using Core::Utils::IWindowsInstaller;
using Core::Utils::IWindowsInstallerProduct;
using Core::Utils::WindowsInstaller;
using Core::Utils::WindowsInstallerProduct;

namespace {

const QString LineUpgrade = "{7C3E4A51-0000-4B3A-8D9E-BA9876543210}";
const QString OtherUpgrade = "{7C3E4A51-9999-4B3A-8D9E-BA9876543210}";
const QString FirstCode = "{7C3E4A51-1111-4A2B-9C3D-0123456789AB}";
const QString SecondCode = "{7C3E4A51-2222-4A2B-9C3D-0123456789AB}";
const QString ThirdCode = "{7C3E4A51-3333-4A2B-9C3D-0123456789AB}";
const QString UnknownCode = "{7C3E4A51-DEAD-4A2B-9C3D-0123456789AB}";
const QString ComponentA = "{33333333-0000-4BBB-8CCC-00000000000A}";
const QString ComponentB = "{33333333-0000-4BBB-8CCC-00000000000B}";
const QString ComponentC = "{33333333-0000-4BBB-8CCC-00000000000C}";

/// Opens the protected enumerations for the tests.
class InspectableInstaller : public WindowsInstaller
{
public:
    using WindowsInstaller::EnumerateComponentClients;
    using WindowsInstaller::EnumerateRelatedProducts;
};

struct Collected
{
    QStringList items;
    int stopAfter = -1;
};

bool CollectProduct(const QString& code, void* context)
{
    auto* collected = static_cast<Collected*>(context);
    collected->items.append(code);
    return collected->stopAfter > 0 && collected->items.size() >= collected->stopAfter;
}

bool CollectClient(const std::shared_ptr<IWindowsInstaller::IClient>& client, void* context)
{
    auto* collected = static_cast<Collected*>(context);
    collected->items.append(QStringList{client->GetId(), client->GetName(), client->GetVersion(),
                                        QFileInfo(client->GetInstallLocation()).fileName(),
                                        client->GetComponentPath().isEmpty() ? "-" : "path"}
                                .join(' '));
    return collected->stopAfter > 0 && collected->items.size() >= collected->stopAfter;
}

class WindowsInstallerProductSuite : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(root.Path("packages")));
        first =
            Build("first.msi", FirstCode, LineUpgrade, "1.0.0",
                  {{ComponentA, "a.txt"}, {ComponentB, "b.txt"}, {ComponentC, "c-with-longer-content.txt"}});
        second = Build("second.msi", SecondCode, LineUpgrade, "2.0.0", {{ComponentB, "b2.txt"}});
        third = Build("third.msi", ThirdCode, OtherUpgrade, "1.5.0", {{ComponentC, "c3.txt"}});
        ASSERT_FALSE(first.isEmpty() || second.isEmpty() || third.isEmpty());
    }

    QString Build(const QString& name, const QString& code, const QString& upgrade, const QString& version,
                  const QList<TestSupport::MsiTestComponent>& components)
    {
        TestSupport::MsiTestProduct product;
        product.productCode = code;
        product.upgradeCode = upgrade;
        product.version = version;
        product.name = "Line " + version;
        product.components = components;
        return TestSupport::BuildMsi(root.Path("packages"), name, product);
    }

    void InstallAll()
    {
        for (const QString& package : {first, second, third}) {
            ASSERT_EQ(
                WindowsInstaller().Install(
                    package, "INSTALLDIR=" + root.Path("apps/" + QFileInfo(package).baseName()), nullptr),
                0u);
        }
    }

    TestSupport::TempSystemRoot root;
    TestSupport::LogCapture log;
    QString first;
    QString second;
    QString third;
};

struct StatusCase
{
    const char* name;
    QString code;
    QString package; // "first" for the first package, "missing" for an absent file
    bool installFirst;
    int status;
    QString message;
    bool installed;
    bool available;
};

TEST_F(WindowsInstallerProductSuite, StatusesBeforeAndAfterInstallation)
{
    const QString missing = root.Path("packages/missing.msi");
    const QString differ = QString("\"Input msiProductCode and product code in \"%1\" aren't equal")
                               .arg(QDir::toNativeSeparators(first));
    const StatusCase cases[] = {
        {"nothing given", "", "", false, -4, "Product code or path to msi package should be defined", false,
         false},
        {"no code, missing package", "", "missing", false, -6,
         "msiProductCode is not defined and msiPath doesn't exist", false, false},
        {"unknown code, missing package", UnknownCode, "missing", false, -6,
         "msiProductCode is defined, but product not installed and msiPath doesn't exist", false, false},
        {"unknown code, no package", UnknownCode, "", false, 0, "Initialization completed successfuly", false,
         false},
        {"package not installed", "", "first", false, 0, "Initialization completed successfuly", false, true},
        {"codes differ", SecondCode, "first", false, -7, differ, false, false},
        {"package installed", "", "first", true, 0, "Initialization completed successfuly", true, true},
        {"code installed, no package", FirstCode, "", true, 0, "Initialization completed successfuly", true,
         false},
        {"codes differ, other installed", FirstCode, "second", true, -7,
         QString("\"Input msiProductCode and product code in \"%1\" aren't equal")
             .arg(QDir::toNativeSeparators(second)),
         true, false},
    };
    for (const StatusCase& item : cases) {
        SCOPED_TRACE(item.name);
        if (item.installFirst && !WindowsInstaller().IsInstalled(FirstCode)) {
            ASSERT_EQ(WindowsInstaller().Install(first, "INSTALLDIR=" + root.Path("apps/first"), nullptr),
                      0u);
        }
        const QString package = item.package == "first"     ? first
                                : item.package == "second"  ? second
                                : item.package == "missing" ? missing
                                                            : QString();
        const std::unique_ptr<IWindowsInstallerProduct> product(
            WindowsInstaller().CreateProduct(item.code, package));
        EXPECT_EQ(product->GetStatus(), item.status);
        EXPECT_EQ(product->GetStatusMessage(), item.message);
        EXPECT_EQ(product->IsProductInstalled(), item.installed);
        EXPECT_EQ(product->IsPackageAvailable(), item.available);
        if (item.available) {
            EXPECT_EQ(static_cast<WindowsInstallerProduct*>(product.get())->GetPackagePath(),
                      QDir::toNativeSeparators(package));
        }
    }
    EXPECT_TRUE(log.Contains("Loading msi begin"));
    EXPECT_TRUE(log.Contains("AnalyzeProductCode completed"));
    EXPECT_FALSE(WindowsInstaller().IsInstalled(QString()));
    EXPECT_TRUE(WindowsInstaller().IsInstalled(FirstCode));
    ASSERT_EQ(WindowsInstaller().Remove(FirstCode, QString(), nullptr), 0u);
    EXPECT_FALSE(WindowsInstaller().IsInstalled(FirstCode));
}

TEST_F(WindowsInstallerProductSuite, FilesSizeIsTheSumOfTheRealFileSizes)
{
    qint64 real = 0;
    const QStringList names = {"a.txt", "b.txt", "c-with-longer-content.txt"};
    for (int index = 0; index < names.size(); ++index) {
        real += QFileInfo(root.Path(QString("packages/source-%1-%2").arg(index).arg(names[index]))).size();
    }
    ASSERT_GT(real, 0);
    WindowsInstallerProduct product(QString(), first);
    EXPECT_EQ(product.GetFilesSize(), static_cast<quint64>(real));
    EXPECT_TRUE(log.Contains("Calculating files size"));
    EXPECT_EQ(product.GetFilesSize(), static_cast<quint64>(real));
    EXPECT_TRUE(log.Contains("Product size was already calculated, return its value "));

    ASSERT_EQ(WindowsInstaller().Install(first, "INSTALLDIR=" + root.Path("apps/first"), nullptr), 0u);
    qint64 installed = 0;
    for (const QString& name : names) {
        installed += QFileInfo(root.Path("apps/first/" + name)).size();
    }
    EXPECT_EQ(WindowsInstallerProduct(FirstCode, QString()).GetFilesSize(), static_cast<quint64>(installed))
        << "an installed product reads the package it was installed from";
}

bool StopAtFirstRow(const QVector<QString>& names, const QVector<QString>& values, void* context)
{
    *static_cast<QStringList*>(context) =
        QStringList(names.begin(), names.end()) + QStringList(values.begin(), values.end());
    return true;
}

TEST_F(WindowsInstallerProductSuite, QueriesStopWhenTheCallbackSaysSoAndFailWithTheirReason)
{
    const WindowsInstallerProduct product(QString(), first);
    QStringList seen;
    EXPECT_TRUE(
        product.ExecuteQuery("SELECT `Property`, `Value` FROM `Property` WHERE `Property` = 'ProductCode'",
                             &StopAtFirstRow, &seen));
    EXPECT_EQ(seen, (QStringList{"Property", "Value", "ProductCode", FirstCode}));
    EXPECT_FALSE(product.ExecuteQuery("SELECT `File` FROM `File`", nullptr, nullptr));
    EXPECT_FALSE(product.ExecuteQuery("SELECT * FROM `Missing`", &StopAtFirstRow, &seen));
    EXPECT_TRUE(log.Contains("Failed to compile query: Error 2259."));
    EXPECT_FALSE(product.ExecuteQuery("SELECT " + QString(260, 'x'), &StopAtFirstRow, &seen));
    const WindowsInstallerProduct nothing{QString(), QString()};
    EXPECT_FALSE(nothing.ExecuteQuery("SELECT `File` FROM `File`", &StopAtFirstRow, &seen));
}

TEST_F(WindowsInstallerProductSuite, FeaturesOfAnInstalledProduct)
{
    EXPECT_FALSE(WindowsInstallerProduct(FirstCode, QString()).IsFeatureInstalled("Main"));
    ASSERT_EQ(WindowsInstaller().Install(first, "INSTALLDIR=" + root.Path("apps/first"), nullptr), 0u);
    const WindowsInstallerProduct product(FirstCode, QString());
    EXPECT_TRUE(product.IsFeatureInstalled("Main"));
    EXPECT_FALSE(product.IsFeatureInstalled("Other"));
    EXPECT_FALSE(product.IsFeatureInstalled(QString()));
    EXPECT_EQ(WindowsInstaller().GetProductInfo(FirstCode, "VersionString"), "1.0.0");
    EXPECT_TRUE(WindowsInstaller().GetProductInfo(QString(), "VersionString").isEmpty());
    EXPECT_TRUE(WindowsInstaller().GetProductInfo(FirstCode, QString()).isEmpty());
}

TEST_F(WindowsInstallerProductSuite, RelatedProductsByUpgradeCode)
{
    InstallAll();
    const InspectableInstaller installer;
    struct Case
    {
        QString upgrade;
        int stopAfter;
        bool result;
        QStringList expected;
    };
    const Case cases[] = {
        {LineUpgrade, -1, false, {FirstCode, SecondCode}},
        {OtherUpgrade, -1, false, {ThirdCode}},
        {QString(), -1, false, {FirstCode, SecondCode, ThirdCode}},
        {LineUpgrade, 1, true, {FirstCode}},
        {UnknownCode, -1, false, {}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.upgrade.toStdString());
        Collected collected;
        collected.stopAfter = item.stopAfter;
        EXPECT_EQ(installer.EnumerateRelatedProducts(item.upgrade, &CollectProduct, &collected), item.result);
        EXPECT_EQ(collected.items, item.expected);
    }
    EXPECT_FALSE(installer.EnumerateRelatedProducts(LineUpgrade, nullptr, nullptr));
}

TEST_F(WindowsInstallerProductSuite, ComponentClientsByCombination)
{
    InstallAll();
    const InspectableInstaller installer;
    const QString setText = ComponentA + ";" + ComponentB + "," + ComponentC;
    Collected collected;
    EXPECT_FALSE(installer.EnumerateComponentClients(setText, QString(), &CollectClient, &collected));
    EXPECT_EQ(collected.items, (QStringList{FirstCode + " Line 1.0.0 1.0.0 first path",
                                            FirstCode + " Line 1.0.0 1.0.0 first -"}))
        << "A alone, then the one product having both B and C, with the filter as its path";

    Collected stopped;
    stopped.stopAfter = 1;
    EXPECT_TRUE(installer.EnumerateComponentClients(setText, "+", &CollectClient, &stopped))
        << "a stop during A ends only A; the stop in the pair ends the call";
    EXPECT_EQ(stopped.items.size(), 2);

    Collected byPath;
    EXPECT_FALSE(
        installer.EnumerateComponentClients(ComponentB, root.Path("apps/second"), &CollectClient, &byPath));
    EXPECT_EQ(byPath.items, QStringList{SecondCode + " Line 2.0.0 2.0.0 second path"});

    Collected none;
    EXPECT_FALSE(installer.EnumerateComponentClients(ComponentA + "," + ComponentB, root.Path("apps/second"),
                                                     &CollectClient, &none));
    EXPECT_TRUE(none.items.isEmpty());
    EXPECT_TRUE(log.Contains("No clients containing component combination :\""));
    EXPECT_FALSE(installer.EnumerateComponentClients(QString(), QString(), &CollectClient, &none));
    EXPECT_TRUE(log.Contains("Set of components' GUIDs isn't defined"));
}

} // namespace
