/*
 * Builds the package manager wrapper over a prepared machine folder and checks what it finds,
 * creates and refuses. Each test writes or alters a signed manifest, constructs the wrapper and
 * reads either its getters or the reason for its failure. A failure shows in two places, the
 * exception and the list of user interface errors, and several tests compare both texts in full.
 * Locations can depend on the role of the process, so the tests either give both roles the same
 * path or work out the expected one from the current role.
 */
#include "installer/operations/PackageManager.h"
#include "core/cachedb/CacheDatabase.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/Process.h"
#include "installer/operations/UserTechnicalDirectories.h"
#include "installer/packages/Product.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"
#include "tests/support/SqliteCli.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::InstallClient {
namespace {

// The package manager as the installer finds it: the built Mervik in a program folder beside its signed
// manifest, which names the executable with its checksum and the database and package cache per role.
class PackageManagerTest : public ::testing::Test
{
protected:
    // The order counts: the manifest carries the executable's checksum, so that is taken first. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
        ASSERT_TRUE(log.IsOpen());
        // The error list is shared by the whole process. Errors left by an earlier test would
        // break the comparisons with the full list.
        Core::Log::ClearUserInterfaceErrors();
        checksum = Core::Utils::CalculateFileHash(mervik.ProgramFolder() + QStringLiteral("/Mervik"),
                                                  QCryptographicHash::Sha256);
        // Both roles get the same database, so tests that don't care about the role pass for an
        // administrator and for a plain user.
        ASSERT_TRUE(
            WriteManagerManifest(checksum, Path("var/lib/mervik/cache.db"), Path("var/lib/mervik/cache.db")));
        entry = Entry(mervik.ProgramFolder(), mervik.ProgramFolder());
    }

    // Turns a path relative to the prepared machine folder into a full one, so that the tests'
    // files stay inside it.
    QString Path(const QString& relative) { return mervik.Machine().Path(relative); }

    // Writes the manager's manifest together with a new signature, since changed content would no
    // longer fit the old one. Call it before constructing a PackageManager. The package caches
    // differ per role whatever databases are given: "machine-packages" and "user-packages" under
    // the same folder.
    bool WriteManagerManifest(const QString& sha256, const QString& perMachineDatabase,
                              const QString& perUserDatabase)
    {
        return mervik.WriteSignedFile(
            mervik.ManagerManifest(),
            QStringLiteral(R"({
    "id": "bramo.mervik", "version": "3.2.0", "type": "packagemanager", "logFolderPrefix": "Mervik",
    "payloads": [{"fileName": "Mervik", "sha256": "%1"}],
    "dataBaseLocation": {"perMachine": "%2", "perUser": "%3"},
    "unifiedPackagesCacheLocation": {"perMachine": "%4/machine-packages", "perUser": "%4/user-packages"}
})")
                .arg(sha256, perMachineDatabase, perUserDatabase, Path("var/lib/mervik"))
                .toUtf8());
    }

    // The installer manifest's package-manager entry, its folder per role.
    std::unique_ptr<DataModel::UnifiedPackageManifest> Entry(const QString& perMachine,
                                                             const QString& perUser)
    {
        // Each call writes the same file again, so it always holds the last entry made.
        const QString file = Path("installer/entry.json");
        TestSupport::WriteFile(file, QStringLiteral(R"({"id": "bramo.mervik", "version": "3.2.0",
            "type": "packagemanager", "installDir": {"id": "mervik",
            "linux": {"perMachine": "%1", "perUser": "%2"}}})")
                                         .arg(perMachine, perUser)
                                         .toUtf8());
        return DataModel::LoadManifest<DataModel::UnifiedPackageManifest>(file);
    }

    // The error list and the exception's text.
    QString ConstructionFailure(DataModel::UnifiedPackageManifest* manifest, bool serviceMode = false)
    {
        // The value stays in the shared variables after the call. A test that goes on to construct
        // a manager itself must set the mode it needs.
        variables.SetValue(QStringLiteral("ServiceMode"), serviceMode);
        try {
            // Built just for the attempt and destroyed at the end of the block, so nothing of it
            // is left open for the next try.
            PackageManager manager(manifest, &variables, QString(), false);
        } catch (const Core::CoreException& exception) {
            return exception.GetMessage();
        }
        // An empty text means that the construction succeeded. An exception of an unrelated type
        // is not caught and fails the test.
        return QString();
    }

    // Declared first and so destroyed last: the machine folder outlives the other members.
    TestSupport::MervikMachine mervik;
    TestSupport::LogCapture log;
    MetaVariables::MetaVariablesManager variables;
    // The SHA-256 of the Mervik executable in the program folder, as the manifest has to state it.
    QString checksum;
    std::unique_ptr<DataModel::UnifiedPackageManifest> entry;
};

TEST_F(PackageManagerTest, FindsMervikAndCreatesTheDatabaseWithItsSchema)
{
    // Without this the checks below could pass on a database that was there before.
    ASSERT_FALSE(QFileInfo::exists(Path("var/lib/mervik/cache.db")));
    PackageManager manager(entry.get(), &variables, QString(), false);
    EXPECT_EQ(manager.GetExecutablePath(), mervik.ProgramFolder() + QStringLiteral("/Mervik"));
    ASSERT_EQ(manager.GetExecutableChecksums().size(), 1);
    EXPECT_EQ(manager.GetExecutableChecksums().first().GetValue(), checksum);
    EXPECT_EQ(manager.GetDatabaseLocation(), Path("var/lib/mervik/cache.db"));
    // The database path is the same for both roles here, but the package cache is not, so the
    // expected folder follows the role of the process.
    EXPECT_EQ(manager.GetUnifiedPackagesCacheLocation(),
              Path(Core::Utils::IsUserAdmin() ? "var/lib/mervik/machine-packages"
                                              : "var/lib/mervik/user-packages"));
    ASSERT_NE(manager.GetCacheDatabase(), nullptr);
    // Asks the database file for one of its tables. A file that was created without its schema
    // would give an empty list.
    EXPECT_EQ(TestSupport::RunSqlite(
                  Path("var/lib/mervik/cache.db"),
                  QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'component_owner';")),
              QStringList{QStringLiteral("component_owner")});
    EXPECT_TRUE(log.Contains(QStringLiteral("Mervik executable location is %1, version is 3.2.0")
                                 .arg(manager.GetExecutablePath())));
    EXPECT_TRUE(log.Contains(QStringLiteral("Initialize package manager instance complete")));

    // A named instance keeps a database of its own.
    PackageManager second(entry.get(), &variables, QStringLiteral("second"), false);
    // The instance name goes in between the folder and the file: "cache.db" in "mervik" becomes
    // "mervik/instances/second/cache.db". The first manager is still alive, so the two exist side
    // by side.
    EXPECT_EQ(second.GetDatabaseLocation(), Path("var/lib/mervik/instances/second/cache.db"));
    EXPECT_TRUE(QFileInfo::exists(Path("var/lib/mervik/instances/second/cache.db")));
}

TEST_F(PackageManagerTest, AdministratorLocationsWinForAUserProcess)
{
    // The two roles get different databases here, or the test could not tell which one was chosen.
    ASSERT_TRUE(WriteManagerManifest(checksum, Path("machine/cache.db"), Path("user/cache.db")));
    PackageManager user(entry.get(), &variables, QString(), false);
    // The last argument asks for the machine-wide locations whatever the role. For an
    // administrator both managers end up with the same database; for a plain user only this one
    // uses "machine/cache.db".
    PackageManager admin(entry.get(), &variables, QString(), true);
    EXPECT_EQ(user.GetDatabaseLocation(),
              Path(Core::Utils::IsUserAdmin() ? "machine/cache.db" : "user/cache.db"));
    EXPECT_EQ(admin.GetDatabaseLocation(), Path("machine/cache.db"));
    EXPECT_EQ(admin.GetUnifiedPackagesCacheLocation(), Path("var/lib/mervik/machine-packages"));
    // The program folder still follows the process's role.
    EXPECT_EQ(admin.GetLocation(), mervik.ProgramFolder());
}

TEST_F(PackageManagerTest, AnUnsignedOrCorruptManifestStopsTheEngine)
{
    // The signature lies beside the manifest under the same name with ".sig" added. The manifest
    // itself is left unchanged, so it is the missing signature that stops the construction.
    ASSERT_TRUE(QFile::remove(mervik.ManagerManifest() + QStringLiteral(".sig")));
    const QString signature =
        QStringLiteral("Failed to load manifest file.\nCannot validate digital signature of "
                       "JSON document %1, signature is incorrect or signature file is missing.")
            .arg(mervik.ManagerManifest());
    EXPECT_EQ(ConstructionFailure(entry.get()), signature);
    // The exception and the user interface get the same text, and it must be reported once.
    EXPECT_EQ(Core::Log::GetUserInterfaceErrors(), QList<QString>{signature});
}

TEST_F(PackageManagerTest, ServiceModeFindsTheOtherRolesManager)
{
    // The folder of the process's role has none; the other role's has the signed one.
    const bool admin = Core::Utils::IsUserAdmin();
    // Puts the manager out of reach of the current role: an administrator finds "nothing" in the
    // per-machine folder, a plain user finds it in the per-user folder, and in both cases the
    // other folder is the real one.
    const std::unique_ptr<DataModel::UnifiedPackageManifest> split = Entry(
        admin ? Path("nothing") : mervik.ProgramFolder(), admin ? mervik.ProgramFolder() : Path("nothing"));
    EXPECT_FALSE(ConstructionFailure(split.get(), false).isEmpty());
    // The failed attempt left its error in the shared list.
    Core::Log::ClearUserInterfaceErrors();
    variables.SetValue(QStringLiteral("ServiceMode"), true);
    // The same split entry that failed a moment ago now works, so it is the service mode that
    // opens up the other role's folder.
    PackageManager manager(split.get(), &variables, QString(), false);
    EXPECT_EQ(manager.GetExecutablePath(), mervik.ProgramFolder() + QStringLiteral("/Mervik"));
}

TEST_F(PackageManagerTest, AWrongChecksumStopsTheEngineOutsideServiceMode)
{
    // The text has the length of a SHA-256 and the manifest is signed again, so loading it
    // succeeds and it is the comparison with the file that fails.
    ASSERT_TRUE(WriteManagerManifest(QString(64, QLatin1Char('0')), Path("var/lib/mervik/cache.db"),
                                     Path("var/lib/mervik/cache.db")));
    EXPECT_EQ(ConstructionFailure(entry.get()),
              QStringLiteral("Failed to validate package manager executable checksum."));
    // The user interface gets a longer text than the exception, one that names the file.
    EXPECT_EQ(Core::Log::GetUserInterfaceErrors(),
              QList<QString>{
                  QStringLiteral("Mervik is missing or corrupted.\nFailed to validate integrity of package "
                                 "manager executable file %1, checksum is incorrect or file is missing.")
                      .arg(mervik.ProgramFolder() + QStringLiteral("/Mervik"))});
    // In service mode the same manifest does not stop the construction, so the empty text is the
    // expected result.
    EXPECT_TRUE(ConstructionFailure(entry.get(), true).isEmpty());
}

TEST_F(PackageManagerTest, ADatabaseFolderThatCannotBeMadeStopsTheEngine)
{
    // A plain file stands where the folder should be. Unlike missing permissions, this also stops
    // a process that runs as root.
    TestSupport::WriteFile(Path("blocked"), "file");
    ASSERT_TRUE(WriteManagerManifest(checksum, Path("blocked/cache.db"), Path("blocked/cache.db")));
    // The exception names the database file and the obstacle on its path.
    EXPECT_EQ(ConstructionFailure(entry.get()),
              QStringLiteral("Failed to create package manager database location for '%1': '%2' is not a "
                             "folder.")
                  .arg(Path("blocked/cache.db"), Path("blocked")));
    // This text names the folder that could not be made, not the database file.
    EXPECT_EQ(Core::Log::GetUserInterfaceErrors(),
              QList<QString>{
                  QStringLiteral("Mervik database location can't be created.\nFailed to create location to "
                                 "store package manager database file %1.")
                      .arg(Path("blocked"))});

    // A link whose target is gone is refused even in service mode.
    ASSERT_TRUE(QFile::link(Path("gone"), Path("dangling")));
    // Nothing ever creates "gone", so the link leads nowhere. The manifest is written and signed
    // anew to send the database through it.
    ASSERT_TRUE(WriteManagerManifest(checksum, Path("dangling/cache.db"), Path("dangling/cache.db")));
    // The message names three paths in this order: the database, the link and the link's target.
    EXPECT_EQ(ConstructionFailure(entry.get(), true),
              QStringLiteral("Failed to create package manager database location for '%1': the link '%2' "
                             "on its path leads to '%3', which does not exist or leads on in a circle of "
                             "links.")
                  .arg(Path("dangling/cache.db"), Path("dangling"), Path("gone")));
}

TEST_F(PackageManagerTest, AProductInTheDatabaseIsMarkedInstalledWithItsFolder)
{
    // Mervik itself records the product's own package.
    TestSupport::MervikPackage own;
    // The product manifest below carries the same id, which is how the product is found in the
    // database.
    own.id = QStringLiteral("prod");
    const QString package = TestSupport::WriteMervikPackage(mervik, QStringLiteral("pkg"), own);
    ASSERT_FALSE(package.isEmpty());
    // The database of the machine's manager manifest is where Mervik records.
    ASSERT_EQ(mervik.RunPackage(QStringLiteral("install"), package).exitCode, 0)
        << mervik.LatestLog().toStdString();
    // Opened after the install, so the first count already has a row to find.
    PackageManager manager(entry.get(), &variables, QString(), false);
    const QString productFile = Path("installer/product.json");
    TestSupport::WriteFile(productFile,
                           R"({"id": "prod", "version": "1.0", "language": "en-us", "type": "product"})");
    // Declared before the product that is given its address, so the manifest is destroyed after
    // it.
    const std::unique_ptr<DataModel::UnifiedPackageManifest> productManifest =
        DataModel::LoadManifest<DataModel::UnifiedPackageManifest>(productFile);
    Product product(nullptr, productManifest.get());
    // Writes its result into the product: the installed flag and the install folder.
    manager.CountProductComponents(&product);
    EXPECT_TRUE(product.IsInstalled());
    // The product's JSON names no folder, so this one comes from what the install recorded.
    EXPECT_EQ(product.GetInstallDir(), Path("opt/pkg"));

    const QString otherFile = Path("installer/other.json");
    TestSupport::WriteFile(otherFile, R"({"id": "other", "version": "1.0", "type": "product"})");
    const std::unique_ptr<DataModel::UnifiedPackageManifest> otherManifest =
        DataModel::LoadManifest<DataModel::UnifiedPackageManifest>(otherFile);
    Product other(nullptr, otherManifest.get());
    // An id that has no row in the database is no error: the flag stays false and the folder
    // empty.
    manager.CountProductComponents(&other);
    EXPECT_FALSE(other.IsInstalled());
    EXPECT_TRUE(other.GetInstallDir().isEmpty());

    // The same package owned by a second product: two rows.
    TestSupport::PackageRunOptions second;
    // The package is the same and only the owning product differs, which adds a row and does not
    // replace the first.
    second.productId = QStringLiteral("prod2");
    ASSERT_EQ(mervik.RunPackage(QStringLiteral("install"), package, second).exitCode, 0);
    Product twice(nullptr, productManifest.get());
    // The manager was opened before the second install and still sees it, so the rows are read at
    // the time of the call. A fresh product makes sure that the flag comes from this count.
    manager.CountProductComponents(&twice);
    EXPECT_TRUE(twice.IsInstalled());
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Component of type Product is present in the database 2 times.")));
}

TEST(UserTechnicalDirectoriesTest, CreatesTheMissingFoldersAndGoesOnAfterAFailure)
{
    QTemporaryDir scratch;
    TestSupport::LogCapture log;
    TestSupport::WriteFile(scratch.filePath(QStringLiteral("file")), "x");
    UserTechnicalDirectories folders;
    // Four cases in one list: a new folder, one that can't be made because it would lie under a
    // plain file, one that exists already, and another new one. The failure comes before the last
    // entry, so that entry shows whether the work went on.
    folders.directories = {scratch.filePath(QStringLiteral("logs")),
                           scratch.filePath(QStringLiteral("file/below")), scratch.path(),
                           scratch.filePath(QStringLiteral("cache"))};
    folders.CreateDirsAndChangeTheOwner();
    // The folder that already existed is not listed, so "created" tells what is new and not what
    // is present.
    EXPECT_EQ(folders.created, (QStringList{scratch.filePath(QStringLiteral("logs")),
                                            scratch.filePath(QStringLiteral("cache"))}));
    // The folder that could not be made ends in a log message and not in an exception.
    EXPECT_TRUE(
        log.Contains(QStringLiteral("CreateDirsAndChangeTheOwner: unable to create '%1' technical directory")
                         .arg(scratch.filePath(QStringLiteral("file/below")))));
}

} // namespace
} // namespace BramoInstaller::InstallClient
