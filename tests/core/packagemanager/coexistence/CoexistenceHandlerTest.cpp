#include "core/packagemanager/coexistence/CoexistenceHandler.h"
#include "core/manifest/Coexistence.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/packagemanager/coexistence/MsiCoexistence.h"
#include "core/platform/InstalledProducts.h"
#include "core/platform/MsiPackage.h"
#include "core/utils/WindowsInstaller.h"
#include "tests/support/InstalledMsiProduct.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/MsiBuilder.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using namespace BramoInstaller;
using namespace BramoInstaller::PackageManagerCommon;
using Platform::InstalledProducts;
using TestSupport::LogCapture;

namespace {

const QString UpgradeA = "{0F0E0D0C-2222-4B3A-8D9E-BA9876543210}";
const QString UpgradeB = "{0F0E0D0C-3333-4B3A-8D9E-BA9876543210}";
const QString Shared = "{11111111-AAAA-4BBB-8CCC-000000000001}";

struct Product
{
    QString code;
    QString upgrade;
    QString version;
    QString component;
};

const Product Old = {"{6A1C2E3F-0001-4A2B-9C3D-0123456789AB}", UpgradeA, "1.0.0", Shared};
const Product Newer = {"{6A1C2E3F-0002-4A2B-9C3D-0123456789AB}", UpgradeA, "9.5.0",
                       "{11111111-AAAA-4BBB-8CCC-000000000002}"};
const Product Other = {"{6A1C2E3F-0003-4A2B-9C3D-0123456789AB}", UpgradeB, "2.0.0", Shared};
const Product Unrelated = {"{6A1C2E3F-0004-4A2B-9C3D-0123456789AB}", UpgradeB, "3.0.0",
                           "{11111111-AAAA-4BBB-8CCC-000000000004}"};

/// Puts the product on the machine as an installation of a real package would leave it.
QStringList PutInstalled(const TestSupport::TempSystemRoot& root, const Product& product)
{
    TestSupport::MsiTestProduct package;
    package.productCode = product.code;
    package.upgradeCode = product.upgrade;
    package.version = product.version;
    package.name = "Product " + product.code.mid(10, 4);
    package.components = {{product.component, "tool.txt"}};
    return TestSupport::PutInstalledMsiProduct(root.Path(""), package);
}

DataModel::Coexistence Rules(const QString& upgrades)
{
    return TestSupport::ReadJsonText(QStringLiteral(R"({"upgrades":[%1]})").arg(upgrades),
                                     &DataModel::DeserializeCoexistence);
}

bool Installed(const Product& product)
{
    return InstalledProducts::Find(product.code).has_value();
}

class Coexistence : public testing::Test
{
protected:
    void SetUp() override
    {
        // The removals run without a main log, so Windows Installer writes its logs to the temporary folder.
        root.UseOwnTemporaryFolder();
        for (const Product& product : {Old, Newer, Other, Unrelated}) {
            files[product.code] = PutInstalled(root, product);
            ASSERT_FALSE(files[product.code].isEmpty());
        }
        manager->SetValue("Mode", "silent");
    }

    bool FilesPresent(const Product& product) const
    {
        for (const QString& file : files.value(product.code)) {
            if (!QFileInfo::exists(file)) {
                return false;
            }
        }
        return true;
    }

    TestSupport::TempSystemRoot root;
    QHash<QString, QStringList> files;
    std::shared_ptr<MetaVariables::MetaVariablesManager> manager =
        std::make_shared<MetaVariables::MetaVariablesManager>();
};

TEST(CoexistenceRules, EachKindOfRuleRemovesExactlyTheProductsItNames)
{
    struct Case
    {
        const char* label;
        QString rule;
        QList<Product> removed;
    };
    const QList<Case> cases = {
        {"upgrade code, every version",
         QStringLiteral(R"j({"action":"remove","msiUpgradeCode":"%1",
              "msiProductVersion":"[1.0,2.0)"})j")
             .arg(UpgradeA),
         {Old, Newer}},
        {"product code wins over upgrade code",
         QStringLiteral(R"({"action":"remove","msiUpgradeCode":"%1","msiProductCode":"%2"})")
             .arg(UpgradeB, Other.code),
         {Other}},
        {"component codes",
         QStringLiteral(R"({"action":"remove","msiComponentCodes":["%1"]})").arg(Shared),
         {Old, Other}},
    };
    auto manager = std::make_shared<MetaVariables::MetaVariablesManager>();
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.label);
        TestSupport::TempSystemRoot fresh;
        fresh.UseOwnTemporaryFolder();
        QHash<QString, QStringList> placed;
        for (const Product& product : {Old, Newer, Other, Unrelated}) {
            placed[product.code] = PutInstalled(fresh, product);
        }
        EXPECT_TRUE(CoexistenceHandler::Process(Rules(entry.rule), *manager));
        for (const Product& product : {Old, Newer, Other, Unrelated}) {
            bool expectedRemoved = false;
            for (const Product& removed : entry.removed) {
                expectedRemoved = expectedRemoved || removed.code == product.code;
            }
            EXPECT_EQ(InstalledProducts::Find(product.code).has_value(), !expectedRemoved)
                << product.code.toStdString();
            for (const QString& file : placed.value(product.code)) {
                EXPECT_EQ(QFileInfo::exists(file), !expectedRemoved) << file.toStdString();
            }
        }
    }
}

TEST_F(Coexistence, EmptyRulesAndRulesWithoutCodesChangeNothing)
{
    LogCapture log;
    EXPECT_TRUE(CoexistenceHandler::Process(Rules(""), *manager));
    EXPECT_TRUE(CoexistenceHandler::Process(Rules(R"({"action":"remove","debName":"tool"})"), *manager));
    EXPECT_EQ(log.Messages().filter("<CoexistenceHandler> Coexistence processing is started").size(), 2);
    EXPECT_EQ(log.Messages().filter("<CoexistenceHandler> Coexistence processing is completed").size(), 2);
    EXPECT_TRUE(log.Contains("<CoexistenceHandler> Unknown upgrade type"));
    for (const Product& product : {Old, Newer, Other, Unrelated}) {
        EXPECT_TRUE(Installed(product));
        EXPECT_TRUE(FilesPresent(product));
    }
}

TEST_F(Coexistence, AnUnresolvedRemovePropertyStopsTheProcessingAtItsRule)
{
    LogCapture log;
    const QString rules =
        QStringLiteral(R"({"action":"remove","msiProductCode":"%1","msiRemoveProperties":{"UI":"[Mode]"}},
                          {"action":"remove","msiProductCode":"%2","msiRemoveProperties":{"A":"x","B":"[Nowhere]"}},
                          {"action":"remove","msiProductCode":"%3"})")
            .arg(Old.code, Other.code, Unrelated.code);
    EXPECT_FALSE(CoexistenceHandler::Process(Rules(rules), *manager));
    EXPECT_TRUE(log.Contains("<CoexistenceHandler> Failed to resolve MSI install property: [Nowhere]"));
    EXPECT_TRUE(log.Contains("<CoexistenceHandler> Coexistence processing is completed with error"));
    EXPECT_TRUE(
        log.Contains(QStringLiteral("<MsiCoexistence> Uninstallation of MSI with product code %1 completed")
                         .arg(Old.code)));
    EXPECT_FALSE(Installed(Old));
    EXPECT_FALSE(FilesPresent(Old));
    EXPECT_TRUE(Installed(Other));
    EXPECT_TRUE(FilesPresent(Other));
    EXPECT_TRUE(Installed(Unrelated));
}

int Collect(void* user, int code, const QVector<QString>* fields)
{
    static_cast<QList<QPair<int, QVector<QString>>>*>(user)->append({code, *fields});
    return 0;
}

TEST_F(Coexistence, RemovalDeletesExactlyTheRecordedFilesAndASecondRemovalFindsNothing)
{
    const QString stranger = QFileInfo(files.value(Old.code).first()).absolutePath() + "/user-data.txt";
    TestSupport::WriteFile(stranger, "mine\n");
    QList<QPair<int, QVector<QString>>> messages;
    const Core::Utils::WindowsInstallerMessageHandler handler{&Collect, &messages};

    EXPECT_EQ(Core::Utils::WindowsInstaller().Remove(Old.code, "REBOOT=ReallySuppress", &handler), 0u);
    EXPECT_FALSE(FilesPresent(Old));
    EXPECT_TRUE(QFileInfo::exists(stranger)) << "a file the product did not install stays";
    EXPECT_TRUE(FilesPresent(Other));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().first, 15);
    EXPECT_EQ(messages.last().second, QVector<QString>{"0"});

    EXPECT_EQ(Core::Utils::WindowsInstaller().Remove(Old.code, QString(), &handler), 1605u);
    EXPECT_EQ(messages.last().second, QVector<QString>{"1605"});
}

TEST(MsiCoexistence, RemovePropertiesBecomeACommandLineInKeyOrder)
{
    EXPECT_EQ(
        MsiCoexistence::CommandLine({{"REBOOT", "ReallySuppress"}, {"A", "two words"}, {"Q", "say \"hi\""}}),
        R"(A="two words" Q="say ""hi""" REBOOT=ReallySuppress)");
}

} // namespace
