// What the engine tells the front end after a run, over a real signed installer manifest and the signed
// studio package: the user log of a run (opened, copied into the installation, removed with the product),
// the user's technical folders, the sizes of the selection, the initial download cache and the self-remove
// data.

#include "tests/installer/engine/StudioEngineTest.h"

#include "core/constants/NameConstants.h"
#include "core/instances/InstallerInstance.h"
#include "core/log/Log.h"
#include "installer/engine/SelfRemove.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "installer/packages/UnifiedObjectsPool.h"
#include "tests/support/CacheFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/SqliteCli.h"
#include "tests/support/StudioPackage.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using TestSupport::LogCapture;
using TestSupport::StudioPackage;

namespace {

// A file that cannot be opened yields the text "<missing>" instead of an empty array, so a failed
// comparison tells an absent file from one that exists but is empty.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The user's home lies below the temporary machine, the user logs go to its "logs" folder and the installer
// cache of the default instance is "<root>/cache/installer".
class InstallerInformationTest : public TestSupport::StudioEngineTest
{
protected:
    // The base set-up comes first because the lines after it already use the installer. Everything
    // the tests write is then steered below the temporary root: the home, the installer cache and,
    // through the working folder, the user logs.
    void SetUp() override
    {
        StudioEngineTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(Home()));
        // Set before any test body runs, so that code which looks up the home through the
        // environment finds the temporary folder and not the real home of whoever runs the tests.
        home.Set("HOME", QFile::encodeName(Home()));
        // The test that reads the package's state.json builds its path from this folder, so the
        // two must change together.
        installer->GetCurrentInstance()->SetInstallerCacheFolder(QDir(root.Path("cache/installer")));
        // The user logs are named by the direct policy, relative to the working folder.
        ASSERT_TRUE(QDir().mkpath(root.Path("logs")));
        // Must be read before the switch below, since TearDown goes back to this folder.
        workingFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(root.Path("logs")));
    }

    // The open user log and the working folder belong to the process and not to the fixture, so
    // both would carry over into the next test if they were left as they are.
    void TearDown() override
    {
        Core::Log::CloseUserLogFile();
        QDir::setCurrent(workingFolder);
    }

    QString Home() const { return root.Path("home/user"); }

    /// The studio product active in the mode, installing into directory; installed as a product when the
    /// mode needs it.
    Product* Activate(Core::InstallMode mode, const QString& directory)
    {
        // Every mode except Install passes true here, Download included.
        Product* product = AddStudio(mode != Core::InstallMode::Install);
        // EXPECT and not ASSERT: the fatal GoogleTest macros return without a value, which does
        // not compile in a function that returns a pointer.
        EXPECT_EQ(installer->SetActiveProduct(StudioPackage::ProductId(), StudioPackage::ProductVersion(),
                                              StudioPackage::ProductLanguage(), mode),
                  0);
        // Written straight into the variables of the graph's root, after the activation.
        // SetInstallationLocation is not involved, so none of its checks or answers come into play
        // and the directory need not exist.
        product->GetGraph()->root->metaVariables->SetValue(Core::Constants::InstallDir, directory);
        return product;
    }

    // The id as it stands in log file names and log messages. The tests build their expected texts
    // from it, so they do not depend on how it is put together.
    static QString ObjectId(Product* product) { return product->GetManifest()->GetObjectId(); }

    // A member and not a local of SetUp, so that the override lasts for the whole test.
    TestSupport::ScopedEnvironment home;
    QString workingFolder;
};

TEST_F(InstallerInformationTest, TheUserLogIsNamedAfterTheModeAndTheProductAndStartsWithBoth)
{
    Product* product = Activate(Core::InstallMode::Install, root.Path("opt/studio"));
    // Logged before the user log is opened. The empty error list checked below thus shows that
    // OpenUserLogFile drops what was gathered earlier, and not merely that nothing was reported.
    Core::Log::LogUserInterfaceError(QStringLiteral("an error of an earlier product"));
    installer->OpenUserLogFile();

    // With true the path is that of the user log, empty while none is open; with false it is that
    // of the main log.
    const QString userLog = Core::Log::GetLogFilePath(true);
    ASSERT_FALSE(userLog.isEmpty());
    EXPECT_EQ(QFileInfo(userLog).fileName(), QStringLiteral("install.%1.log").arg(ObjectId(product)));
    EXPECT_TRUE(installer->GetUserInterfaceErrors().isEmpty());
    // The file is read from disk next, so messages still waiting to be written have to reach it
    // first.
    Core::Log::FlushLogMessages();
    EXPECT_TRUE(ReadAll(userLog).contains(
        QStringLiteral("Product is set to %1. Mode is set to install.").arg(ObjectId(product)).toUtf8()));
}

// Two runs over one installation: in the first the target name is taken, in the second it is free.
// In both cases the package must end up recording the path inside the installation.
TEST_F(InstallerInformationTest, AfterAnInstallationTheUserLogGoesIntoTheInstallationAndIntoTheState)
{
    const QString installation = root.Path("opt/studio");
    ASSERT_TRUE(QDir().mkpath(installation));
    Product* product = Activate(Core::InstallMode::Install, installation);
    installer->OpenUserLogFile();
    // Taken while the log is open, because CopyRemoveUserLogFiles closes it and the path is empty
    // afterwards.
    const QString userLog = Core::Log::GetLogFilePath(true);
    const QString target = QDir::toNativeSeparators(installation + "/logs/" + QFileInfo(userLog).fileName());
    // A file of that name is already there: it stays, and the product's log is taken to be that one.
    TestSupport::WriteFile(target, "earlier");
    // No real installation takes place, so the test sets the outcome itself.
    product->GetGraph()->root->installState = ComponentData::Installed;

    installer->CopyRemoveUserLogFiles(ExecutionStatus::Success);
    EXPECT_TRUE(Core::Log::GetLogFilePath(true).isEmpty()) << "the user log is closed";
    EXPECT_EQ(ReadAll(target), "earlier");
    // The path is recorded although nothing was copied over the existing file.
    EXPECT_EQ(product->GetPackage()->GetUserLogFilePath(), target);
    // The recorded path must also reach the package's state file on disk, not just the object in
    // memory.
    const QString state = root.Path(QStringLiteral("cache/installer/bramo.installer/%1/state.json")
                                        .arg(product->GetPackage()->GetObjectId()));
    // Either separator style is accepted in the state file. On Linux both calls leave the path as
    // it is, so the two conditions coincide there.
    EXPECT_TRUE(ReadAll(state).contains(QDir::fromNativeSeparators(target).toUtf8()) ||
                ReadAll(state).contains(target.toUtf8()))
        << ReadAll(state).toStdString();
    // With a recorded path the answer comes from the package. The user log is closed by now, so it
    // could not be the source.
    EXPECT_EQ(installer->GetProductUserLogFile(product->GetIndex()), target);

    // A new log of the next run is copied whole.
    QFile::remove(target);
    // Mode and product are unchanged, so the next log gets the same file name and nextTarget
    // equals target. Without this reset the last check could pass on the path left over from the
    // first run.
    product->GetPackage()->SetUserLogFilePath(QString());
    // The first run closed the log, so it has to be opened again before there is anything to copy.
    installer->OpenUserLogFile();
    const QString nextLog = Core::Log::GetLogFilePath(true);
    installer->CopyRemoveUserLogFiles(ExecutionStatus::Success);
    const QString nextTarget =
        QDir::toNativeSeparators(installation + "/logs/" + QFileInfo(nextLog).fileName());
    EXPECT_EQ(ReadAll(nextTarget), ReadAll(nextLog));
    EXPECT_EQ(product->GetPackage()->GetUserLogFilePath(), nextTarget);
}

// The fallback has two steps: the main log while no user log is open, and the user log once there
// is one.
TEST_F(InstallerInformationTest, AProductWithoutARecordedLogIsAnsweredWithTheCurrentLog)
{
    LogCapture mainLog;
    // The empty third part leaves no trace in the text form, which is why the message below names
    // just 'bramo.unknown,v=1.0'.
    const Index unknown{QStringLiteral("bramo.unknown"), Core::Version("1.0"), QString()};
    EXPECT_EQ(installer->GetProductUserLogFile(unknown), Core::Log::GetLogFilePath(false));
    EXPECT_TRUE(
        mainLog.Contains("Cannot get location of user log file for product model 'bramo.unknown,v=1.0'"));

    // Activating another product does not make the unknown index known. Only the log that serves
    // as the fallback changes.
    Activate(Core::InstallMode::Install, root.Path("opt/studio"));
    installer->OpenUserLogFile();
    EXPECT_EQ(installer->GetProductUserLogFile(unknown), Core::Log::GetLogFilePath(true));
}

TEST_F(InstallerInformationTest, RemovingTheProductRemovesItsLogsAndEmptyFoldersUpToTheInstallationsParent)
{
    const struct
    {
        // Names the case in failure output and also its folder: "failed run" works in "opt/failed
        // run/studio", so files left by one case cannot affect another.
        const char* name;
        ExecutionStatus status;
        bool stillInstalled;
        bool otherLog;
        // Speaks of the folders, not of the product's own log. In the second case that log is
        // deleted, yet the logs folder and the installation stay because another product's log is
        // still in them.
        bool logsRemoved;
    } cases[] = {
        {"success", ExecutionStatus::Success, false, false, true},
        {"success with failures, another log kept", ExecutionStatus::SuccessWithFail, false, true, false},
        {"failed run", ExecutionStatus::Fail, false, false, false},
        {"cancelled run", ExecutionStatus::Cancel, false, false, false},
        {"still installed", ExecutionStatus::Success, true, false, false},
    };
    // One active product serves all the cases. Its directory is empty here and is set anew in each
    // round.
    Product* product = Activate(Core::InstallMode::Remove, QString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString above = root.Path(QStringLiteral("opt/%1").arg(QString::fromLatin1(c.name)));
        const QString installation = above + "/studio";
        product->GetGraph()->root->metaVariables->SetValue(Core::Constants::InstallDir, installation);
        // The name says "install" although the active mode is Remove, and it has text on both
        // sides of the object id. Logs of earlier runs must therefore be found by more than the
        // exact name a current log would get.
        const QString productLog =
            installation + QStringLiteral("/logs/BramoInstaller.install.%1.2026.log").arg(ObjectId(product));
        TestSupport::WriteFile(productLog, "log");
        const QString otherLog = installation + "/logs/BramoInstaller.install.bramo.other,v=1.0.2026.log";
        if (c.otherLog) {
            TestSupport::WriteFile(otherLog, "other");
        }
        ComponentNode* node = product->GetGraph()->root;
        // Decides whether a successful run may delete anything: a product still installed after
        // the run keeps its logs.
        node->installState = c.stillInstalled ? ComponentData::Installed : ComponentData::NotInstalled;

        LogCapture log;
        installer->CopyRemoveUserLogFiles(c.status);
        const bool removes =
            c.status == ExecutionStatus::Success || c.status == ExecutionStatus::SuccessWithFail;
        // The log survives if the run did not succeed or the product is still there. For "success"
        // this gives false || false, so it must be gone; for "still installed" it gives false ||
        // true, so it must remain.
        EXPECT_EQ(QFileInfo::exists(productLog), !removes || c.stillInstalled);
        EXPECT_EQ(QFileInfo::exists(installation + "/logs"), !c.logsRemoved);
        // The installation holds nothing but its logs folder, so once that goes it is empty and
        // goes too. The folder above is then empty as well but must stay.
        EXPECT_EQ(QFileInfo::exists(installation), !c.logsRemoved);
        EXPECT_TRUE(QFileInfo(above).isDir()) << "the folder that holds the installation always stays";
        if (c.otherLog) {
            EXPECT_TRUE(QFileInfo::exists(otherLog));
        }
        // Expected for the still installed product alone. Failed and cancelled runs keep the logs
        // too, but must not give this reason.
        EXPECT_EQ(log.Contains(
                      QStringLiteral("Active product '%1' is still installed, skip user log files removal.")
                          .arg(ObjectId(product))),
                  c.stillInstalled);
    }
}

TEST_F(InstallerInformationTest, TheUsersTechnicalFoldersAreMadeAfterAnInstallationOnly)
{
    const struct
    {
        Core::InstallMode mode;
        bool created;
    } cases[] = {
        {Core::InstallMode::Install, true},   {Core::InstallMode::Modify, true},
        {Core::InstallMode::Repair, true},    {Core::InstallMode::Remove, false},
        {Core::InstallMode::Download, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each round starts from empty folders. Otherwise the ones made for Install, Modify and
        // Repair would still be there when Remove and Download are checked.
        QDir(Home()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Home()));
        QDir(root.UserData()).removeRecursively();
        QDir(root.UserConfig()).removeRecursively();
        // Only the mode is set and no product is active, so the outcome rests on the mode alone.
        installer->SetMode(c.mode);
        LogCapture log;
        installer->CreateUserTechnicalDirectories();
        // In the user's data and configuration folders; nothing beside them in the home.
        EXPECT_EQ(QFileInfo(root.UserData() + "/bramo").isDir(), c.created);
        EXPECT_EQ(QFileInfo(root.UserConfig() + "/bramo").isDir(), c.created);
        // Hidden entries are included because a folder whose name starts with a dot would
        // otherwise go unnoticed.
        EXPECT_EQ(QDir(Home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{});
        EXPECT_EQ(log.Contains("CreateUserTechnicalDirectories: install mode doesnt fit, exit"), !c.created);
    }
}

TEST_F(InstallerInformationTest, SizesComeFromTheActiveGraph)
{
    LogCapture log;
    // Before any product is active there is no graph to ask: the answer is 0 with a log message,
    // not a failure.
    EXPECT_EQ(installer->GetDownloadSize(), 0);
    EXPECT_EQ(installer->GetInstallationSize(), 0);
    EXPECT_TRUE(log.Contains("Attempt to get download size from an empty graph"));
    EXPECT_TRUE(log.Contains("Attempt to get installation size from an empty graph"));

    Product* product = Activate(Core::InstallMode::Install, root.Path("opt/studio"));
    // Both sizes exceed 4294967295, the largest unsigned 32-bit number. Cut to 32 bits, 5000000000
    // would come back as 705032704, so a narrowing anywhere on the way is noticed.
    product->GetGraph()->downloadSize = 5000000000;
    product->GetGraph()->installationSize = 7000000000;
    EXPECT_EQ(installer->GetDownloadSize(), 5000000000);
    EXPECT_EQ(installer->GetInstallationSize(), 7000000000);
}

TEST_F(InstallerInformationTest, TheInitialDownloadCacheIsTheInstancesResolvedFolder)
{
    installer->GetCurrentInstance()->SetInstanceCacheFolder(QDir(root.Path("downloads")));
    LogCapture log;
    installer->InitializeDownloadCacheLocation();
    EXPECT_EQ(installer->GetDownloadCacheLocation(), root.Path("downloads"));
    EXPECT_FALSE(installer->IsDownloadCacheLocationFixed());
    EXPECT_TRUE(log.Contains(
        QStringLiteral("Set initial value of download cache location to '%1'.").arg(root.Path("downloads"))));

    // A bracketed name that stands for no known variable cannot be resolved. The call then only
    // logs the raw path and leaves the location from the first call in place.
    installer->GetCurrentInstance()->SetInstanceCacheFolder(QDir("[NoSuchFolder]/downloads"));
    installer->InitializeDownloadCacheLocation();
    EXPECT_TRUE(log.Contains(
        "Failed to resolve path to installer download cache location: '[NoSuchFolder]/downloads'"));
    EXPECT_EQ(installer->GetDownloadCacheLocation(), root.Path("downloads")) << "kept as it was";
}

// Without the package manager the whole answer is empty: even the installer's own location, which
// does not belong to Mervik, is left out.
TEST_F(InstallerInformationTest, WithoutThePackageManagerNothingIsOfferedForRemoval)
{
    LogCapture log;
    const SelfRemove data = installer->GetSelfRemoveData();
    EXPECT_TRUE(data.GetItems().isEmpty());
    EXPECT_TRUE(data.GetInstallerLocation().isEmpty());
    EXPECT_TRUE(log.Contains("Failed to get Mervik object"));
}

// Writes "<root>/installer/installer.json" for a machine where Mervik is installed: the installer's caches
// below the root and its Mervik package in the machine's program and data folders; signed by the machine's
// authority. Answers the manifest's path, empty when the signing failed.
QString WriteSignedInstallerWithMervik(TestSupport::MervikMachine& mervik)
{
    TestSupport::TempSystemRoot& machine = mervik.Machine();
    const QString path = machine.Path("installer/installer.json");
    // %1 is the machine's root, %2 Mervik's program folder and %3 its data folder. The perMachine
    // and perUser paths are the same throughout, so the tests hold whichever scope is in use.
    TestSupport::WriteFile(
        path, QStringLiteral(R"({"id": "bramo.installer", "version": "5.1.2", "type": "installer",
            "installerCacheLocation": {"perMachine": "%1/cache", "perUser": "%1/cache"},
            "downloadCacheLocation": {"perMachine": "%1/downloads", "perUser": "%1/downloads"},
            "payloads": [{"fileName": "installer", "size": 10}],
            "packages": [{"id": "bramo.mervik", "version": "3.2.0", "type": "packagemanager",
                "installDir": {"id": "mervik", "linux": {"perMachine": "%2", "perUser": "%2"}},
                "dataBaseLocation": {"perMachine": "%3/cache.db", "perUser": "%3/cache.db"},
                "unifiedPackagesCacheLocation": {"perMachine": "%3/packages", "perUser": "%3/packages"}}]})")
                  .arg(machine.Root(), mervik.ProgramFolder(), mervik.DataFolder())
                  .toUtf8());
    // Signing comes last because the signature covers the file's content; a later change to the
    // manifest needs a new signature.
    return mervik.Sign(path) ? path : QString();
}

// The engine initialised over a machine where Mervik is installed, with a second installation instance
// whose cache database records the folder "opt/taken" as an installation folder.
TEST(InstallerInstancesTest, AFolderThatAnotherInstanceInstallsIntoIsRefused)
{
    TestSupport::MervikMachine mervik;
    ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
    ASSERT_TRUE(mervik.WriteManagerManifestWithProgram());
    TestSupport::TempSystemRoot& machine = mervik.Machine();
    const QString data = mervik.DataFolder();
    const QString path = WriteSignedInstallerWithMervik(mervik);
    ASSERT_FALSE(path.isEmpty());
    // The second instance has two folders of the same name: this one in the installer's cache and
    // one in Mervik's data folder that holds its database.
    ASSERT_TRUE(QDir().mkpath(machine.Path("cache/instances/second")));
    const QString taken = machine.Path("opt/taken");
    const QString secondDatabase = data + "/instances/second/cache.db";
    // The database has to be created first, since the insert needs its install_dir table.
    TestSupport::CreateCacheDatabase(secondDatabase);
    TestSupport::RunSqlite(secondDatabase,
                           QStringLiteral("INSERT INTO install_dir VALUES (1, 'dir', '%1');").arg(taken));

    TestSupport::OpenInstaller installer(path);
    installer.CreateInstance(QString());
    ASSERT_EQ(installer.Initialize(true), 0);
    EXPECT_EQ(installer.GetDownloadCacheLocation(), machine.Path("downloads"));
    StudioPackage studio(machine, mervik.Authority());
    ASSERT_TRUE(studio.IsValid());
    // The order matters: the content is loaded, the product is made from the first package in it,
    // its graph is loaded, and only then can SetActiveProduct find it by id, version and language.
    Package* package =
        installer.GetPackagesPool().Add(studio.ManifestPath(), installer.GetSharedMetaVariables());
    package->LoadContent();
    Product* product = installer.GetProductsPool().Add(package, package->GetPackages().front().get());
    ASSERT_EQ(product->LoadGraph(), Core::ReturnCode::Success);
    ASSERT_EQ(installer.SetActiveProduct(StudioPackage::ProductId(), StudioPackage::ProductVersion(),
                                         StudioPackage::ProductLanguage(), Core::InstallMode::Install),
              0);
    QList<SetLocationStatus> answers;
    // SetInstallationLocation answers through this signal. No event loop runs in the test, so the
    // answer has to arrive during the call itself.
    QObject::connect(&installer, &IInstaller::InstallationLocationProcessed,
                     [&answers](SetLocationStatus status) { answers.append(status); });

    LogCapture log;
    installer.SetInstallationLocation(taken);
    // Fatal on purpose: with no answer, the access to answers[0] below would be out of range.
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0], SetLocationStatus::FailedDirectoryOccupied);
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Cannot change installation directory to '%1', because the requested "
                                    "path is occupied by another instance")
                         .arg(taken)));
    EXPECT_NE(installer.GetInstallationLocation(), taken);
}

// The self-removal data of an engine initialised over a machine where Mervik is installed: what it offers
// for removal follows the references the cache databases hold and the number of installation instances.
class SelfRemoveDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
        ASSERT_TRUE(mervik.WriteManagerManifestWithProgram());
        // Only the manifest is prepared here. The engines are made in the tests, so that each can
        // first change the database or the folders that the engine will look at.
        manifest = WriteSignedInstallerWithMervik(mervik);
        ASSERT_FALSE(manifest.isEmpty());
    }

    // The keys offered by a freshly initialised engine.
    QStringList OfferedKeys()
    {
        // A new engine for every call, gone again on return, so an answer never rests on what an
        // earlier engine had read.
        TestSupport::OpenInstaller installer(manifest);
        installer.CreateInstance(QString());
        EXPECT_EQ(installer.Initialize(true), 0);
        return installer.GetSelfRemoveData().GetItems().keys();
    }

    // The database that the manifest names as dataBaseLocation, and so the one of the current
    // instance. Other instances have theirs below "instances" in the same data folder.
    QString Database() const { return mervik.DataFolder() + "/cache.db"; }

    TestSupport::MervikMachine mervik;
    QString manifest;
};

const QStringList InstallerKeys{"applicationCacheLocation", "installerCacheLocation", "installerLocation"};
// "packageManagerSharedManifestLocation" is not listed because the tests only require it to be
// absent when there is a reference, not to be offered when there is none.
const QStringList MervikKeys{"packageManagerDataBaseLocation", "packageManagerLocation"};

TEST_F(SelfRemoveDataTest, WithoutReferencesTheInstallerAndMervikAreOfferedAndAReferenceKeepsMervik)
{
    const QStringList everything = OfferedKeys();
    for (const QString& key : InstallerKeys + MervikKeys) {
        EXPECT_TRUE(everything.contains(key))
            << key.toStdString() << " " << everything.join(' ').toStdString();
    }
    // Any record of the current database is a reference to Mervik, not to the installer.
    TestSupport::RunSqlite(Database(),
                           QStringLiteral("INSERT INTO install_dir VALUES (1, 'dir', '/opt/x');"));
    const QStringList withReference = OfferedKeys();
    for (const QString& key : InstallerKeys) {
        EXPECT_TRUE(withReference.contains(key)) << key.toStdString();
    }
    for (const QString& key : MervikKeys + QStringList{"packageManagerSharedManifestLocation"}) {
        EXPECT_FALSE(withReference.contains(key)) << key.toStdString();
    }
}

TEST_F(SelfRemoveDataTest, APackageOfThisInstallerInTheDatabaseKeepsTheInstallerAndMervik)
{
    // One engine serves both questions. The row is inserted and later changed after Initialize, so
    // GetSelfRemoveData has to look into the database on each call.
    TestSupport::OpenInstaller first(manifest);
    first.CreateInstance(QString());
    ASSERT_EQ(first.Initialize(true), 0);
    // The value 'bramo.installer' goes into installer_id and equals the id in the manifest; that
    // match makes the row a reference to this installer.
    TestSupport::RunSqlite(Database(),
                           QStringLiteral("INSERT INTO package VALUES (1, 'bramo.studio.package', "
                                          "'1.0', 'bramo.installer', '/c', '/d');"));
    LogCapture log;
    const QStringList offered = first.GetSelfRemoveData().GetItems().keys();
    EXPECT_TRUE(log.Contains("Found a reference to Installer in the current database"));
    // A reference to the installer holds back everything: its own folders, Mervik's and the folder
    // of the instances.
    for (const QString& key : InstallerKeys + MervikKeys + QStringList{"instancesLocation"}) {
        EXPECT_FALSE(offered.contains(key)) << key.toStdString();
    }
    // A package of another installer is no reference to this one.
    TestSupport::RunSqlite(Database(),
                           QStringLiteral("UPDATE package SET installer_id = 'other.installer';"));
    // Only the installer's keys are checked here, because the row is still a record in the
    // database and as such a reference to Mervik.
    const QStringList other = first.GetSelfRemoveData().GetItems().keys();
    for (const QString& key : InstallerKeys) {
        EXPECT_TRUE(other.contains(key)) << key.toStdString();
    }
}

TEST_F(SelfRemoveDataTest, TheInstancesFolderGoesOnlyWithTheDefaultInstanceAlone)
{
    const QString instances = mervik.Machine().Path("cache/instances");
    ASSERT_TRUE(QDir().mkpath(instances));
    // The instances folder exists but is empty, so the default instance is the only one and the
    // folder may go.
    EXPECT_TRUE(OfferedKeys().contains("instancesLocation"));
    // An empty subfolder is enough to count as another instance; no database is needed for it.
    ASSERT_TRUE(QDir().mkpath(instances + "/second"));
    EXPECT_FALSE(OfferedKeys().contains("instancesLocation"));
}

} // namespace
