/*
 * Runs the installer engine on a test machine for each table row and checks which real action it
 * chose, why, and which owner rows are left. A test first writes the row's registrations into the
 * cache database, then builds the package and its options, runs the engine, and at last reads the
 * log and the owners back. The registrations have to come first, since the engine's decision
 * depends on them. The fixture's machine ties the steps together: its data folder holds the
 * database that both the test and the engine use.
 */
#include "core/cachedb/CacheDatabase.h"
#include "core/cachedb/InstallDir.h"
#include "core/packagemanager/cachedb/CacheDatabaseWriter.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"

#include <QDir>

#include <gtest/gtest.h>

#include <vector>

namespace BramoInstaller::TestSupport {
namespace {

using PackageManagerCommon::DB::CacheDatabase;
using PackageManagerCommon::DB::CacheDatabaseWriter;
using PackageManagerCommon::DB::Component;
using PackageManagerCommon::DB::InstallDir;
using PackageManagerCommon::DB::PackageRecord;
using PackageManagerCommon::DB::Product;

// Folders below the machine's root: the one every run asks for, and one recorded by someone else.
const QString Requested = QStringLiteral("opt/pkg");
const QString Elsewhere = QStringLiteral("opt/other");

// One registration the cache database holds before the run.
struct Owner
{
    // Product id. "prod" is the product the run acts for, so its rows count as our own, and
    // another id stands for a foreign product.
    QString product;
    QString folder;
};

enum class Detect
{
    None,    ///< no detect condition: the database's rows alone say whether the package is installed
    Present, ///< the detect condition is true
    Absent,  ///< the detect condition is false
    Broken,  ///< the detect condition cannot be evaluated: the database's rows decide again
};

// One scenario: what is recorded and asked for, then what must come out. The table fills it by
// position, so a field added or moved here shifts the meaning of the values in the rows.
struct Row
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    const char* action;
    // Used for the recorded component as well as for the manifest, so that both agree. It can
    // change the outcome: when another product keeps the package elsewhere, an exe is only
    // registered while a zip is installed.
    QString type;
    Detect detect;
    std::vector<Owner> owners;
    bool force;
    const char* realAction;
    // A piece of the log text that belongs to the rule which decided. It separates rows with the
    // same real action: None can mean that the package is ours already, or that a removal found no
    // row of ours.
    const char* decisiveLine;
    /// The owner rows after the run, as "<package>|<product>".
    QStringList ownersAfter;
};

class MervikRealAction : public ::testing::TestWithParam<Row>
{
protected:
    void SetUp() override { ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString(); }

    // The registrations as the engine itself writes them: the run's product with its id, version and
    // language, the package's component with the manifest's id, version text and normalised language.
    void Register(const std::vector<Owner>& owners, const QString& type)
    {
        // The engine has not run yet, so this folder may be missing, and a database file cannot be
        // created in a missing folder. mkpath also makes missing parents and accepts a folder that
        // exists.
        QDir().mkpath(mervik.DataFolder());
        // Database and writer are local to this call, so they are destroyed before the engine is
        // started on the same file. The writer is declared second and therefore goes first, while
        // its database still exists.
        CacheDatabase database(mervik.DatabasePath(), CacheDatabase::Mode::ReadWrite);
        database.Open();
        CacheDatabaseWriter writer(database);
        // Set before the first put, because a row with two owners puts the same component and
        // package record twice. With this policy the rows already there are kept.
        writer.SetInsertConflictPolicy(2);
        for (const Owner& owner : owners) {
            // The directory id follows the folder: "prod" and "other" both in Requested get
            // "pkgdir" and so share one install dir, while an owner in Elsewhere gets "otherdir".
            const bool requested = owner.folder == Requested;
            writer.PutComponentOwner(
                Component({{"id", "bramo.pkg"}, {"version", "1.0"}, {"language", "en-us"}, {"type", type}},
                          QString()),
                Product({{"id", owner.product}, {"version", "1.0"}, {"language", ""}}, QString()),
                InstallDir(requested ? QStringLiteral("pkgdir") : QStringLiteral("otherdir"),
                           mervik.Machine().Path(owner.folder), 0),
                PackageRecord({{"id", "bramo.pkg"}, {"version", "1.0"}}, QString()));
        }
    }

    MervikMachine mervik;
};

TEST_P(MervikRealAction, TheRunLogsTheRealActionOfItsRowAndCarriesItOut)
{
    const Row& row = GetParam();
    Register(row.owners, row.type);
    MervikPackage package;
    package.type = row.type;
    PackageRunOptions options;
    // With Present the expression reads [Present] == 'yes' and the property is yes, so it holds.
    // With Absent the property is no, so it does not. Broken puts a lone opening parenthesis after
    // the operator, which cannot be evaluated whatever the property is. None adds neither
    // condition nor property.
    if (row.detect != Detect::None) {
        package.members =
            QStringLiteral(R"("detectCondition": {"expression": "[Present] == %1"})")
                .arg(row.detect == Detect::Broken ? QStringLiteral("(") : QStringLiteral("'yes'"));
        options.extraArguments << QStringLiteral("--property")
                               << (row.detect == Detect::Present ? QStringLiteral("Present=yes")
                                                                 : QStringLiteral("Present=no"));
    }
    if (row.force) {
        options.extraArguments << QStringLiteral("--force");
    }
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
    ASSERT_FALSE(manifest.isEmpty());

    const ProcessResult result = mervik.RunPackage(QString::fromUtf8(row.action), manifest, options);

    // Rows that end in None or have a broken condition must succeed as well. The check is not
    // fatal, so the log is still examined after a failed run.
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    // The prefix and the closing dot pin the whole name: RegisterOnly alone would also be found
    // inside UnRegisterOnly.
    EXPECT_TRUE(log.contains(QStringLiteral("Calculated RealAction is RealAction::%1.").arg(row.realAction)))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QString::fromUtf8(row.decisiveLine))) << row.decisiveLine;
    // The database decides in this case, so the action would be the same if the condition had
    // never been looked at. This message proves that its evaluation was tried and failed.
    if (row.detect == Detect::Broken) {
        EXPECT_TRUE(log.contains(QStringLiteral("<GetPackageInstallStatusFromDetectCondition> Evaluation of "
                                                "condition for the package bramo.pkg failed")));
    }
    // Sorting makes the comparison independent of the order in which the rows are read. The
    // expected lists therefore have to be sorted too: Theirs comes before Ours, as "other" is less
    // than "prod".
    QStringList owners = mervik.Owners();
    owners.sort();
    EXPECT_EQ(owners, row.ownersAfter);
}

const QString Zip = QStringLiteral("zip");
const QString Ours = QStringLiteral("bramo.pkg|prod");
const QString Theirs = QStringLiteral("bramo.pkg|other");

// Some rows differ in one field to show what it decides. For a folder owned by both products,
// remove without force unregisters and leaves Theirs, while force removes and leaves no owner. A
// forced unregister clears both rows too, but its action stays UnRegisterOnly. Rows of type
// product end with no owners even when the action is Install, since no component registration is
// expected from them.
INSTANTIATE_TEST_SUITE_P(
    Rows, MervikRealAction,
    ::testing::Values(
        // Install.
        Row{"InstallOfAnUnknownPackage",
            "install",
            Zip,
            Detect::None,
            {},
            false,
            "Install",
            "Package status is not installed.",
            {Ours}},
        Row{"InstallOfADetectedButUnrecordedPackage",
            "install",
            Zip,
            Detect::Present,
            {},
            false,
            "RegisterOnly",
            "There is no info in Cache DB about the installed package. Real action is register only.",
            {Ours}},
        Row{"InstallOfARecordedButUndetectedPackage",
            "install",
            Zip,
            Detect::Absent,
            {{"other", Elsewhere}},
            false,
            "Install",
            "But there is info about the package to be installed in Cache DB. Real action is Install.",
            {Theirs, Ours}},
        Row{"InstallIntoTheFolderOfAnotherProduct",
            "install",
            Zip,
            Detect::None,
            {{"other", Requested}},
            false,
            "RegisterOnly",
            "under another product. Real action is Register.",
            {Theirs, Ours}},
        Row{"InstallOfAnExeThatAnotherProductKeepsElsewhere",
            "install",
            QStringLiteral("exe"),
            Detect::None,
            {{"other", Elsewhere}},
            false,
            "RegisterOnly",
            "Package cannot be installed to another dir (msi, rpm, exe types). Real action is Register with "
            "install dir locked to '",
            {Theirs, Ours}},
        Row{"InstallOfAnArchiveThatAnotherProductKeepsElsewhere",
            "install",
            Zip,
            Detect::None,
            {{"other", Elsewhere}},
            false,
            "Install",
            "Package is installed, but not to the requested directory and registered under another product.",
            {Theirs, Ours}},
        Row{"InstallOfAPackageOursElsewhere",
            "install",
            Zip,
            Detect::None,
            {{"prod", Elsewhere}},
            false,
            "None",
            "The package is already registered under our product, but with another install dir. Real action "
            "is None.",
            {Ours}},
        Row{"InstallOfAPackageOursHere",
            "install",
            Zip,
            Detect::None,
            {{"prod", Requested}},
            false,
            "None",
            "under the same product. Real Action is None.",
            {Ours}},
        Row{"InstallWithADetectConditionThatCannotBeEvaluated",
            "install",
            Zip,
            Detect::Broken,
            {{"prod", Requested}},
            false,
            "None",
            "under the same product. Real Action is None.",
            {Ours}},
        Row{"InstallOfADetectedProduct",
            "install",
            QStringLiteral("product"),
            Detect::Present,
            {},
            false,
            "None",
            "The product is installed. Nothing to do, the real action is None.",
            {}},
        Row{"InstallOfAMissingProduct",
            "install",
            QStringLiteral("product"),
            Detect::Absent,
            {},
            false,
            "Install",
            "The product is not installed, install it.",
            {}},
        // Remove.
        Row{"RemoveFromAFolderSharedWithAnotherProduct",
            "remove",
            Zip,
            Detect::None,
            {{"prod", Requested}, {"other", Requested}},
            false,
            "UnRegisterOnly",
            "The real action is Unregister.",
            {Theirs}},
        Row{"ForcedRemoveFromAFolderSharedWithAnotherProduct",
            "remove",
            Zip,
            Detect::None,
            {{"prod", Requested}, {"other", Requested}},
            true,
            "Remove",
            "Force mode is enabled. So, the real action is Remove.",
            {}},
        Row{"RemoveOfAPackageOnlyWeOwn",
            "remove",
            Zip,
            Detect::None,
            {{"prod", Requested}},
            false,
            "Remove",
            "there are no other products having the same package with the same install dir. Real action is "
            "Remove.",
            {}},
        Row{"RemoveOfAStaleRow",
            "remove",
            Zip,
            Detect::Absent,
            {{"prod", Requested}},
            false,
            "UnRegisterOnly",
            "The package is registered under our product in Cache DB. The real action is Unregister.",
            {}},
        Row{"RemoveOfAnotherProductsPackage",
            "remove",
            Zip,
            Detect::None,
            {{"other", Requested}},
            false,
            "None",
            "we've not found the specified component<->product in DB. So, the real action is None.",
            {Theirs}},
        // Unregister.
        Row{"ForcedUnregisterNeverRemoves",
            "unregister",
            Zip,
            Detect::None,
            {{"prod", Requested}, {"other", Requested}},
            true,
            "UnRegisterOnly",
            "Force mode is enabled. The real action is Unregister.",
            {}},
        Row{"UnregisterOfAPackageOnlyWeOwn",
            "unregister",
            Zip,
            Detect::None,
            {{"prod", Requested}},
            false,
            "UnRegisterOnly",
            "there are no other products having the same package with the same install dir. Real action is "
            "Unregister.",
            {}},
        // Repair.
        Row{"RepairOfOurInstalledPackage",
            "repair",
            Zip,
            Detect::None,
            {{"prod", Requested}},
            false,
            "Repair",
            "The package is installed under our product. Real action is Repair.",
            {Ours}},
        Row{"RepairOfARecordedButMissingPackage",
            "repair",
            Zip,
            Detect::Absent,
            {{"prod", Requested}},
            false,
            "Install",
            "The package is not installed, but is registered under our product in Cache DB. Real action is "
            "Install.",
            {Ours}},
        Row{"RepairOfAnotherProductsPackage",
            "repair",
            Zip,
            Detect::None,
            {{"other", Requested}},
            false,
            "None",
            "Repair is call for the product which is not installed under our product. Something goes wrong "
            "in "
            "installer logic.",
            {Theirs}}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

} // namespace
} // namespace BramoInstaller::TestSupport
