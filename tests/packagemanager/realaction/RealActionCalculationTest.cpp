/*
 * Checks, without running the engine, how DataManager turns a requested action and an install
 * status into a real action. The table-driven test records a case's registrations in a database in
 * a temporary folder, reads them back as rows, and hands them to DataManager with an installed
 * flag that the case supplies and nothing detects. All input is set before the calculation, and
 * then the action and the logged reason are compared. Two further tests cover what the table does
 * not: the install dir replaced by the calculation, and the exception for a missing one.
 */
#include "core/cachedb/CacheDatabase.h"
#include "core/cachedb/InstallDir.h"
#include "core/exception/CoreException.h"
#include "core/packagemanager/cachedb/CacheDatabaseWriter.h"
#include "packagemanager/DataManager.h"
#include "tests/support/LogCapture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace BramoInstaller::PackageManager {
namespace {

using DataModel::ManifestType;
using PackageManagerCommon::DB::CacheDatabase;
using PackageManagerCommon::DB::CacheDatabaseWriter;
using PackageManagerCommon::DB::Component;
using PackageManagerCommon::DB::InstallDir;
using PackageManagerCommon::DB::PackageRecord;
using PackageManagerCommon::DB::Product;

// The product DataManager is set to act for. A registration with this id counts as ours, any other
// id as a foreign product's.
const QString OurProduct = QStringLiteral("prod");
// Requested in the cases that pass an install dir. Its comparison with the recorded folder is
// case-sensitive: /opt/PKG counts as another folder, so the case that differs in letter case alone
// expects Install and not RegisterOnly.
const QString Folder = QStringLiteral("/opt/pkg");
const QString OtherFolder = QStringLiteral("/opt/other");

// One registration of the package in the cache database: its owner product and its folder.
struct Registration
{
    QString owner;
    QString folder;
};

// Input fields first, then the two expectations. The cases are written by position, and the
// neighbours productPackage and installed are both bool, so swapping them compiles and silently
// tests something else.
struct RealActionCase
{
    const char* name;
    RequestedAction requested;
    // True gives the component the type "product". Such cases have no registrations and are
    // decided by the requested action and installed: an install gives None when installed is true
    // and Install when it is false.
    bool productPackage;
    // Set independently of registrations, so a case can let the two disagree: installed without
    // rows for a package that is found but not recorded, or rows without installed for a stale
    // record.
    bool installed;
    std::vector<Registration> registrations;
    // Empty means that SetInstallDir is not called at all, which differs from passing an empty
    // path. Removing an ordinary package then ends in None, while repair is decided without a
    // folder.
    std::optional<QString> installDir;
    // Matters where the folder is shared: remove becomes Remove instead of UnRegisterOnly, whereas
    // unregister stays UnRegisterOnly.
    bool forced;
    // Passed to SetPackageType, apart from the component's own type text, which stays "zip" or
    // "product". The one msi case differs from its archive twin in this value and expects
    // RegisterOnly in place of Install, because the install dir is locked to the recorded folder.
    ManifestType type;
    RealAction expected;
    // Fragment of the reason in the log. Several rules give the same action, so the action alone
    // would not show that the intended one decided.
    const char* decisiveLine;
};

// The language is fixed to "en" because the lookups ask for "en"; another value here would make
// them miss the rows.
Component MakeComponent(const QString& id, const QString& version, const QString& type)
{
    return Component({{"id", id}, {"version", version}, {"language", "en"}, {"type", type}}, QString());
}

Product MakeProduct(const QString& id)
{
    return Product({{"id", id}, {"version", "2.0"}, {"language", ""}}, QString());
}

class RealActionCalculationTest : public ::testing::TestWithParam<RealActionCase>
{
protected:
    // The rows of the package after the case's registrations, read back from a real cache database.
    PackageManagerCommon::DB::RecordSets RegisteredRows(const RealActionCase& c)
    {
        // The database is needed only inside this call: the rows are returned by value, and
        // DataManager is handed those rows and not this object.
        CacheDatabase database(dir.filePath(QStringLiteral("cache.db")), CacheDatabase::Mode::ReadWrite);
        database.Open();
        CacheDatabaseWriter writer(database);
        // As the engine opens it: rows that are already there are kept.
        writer.SetInsertConflictPolicy(2);
        // Each registration is put with its own directory id, also when the folder repeats. Two
        // owners of /opt/pkg are put with dir0 and dir1, so the cases about a shared folder do not
        // rest on equal ids handed in here.
        int index = 0;
        for (const Registration& registration : c.registrations) {
            const QString dirId = QStringLiteral("dir%1").arg(index++);
            // The stored type is "zip" in every case, also for a product or msi case. Those
            // properties reach DataManager through SetComponent and SetPackageType instead.
            writer.PutComponentOwner(
                MakeComponent(QStringLiteral("pkg"), QStringLiteral("1.0"), QStringLiteral("zip")),
                MakeProduct(registration.owner), InstallDir(dirId, registration.folder, 0),
                PackageRecord({{"id", "pkg"}, {"version", "1.0"}}, QString()));
        }
        return database.GetComponentsStateById(QStringLiteral("pkg"), QStringLiteral("1.0"),
                                               QStringLiteral("en"));
    }

    QTemporaryDir dir;
};

TEST_P(RealActionCalculationTest, TheRuleOfTheRequestedActionDecides)
{
    const RealActionCase& c = GetParam();
    TestSupport::LogCapture log;
    DataManager data;
    data.SetRequestedAction(c.requested);
    data.SetComponent(MakeComponent(QStringLiteral("pkg"), QStringLiteral("1.0"),
                                    c.productPackage ? QStringLiteral("product") : QStringLiteral("zip")));
    data.SetProduct(MakeProduct(OurProduct));
    data.SetPackageType(c.type);
    data.SetForced(c.forced);
    // An unset value must skip the call, or the cases about a missing install dir would test an
    // empty one. The id "requested" is unlike the dir0 and dir1 of the registrations, so it cannot
    // match one of them by accident.
    if (c.installDir) {
        data.SetInstallDir(QStringLiteral("requested"), *c.installDir);
    }
    InstallStatus status;
    status.rows = RegisteredRows(c);
    // If the lookup missed or two registrations fell together, another rule would decide and might
    // even give the expected action. The fatal check ends the test before that can mislead.
    ASSERT_EQ(status.rows.size(), static_cast<int>(c.registrations.size()));
    status.installed = c.installed;
    data.SetInstallStatus(status);

    data.CalculateRealAction();

    EXPECT_EQ(data.GetRealAction(), c.expected);
    EXPECT_TRUE(log.Contains(QStringLiteral("Calculated RealAction is %1.").arg(RealActionName(c.expected))));
    EXPECT_TRUE(log.Contains(QString::fromUtf8(c.decisiveLine))) << c.decisiveLine;
}

using RA = RealAction;
using RQ = RequestedAction;
const ManifestType Zip = ManifestType::Zip;
const std::optional<QString> NoDir;

// The cases of an action form a chain of questions. Installing an ordinary package: not installed
// gives Install, even with a stale row of ours; installed without rows gives RegisterOnly; a row
// of ours gives None, whatever its folder; another product's row in /opt/pkg gives RegisterOnly,
// but in /opt/other it gives Install for an archive and RegisterOnly for msi. Removing our
// installed package gives Remove when the other product sits in /opt/other, but UnRegisterOnly
// when it shares /opt/pkg, unless forced.
INSTANTIATE_TEST_SUITE_P(
    Rows, RealActionCalculationTest,
    ::testing::Values(
        // Install.
        RealActionCase{"InstallProductInstalled",
                       RQ::Install,
                       true,
                       true,
                       {},
                       NoDir,
                       false,
                       Zip,
                       RA::None,
                       "The product is installed. Nothing to do, the real action is None."},
        RealActionCase{"InstallProductMissing",
                       RQ::Install,
                       true,
                       false,
                       {},
                       NoDir,
                       false,
                       Zip,
                       RA::Install,
                       "The product is not installed, install it."},
        RealActionCase{"InstallNotInstalledUnknown",
                       RQ::Install,
                       false,
                       false,
                       {},
                       Folder,
                       false,
                       Zip,
                       RA::Install,
                       "Package status is not installed."},
        RealActionCase{
            "InstallNotInstalledStaleRows",
            RQ::Install,
            false,
            false,
            {{OurProduct, Folder}},
            Folder,
            false,
            Zip,
            RA::Install,
            "But there is info about the package to be installed in Cache DB. Real action is Install."},
        RealActionCase{
            "InstallDetectedButUnknown",
            RQ::Install,
            false,
            true,
            {},
            Folder,
            false,
            Zip,
            RA::RegisterOnly,
            "There is no info in Cache DB about the installed package. Real action is register only."},
        RealActionCase{"InstallOursSameDir",
                       RQ::Install,
                       false,
                       true,
                       {{OurProduct, Folder}},
                       Folder,
                       false,
                       Zip,
                       RA::None,
                       "under the same product. Real Action is None."},
        RealActionCase{
            "InstallOursOtherDir",
            RQ::Install,
            false,
            true,
            {{OurProduct, OtherFolder}},
            Folder,
            false,
            Zip,
            RA::None,
            "The package is already registered under our product, but with another install dir. Real "
            "action is None."},
        RealActionCase{"InstallOtherProductSameDir",
                       RQ::Install,
                       false,
                       true,
                       {{"other", Folder}},
                       Folder,
                       false,
                       Zip,
                       RA::RegisterOnly,
                       "under another product. Real action is Register."},
        RealActionCase{
            "InstallOtherProductOtherDirArchive",
            RQ::Install,
            false,
            true,
            {{"other", OtherFolder}},
            Folder,
            false,
            Zip,
            RA::Install,
            "Package is installed, but not to the requested directory and registered under another "
            "product."},
        RealActionCase{
            "InstallDirDiffersInCaseOnly",
            RQ::Install,
            false,
            true,
            {{"other", "/opt/PKG"}},
            Folder,
            false,
            Zip,
            RA::Install,
            "Package is installed, but not to the requested directory and registered under another "
            "product."},
        RealActionCase{"InstallOtherProductOtherDirMsi",
                       RQ::Install,
                       false,
                       true,
                       {{"other", OtherFolder}},
                       Folder,
                       false,
                       ManifestType::Msi,
                       RA::RegisterOnly,
                       "Real action is Register with install dir locked to '/opt/other'."},
        // Remove.
        RealActionCase{"RemoveProductInstalled",
                       RQ::Remove,
                       true,
                       true,
                       {},
                       NoDir,
                       false,
                       Zip,
                       RA::Remove,
                       "The product is installed, remove it."},
        RealActionCase{"RemoveProductMissing",
                       RQ::Remove,
                       true,
                       false,
                       {},
                       NoDir,
                       false,
                       Zip,
                       RA::None,
                       "The product is not installed. Nothing to do, the real action is None."},
        RealActionCase{"RemoveNoInstallDir",
                       RQ::Remove,
                       false,
                       true,
                       {{OurProduct, Folder}},
                       NoDir,
                       false,
                       Zip,
                       RA::None,
                       "Install dir variable is not initialized. It means"},
        RealActionCase{"RemoveNotInstalledUnknown",
                       RQ::Remove,
                       false,
                       false,
                       {},
                       Folder,
                       false,
                       Zip,
                       RA::None,
                       "Nothing to remove. The real action is None."},
        RealActionCase{
            "RemoveNotInstalledOurs",
            RQ::Remove,
            false,
            false,
            {{OurProduct, Folder}},
            Folder,
            false,
            Zip,
            RA::UnRegisterOnly,
            "The package is registered under our product in Cache DB. The real action is Unregister."},
        RealActionCase{"RemoveNotInstalledOther",
                       RQ::Remove,
                       false,
                       false,
                       {{"other", Folder}},
                       Folder,
                       false,
                       Zip,
                       RA::None,
                       "The package is registered under another product. The real action is None."},
        RealActionCase{"RemoveInstalledNotOurs",
                       RQ::Remove,
                       false,
                       true,
                       {{"other", Folder}},
                       Folder,
                       false,
                       Zip,
                       RA::None,
                       "The package is not installed for our product. Nothing to do"},
        RealActionCase{"RemoveSharedDirForced",
                       RQ::Remove,
                       false,
                       true,
                       {{OurProduct, Folder}, {"other", Folder}},
                       Folder,
                       true,
                       Zip,
                       RA::Remove,
                       "Force mode is enabled. So, the real action is Remove."},
        RealActionCase{"RemoveSharedDir",
                       RQ::Remove,
                       false,
                       true,
                       {{OurProduct, Folder}, {"other", Folder}},
                       Folder,
                       false,
                       Zip,
                       RA::UnRegisterOnly,
                       "The package is registered with the same install dir under another product."},
        RealActionCase{"RemoveOursOnly",
                       RQ::Remove,
                       false,
                       true,
                       {{OurProduct, Folder}, {"other", OtherFolder}},
                       Folder,
                       false,
                       Zip,
                       RA::Remove,
                       "with the same install dir. Real action is Remove."},
        // Repair.
        RealActionCase{"RepairProductInstalled",
                       RQ::Repair,
                       true,
                       true,
                       {},
                       NoDir,
                       false,
                       Zip,
                       RA::Repair,
                       "The product is installed, repair it."},
        RealActionCase{"RepairProductMissing",
                       RQ::Repair,
                       true,
                       false,
                       {},
                       NoDir,
                       false,
                       Zip,
                       RA::None,
                       "The product is not installed. Nothing to do, the real action is None."},
        RealActionCase{"RepairOurs",
                       RQ::Repair,
                       false,
                       true,
                       {{OurProduct, Folder}},
                       NoDir,
                       false,
                       Zip,
                       RA::Repair,
                       "The package is installed under our product. Real action is Repair."},
        RealActionCase{"RepairNotOurs",
                       RQ::Repair,
                       false,
                       true,
                       {{"other", Folder}},
                       NoDir,
                       false,
                       Zip,
                       RA::None,
                       "Repair is call for the product which is not installed under our product."},
        RealActionCase{"RepairLostFiles",
                       RQ::Repair,
                       false,
                       false,
                       {{OurProduct, Folder}},
                       NoDir,
                       false,
                       Zip,
                       RA::Install,
                       "but is registered under our product in Cache DB. Real action is Install."},
        RealActionCase{"RepairUnknown",
                       RQ::Repair,
                       false,
                       false,
                       {},
                       NoDir,
                       false,
                       Zip,
                       RA::None,
                       "The package is not installed at all. Something goes wrong in installer logic."},
        // Unregister.
        RealActionCase{"UnregisterProductInstalled",
                       RQ::Unregister,
                       true,
                       true,
                       {},
                       NoDir,
                       false,
                       Zip,
                       RA::UnRegisterOnly,
                       "The product is installed, unregister it."},
        RealActionCase{"UnregisterNotInstalledUnknown",
                       RQ::Unregister,
                       false,
                       false,
                       {},
                       Folder,
                       false,
                       Zip,
                       RA::None,
                       "Nothing to unregister. The real action is None."},
        RealActionCase{"UnregisterSharedDirForced",
                       RQ::Unregister,
                       false,
                       true,
                       {{OurProduct, Folder}, {"other", Folder}},
                       Folder,
                       true,
                       Zip,
                       RA::UnRegisterOnly,
                       "Force mode is enabled. The real action is Unregister."},
        RealActionCase{"UnregisterOursOnly",
                       RQ::Unregister,
                       false,
                       true,
                       {{OurProduct, Folder}},
                       Folder,
                       false,
                       Zip,
                       RA::UnRegisterOnly,
                       "with the same install dir. Real action is Unregister."},
        RealActionCase{"UnregisterInstalledNotOurs",
                       RQ::Unregister,
                       false,
                       true,
                       {{"other", Folder}},
                       Folder,
                       false,
                       Zip,
                       RA::None,
                       "The package is not installed for our product. Nothing to do"},
        // Complete-session looks at nothing.
        RealActionCase{"CompleteSession",
                       RQ::CompleteSession,
                       false,
                       false,
                       {},
                       NoDir,
                       false,
                       Zip,
                       RA::CompleteSession,
                       "Start real action calculation."}),
    [](const ::testing::TestParamInfo<RealActionCase>& info) { return std::string(info.param.name); });

// Installing an msi that another product keeps in a different folder must reuse that folder, so
// the calculation changes the install dir as a side effect. The table checks the action and
// message of this rule; this test checks the changed path and id.
TEST(RealActionCalculationRulesTest, LockedInstallDirBecomesTheRecordedFolder)
{
    QTemporaryDir dir;
    CacheDatabase database(dir.filePath(QStringLiteral("cache.db")), CacheDatabase::Mode::ReadWrite);
    database.Open();
    // No conflict policy is set, as a single registration in a fresh database has no earlier row
    // to collide with. The temporary writer lasts until the end of this statement, which is enough
    // for one put.
    CacheDatabaseWriter(database).PutComponentOwner(
        MakeComponent(QStringLiteral("pkg"), QStringLiteral("1.0"), QStringLiteral("msi")),
        MakeProduct("other"), InstallDir(QStringLiteral("recorded"), OtherFolder, 0),
        PackageRecord({{"id", "pkg"}, {"version", "1.0"}}, QString()));
    DataManager data;
    data.SetRequestedAction(RequestedAction::Install);
    data.SetComponent(MakeComponent(QStringLiteral("pkg"), QStringLiteral("1.0"), QStringLiteral("msi")));
    data.SetProduct(MakeProduct(OurProduct));
    // Needed for the lock: with the zip type the same kind of row leads to Install, as the archive
    // case in the table shows.
    data.SetPackageType(ManifestType::Msi);
    data.SetInstallDir(QStringLiteral("requested"), Folder);
    // Filled by position: the rows first, then the installed flag. The flag has to be true,
    // because a package that is not installed is given Install even when rows exist, as the stale
    // case in the table shows.
    data.SetInstallStatus({database.GetComponentsStateById("pkg", "1.0", "en"), true});
    data.CalculateRealAction();
    EXPECT_EQ(data.GetInstallDir(), OtherFolder);
    // The id has to change together with the path; otherwise "requested" would be left naming a
    // folder it was not given for.
    EXPECT_EQ(data.GetInstallDirId(), QStringLiteral("recorded"));
}

// An install of an ordinary package cannot go on without a target folder, unlike a product
// install, whose cases pass with none, and unlike a removal, which ends in None.
TEST(RealActionCalculationRulesTest, InstallWithoutInstallDirFails)
{
    DataManager data;
    data.SetRequestedAction(RequestedAction::Install);
    // The type matters: "product" would take the path that needs no install dir. Product and
    // status are left unset, since the missing folder must be reported without them.
    data.SetComponent(MakeComponent(QStringLiteral("pkg"), QStringLiteral("1.0"), QStringLiteral("zip")));
    // A try block instead of an exception macro, because the message is compared too. An exception
    // of another type is not caught here, and GoogleTest reports it as a failure.
    try {
        data.CalculateRealAction();
        // Reached when nothing was thrown. FAIL records the failure and returns from the test, so
        // the handler below does not hide it.
        FAIL() << "no exception";
    } catch (const Core::CoreException& e) {
        EXPECT_EQ(e.GetMessage(), QStringLiteral("Install dir variable is not initialized."));
    }
}

} // namespace
} // namespace BramoInstaller::PackageManager
