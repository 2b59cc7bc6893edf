/*
 * Builds two small MSI packages, records them as installed and searches them with
 * MsiDatabaseSearcher by product code, upgrade code or components, optionally narrowed by path or
 * version range. Most tests go through an environment variable, as real callers would, while the
 * last one asks the searcher for its product lists directly. A hit answers the product's install
 * location, or its code if no location is recorded; a miss answers the boolean false and not a
 * null value.
 */
#include "core/metavariables/MsiDatabaseSearcher.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/platform/InstalledProducts.h"
#include "core/platform/MsiPackage.h"
#include "core/platform/WindowsInstaller.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MsiBuilder.h"
#include "tests/support/TempSystemRoot.h"

#include <gtest/gtest.h>

#include <memory>

using namespace BramoInstaller;
using MetaVariables::MetaVariablesManager;
using MetaVariables::MsiDatabaseSearcher;
using namespace BramoInstaller::Platform;
using namespace BramoInstaller::TestSupport;

namespace {

const QString UpgradeCode = "{0F0E0D0C-2222-4B3A-8D9E-BA9876543210}";
// OldProduct comes before NewProduct both in install order and when the codes are sorted as text.
// Tests that expect the old product first depend on this, so keep that order when changing the
// codes.
const QString OldProduct = "{6A1C2E3F-1111-4A2B-9C3D-0123456789AB}";
const QString NewProduct = "{6A1C2E3F-3333-4A2B-9C3D-0123456789AB}";
const QString ComponentA = "{11111111-AAAA-4BBB-8CCC-00000000000A}";
const QString ComponentB = "{11111111-AAAA-4BBB-8CCC-00000000000B}";
// The fixture never registers this code, so it serves as the miss in searches. One test below
// registers it itself as a product without a location.
const QString Unknown = "{DEADBEEF-0000-4000-8000-000000000000}";

/// Two products of one upgrade code, built with wixl and recorded as installed: the old one owns the
/// components A and B, the new one only B.
class MsiDatabaseSearcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install(OldProduct, "1.2.3", {{ComponentA, "a.txt"}, {ComponentB, "b.txt"}});
        Install(NewProduct, "2.0.0", {{ComponentB, "b.txt"}});
    }

    // A failed ASSERT leaves only this helper, so SetUp still goes on to the next Install; the
    // failure is recorded all the same and the test body does not run.
    void Install(const QString& code, const QString& version, const QList<MsiTestComponent>& components)
    {
        MsiTestProduct product;
        product.productCode = code;
        product.upgradeCode = UpgradeCode;
        product.version = version;
        product.components = components;
        // The version names both the package file and the install location, so two products in one
        // test need different versions.
        const QString path = BuildMsi(root.Path(""), version + ".msi", product);
        ASSERT_FALSE(path.isEmpty());
        const std::unique_ptr<MsiPackage> package = MsiPackage::Open(path);
        ASSERT_TRUE(package);
        ASSERT_EQ(InstalledProducts::Register(InstalledProducts::FromPackage(*package, Location(version),
                                                                             RegistryHive::LocalMachine)),
                  Registry::Status::Ok);
    }

    QString Location(const QString& version) const { return root.Path("apps/Product-" + version); }

    // Empty arguments mean that the criterion is not used. The defaults set no path and accept any
    // version, which keeps the simple searches short.
    QVariant Search(const QString& productCode, const QString& upgradeCode, const QStringList& components,
                    const QString& installPath = QString(),
                    const Core::VersionRange& range = Core::VersionRange())
    {
        environment->AddSearcher(
            std::make_shared<MsiDatabaseSearcher>(environment.get(), QStringList{"Found"}, productCode,
                                                  upgradeCode, components, installPath, range));
        return environment->GetValue("Found", false);
    }

    // As a member it exists before SetUp runs, which needs it for the package files and the
    // install locations.
    TempSystemRoot root;
    std::shared_ptr<MetaVariablesManager> environment = std::make_shared<MetaVariablesManager>();
};

TEST_F(MsiDatabaseSearcherTest, SearchesAnswerTheFoundProductsInstallLocationOrFalse)
{
    struct Case
    {
        const char* label;
        QString productCode;
        QString upgradeCode;
        QStringList components;
        QString installPath;
        QString range;
        // Holds either a location text or the boolean false, hence a variant.
        QVariant expected;
    };
    // ComponentA belongs to the old product alone, so A with B must give 1.2.3. ComponentB belongs
    // to both, so B alone gives the first product, again 1.2.3, until the path text Product-2
    // rules out apps/Product-1.2.3 and leaves 2.0.0. An unknown product code is not rescued by a
    // valid upgrade code.
    const QList<Case> cases = {
        {"product code", NewProduct, {}, {}, {}, {}, Location("2.0.0")},
        {"product code wins over upgrade code", Unknown, UpgradeCode, {}, {}, {}, false},
        {"upgrade code, any version", {}, UpgradeCode, {}, {}, {}, Location("1.2.3")},
        {"upgrade code in a range", {}, UpgradeCode, {}, {}, "[2.0,3.0)", Location("2.0.0")},
        {"upgrade code outside every range", {}, UpgradeCode, {}, {}, "[5.0,6.0)", false},
        {"unknown upgrade code", {}, Unknown, {}, {}, {}, false},
        {"components owned by one product", {}, {}, {ComponentA, ComponentB}, {}, {}, Location("1.2.3")},
        {"second component alone", {}, {}, {ComponentB}, {}, {}, Location("1.2.3")},
        {"first component not owned", {}, {}, {ComponentB, Unknown}, {}, {}, false},
        {"components below a path", {}, {}, {ComponentB}, "Product-2", {}, Location("2.0.0")},
        {"path in another letter case", {}, {}, {ComponentB}, "product-2", {}, false},
        {"nothing to search by", {}, {}, {}, {}, {}, false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.label);
        // A new environment for each case keeps searchers and stored answers of earlier cases out
        // of the result.
        environment = std::make_shared<MetaVariablesManager>();
        const Core::VersionRange range =
            entry.range.isEmpty() ? Core::VersionRange() : Core::VersionRange(entry.range);
        const QVariant found =
            Search(entry.productCode, entry.upgradeCode, entry.components, entry.installPath, range);
        EXPECT_EQ(found, entry.expected);
        // Variants of different numeric types can compare equal, so the type is checked as well: a
        // miss has to be a real boolean, not for example the number 0.
        EXPECT_EQ(found.typeId(), entry.expected.typeId());
    }
    // Passing UiLevelNoChange returns the level in force without setting another one. The searches
    // are expected to have left the installer's own interface switched off.
    EXPECT_EQ(WindowsInstaller::SetInternalUI(WindowsInstaller::UiLevelNoChange, nullptr),
              WindowsInstaller::UiLevelNone);
}

TEST_F(MsiDatabaseSearcherTest, AProductWithoutInstallLocationAnswersItsCode)
{
    // Only the product code is filled in, so the search finds the product but has no location to
    // give and falls back to the code.
    InstalledProduct product;
    product.productCode = Unknown;
    ASSERT_EQ(InstalledProducts::Register(product), Registry::Status::Ok);
    LogCapture log;
    EXPECT_EQ(Search(Unknown, {}, {}), Unknown);
    EXPECT_TRUE(
        log.Messages().contains("<MetaVariablesManager> Product doesn't contain the information about "
                                "InstallDir, that's why value is set as Product GUID!"));
    EXPECT_TRUE(
        log.Messages().contains("<MetaVariablesManager> The Product with GUID " + Unknown + " was found!"));
}

TEST_F(MsiDatabaseSearcherTest, AnUnreadableVersionEndsTheSearchAsNotFound)
{
    InstalledProduct broken;
    broken.productCode = "{6A1C2E3F-0000-4A2B-9C3D-0123456789AB}";
    // This upgrade code differs from the fixture's, which makes the broken product the only
    // candidate. Its version cannot be compared with the range, and the error has to end as an
    // ordinary miss instead of an exception.
    broken.upgradeCode = "{0F0E0D0C-9999-4B3A-8D9E-BA9876543210}";
    broken.version = "not a version";
    ASSERT_EQ(InstalledProducts::Register(broken), Registry::Status::Ok);
    LogCapture log;
    EXPECT_EQ(Search({}, broken.upgradeCode, {}, {}, Core::VersionRange("[1.0,2.0]")), false);
    EXPECT_TRUE(log.Messages().contains(
        "<MetaVariablesManager> Error occurred while getting data about MSI package"));
    EXPECT_TRUE(log.Messages().contains("<MetaVariablesManager> The Product is not found!"));
}

TEST_F(MsiDatabaseSearcherTest, FindAllProductsListsEveryMatch)
{
    const MsiDatabaseSearcher byUpgrade(environment.get(), {"x"}, {}, UpgradeCode, {}, {},
                                        Core::VersionRange());
    EXPECT_EQ(byUpgrade.FindAllProducts(), QStringList({OldProduct, NewProduct}));
    const MsiDatabaseSearcher byComponent(environment.get(), {"x"}, {}, {}, {ComponentB}, {},
                                          Core::VersionRange());
    EXPECT_EQ(byComponent.FindAllProducts(), QStringList({OldProduct, NewProduct}));
    // Both products own ComponentB, but with false the search stops at the first match, whereas
    // FindAllProducts above lists both.
    EXPECT_EQ(byComponent.FindProducts(false), QStringList({OldProduct}));
}

} // namespace
