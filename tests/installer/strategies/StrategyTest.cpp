/*
 * Runs the install, remove, repair and download strategies on a machine made for each test, and
 * judges them by what is left behind: files, owner rows in the cache database, cache folders and
 * log messages. A test loads the product with LoadProduct, which also takes in the installed
 * states, and then usually hands a new strategy to machine.Run, which returns the reported
 * statuses. Tests about a later run install first and load again, because the graph has to reflect
 * what the first run did. The key folder is shared by the suite, while the machine and the log
 * belong to one test.
 */
#include "SampleProductMachine.h"

#include "installer/graph/Selection.h"
#include "installer/strategies/DownloadOnlyStrategy.h"
#include "installer/strategies/InstallStrategy.h"
#include "installer/strategies/RemoveStrategy.h"
#include "installer/strategies/RepairStrategy.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SqliteCli.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::InstallClient::InstallerState {
namespace {

using TestSupport::StrategyReport;

// Ids without version or language: InstallPart adds those as a suffix, while the owner rows and
// the repository path of a payload use the bare id.
const QString Runtime = QStringLiteral("bramo.sample.runtime");
const QString Hello = QStringLiteral("bramo.sample.hello");
const QString Docs = QStringLiteral("bramo.sample.hello.docs");
const QString Themes = QStringLiteral("bramo.sample.themes");
const QString Configuration = QStringLiteral("bramo.sample.setup");
const QString Sample = QStringLiteral("bramo.sample");

// One file that each kind of unit lays: the msi, zip, tgz, cup and exe packages.
const QStringList UnitFiles = {"runtime/runtime.txt", "bin/hello", "share/doc/hello/README",
                               "share/hello/themes/dark.theme", "etc/hello.conf"};

// The install part of a run in its fixed order: what a component needs before it, the product last.
QStringList InstallPart(const QString& version)
{
    // For version 2.0 the first package line is "Install bramo.sample.runtime,v=2.0,l=en-us". The
    // list has twelve entries, the number that the install test cuts from the log, so a change
    // here has to be matched there.
    const QString suffix = QStringLiteral(",v=%1,l=en-us").arg(version);
    return {"Updating package state...", "Preparing installation...", "Protecting installation location...",
            "Finalizing removal. It may take up to 5 minutes...", "Install " + Runtime + suffix,
            "Install " + Hello + suffix, "Install " + Docs + suffix, "Install " + Themes + suffix,
            "Install " + Configuration + suffix, "Install " + Sample + suffix,
            // The test loads no translations, so the text stays its key.
            "[FinalizingInstallation]", "Updating package state..."};
}

// The strategies driven the way the engine drives them, on the sample product's package and the built Mervik.
class StrategyTest : public ::testing::Test
{
protected:
    // Runs before the first fixture object is constructed, which matters because the initializer
    // of machine already dereferences authority.
    static void SetUpTestSuite() { authority = std::make_unique<QTemporaryDir>(); }
    // Resetting here removes the temporary folder when the suite ends, not during the destruction
    // of static objects.
    static void TearDownTestSuite() { authority.reset(); }

    void SetUp() override
    {
        // The machine is built by a member initializer, where an ASSERT cannot stop the test, so
        // its outcome is checked here; a fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString();
        ASSERT_TRUE(log.IsOpen());
    }

    QString Installed(const QString& relative) { return machine.InstallDir() + QLatin1Char('/') + relative; }
    QString Shortcut()
    {
        return machine.Path(QStringLiteral("usr/share/applications/Bramo Sample/Hello.desktop"));
    }
    QString StateFile()
    {
        // The object id includes the version, so the path belongs to the version in use at the
        // time of the call.
        return machine.InstallerCache() + QLatin1Char('/') + machine.PackageObjectId() +
               QStringLiteral("/state.json");
    }
    /// The warnings and errors of the engine's log, to explain a failed run.
    std::string Problems()
    {
        // The anchored pattern keeps lines that begin with the level. Tests stream this text into
        // an assertion, where it is evaluated only if the assertion fails.
        return log.LeveledMessages()
            .filter(QRegularExpression(QStringLiteral("^(ERROR|WARNING) : ")))
            .join('\n')
            .toStdString();
    }
    StrategyReport Install()
    {
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this method
        // has one to return. A failed load is recorded and the run is still tried.
        EXPECT_NE(machine.LoadProduct(Core::InstallMode::Install), nullptr);
        InstallStrategy strategy;
        return machine.Run(strategy);
    }
    QStringList OwnerRows()
    {
        // The product's own package owns itself and has no owner row.
        QStringList rows;
        // The order matches the sorted rows from Owners. Sorting compares the whole row, and '.'
        // comes before '|', so "bramo.sample.hello.docs|" precedes "bramo.sample.hello|". Docs
        // being first is also what lets the modify test drop its row with mid(1).
        for (const QString& id : {Docs, Hello, Runtime, Configuration, Themes}) {
            rows.append(id + QLatin1Char('|') + Sample);
        }
        return rows;
    }

    static std::unique_ptr<QTemporaryDir> authority;
    // The test framework makes a new fixture object for each test, so what one test installs does
    // not reach the next. Members are built in this order, so log starts after the machine is set
    // up and ends before it is taken down.
    TestSupport::SampleProductMachine machine{authority->filePath(QStringLiteral("ca"))};
    TestSupport::LogCapture log;
};

std::unique_ptr<QTemporaryDir> StrategyTest::authority;

// Looks past the reported status: the installed tool is run, and one file per kind of unit, the
// shortcut, the saved state and the database rows are checked, so a unit that reports success
// without laying its file is noticed.
TEST_F(StrategyTest, AnInstallLaysEveryComponentRecordsThemAndEndsWithProcessCompleted)
{
    const StrategyReport report = Install();
    ASSERT_EQ(report.completed, QList<ExecutionStatus>{ExecutionStatus::Success}) << Problems();
    EXPECT_EQ(report.started.last(), QStringLiteral("Process completed. 100"));
    const TestSupport::ProcessResult hello =
        TestSupport::RunProcess(Installed(QStringLiteral("bin/hello")), {"strategy"});
    EXPECT_EQ(hello.standardOutput, "Hello from the Bramo sample, strategy!\n");
    for (const QString& file : UnitFiles) {
        EXPECT_TRUE(QFileInfo::exists(Installed(file))) << file.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(Shortcut()));
    EXPECT_TRUE(QFileInfo::exists(StateFile()));
    EXPECT_EQ(machine.Owners(), OwnerRows());

    const QStringList messages = log.Messages();
    // lastIndexOf gives -1 when there is no dump, hence the check. The message at dump + 1 is the
    // rule, so the operation names start at dump + 2.
    const qsizetype dump = messages.lastIndexOf(QStringLiteral("Operations dump."));
    ASSERT_GE(dump, 0);
    EXPECT_EQ(messages.mid(dump + 2, 12), InstallPart(QStringLiteral("1.0")));
}

// A modify is an InstallStrategy run on a graph that knows what is installed: Docs, installed but
// deselected, is removed, while the other components keep their files and rows.
TEST_F(StrategyTest, AModifyRemovesTheDeselectedComponentAndKeepsTheRest)
{
    ASSERT_EQ(Install().completed, QList<ExecutionStatus>{ExecutionStatus::Success});
    ComponentGraph* graph = machine.LoadProduct(Core::InstallMode::Modify);
    ASSERT_NE(graph, nullptr);
    // Without the installed state the deselection would lead to no removal, and the test would
    // fail later for a less clear reason.
    ASSERT_EQ(machine.Node(Docs)->installState, ComponentData::Installed);
    DeselectNode(graph, machine.Node(Docs), nullptr);
    InstallStrategy strategy;
    const StrategyReport report = machine.Run(strategy);
    ASSERT_EQ(report.completed, QList<ExecutionStatus>{ExecutionStatus::Success}) << Problems();
    EXPECT_FALSE(QFileInfo::exists(Installed(QStringLiteral("share/doc/hello/README"))));
    EXPECT_TRUE(QFileInfo::exists(Installed(QStringLiteral("bin/hello"))));
    EXPECT_EQ(machine.Owners(), OwnerRows().mid(1));
}

TEST_F(StrategyTest, ARepairPutsBackADeletedFileOfEveryKindOfUnit)
{
    ASSERT_EQ(Install().completed, QList<ExecutionStatus>{ExecutionStatus::Success});
    // Asserting each deletion proves that the file was there and is gone, so its presence after
    // the run can come only from the repair.
    for (const QString& file : UnitFiles) {
        ASSERT_TRUE(QFile::remove(Installed(file))) << file.toStdString();
    }
    ASSERT_NE(machine.LoadProduct(Core::InstallMode::Repair), nullptr);
    RepairStrategy strategy;
    const StrategyReport report = machine.Run(strategy);
    ASSERT_EQ(report.completed, QList<ExecutionStatus>{ExecutionStatus::Success}) << Problems();
    for (const QString& file : UnitFiles) {
        EXPECT_TRUE(QFileInfo::exists(Installed(file))) << file.toStdString();
    }
    EXPECT_EQ(machine.Owners(), OwnerRows());
}

// The repair's location protection covers the cache database's folder too: the strategy hands the database
// it was given to the sequence it builds, as the install does.
TEST_F(StrategyTest, ARepairProtectsTheCacheDatabasesFolderAgain)
{
    ASSERT_EQ(Install().completed, QList<ExecutionStatus>{ExecutionStatus::Success});
    const QString folder = QFileInfo(machine.Mervik().DatabasePath()).absolutePath();
    // Opens the folder to other users, so that the last check fails unless the repair narrows the
    // permissions again.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    ASSERT_NE(machine.LoadProduct(Core::InstallMode::Repair), nullptr);
    RepairStrategy strategy;
    const StrategyReport report = machine.Run(strategy);
    ASSERT_EQ(report.completed, QList<ExecutionStatus>{ExecutionStatus::Success}) << Problems();
    // The first install had no database yet; only the repair's own lines count.
    const QStringList messages = log.Messages();
    const QStringList repair = messages.mid(messages.lastIndexOf(QStringLiteral("Operations dump.")));
    EXPECT_FALSE(repair.contains(QStringLiteral("Empty cacheDb location")));
    EXPECT_TRUE(repair.contains(QStringLiteral("Protecting cacheDb location")));
    EXPECT_FALSE(QFileInfo(folder).permissions() & QFile::WriteOther) << "the folder is still open to all";
}

TEST_F(StrategyTest, ARemoveLeavesNeitherFilesNorRowsNorTheInstallerCache)
{
    ASSERT_EQ(Install().completed, QList<ExecutionStatus>{ExecutionStatus::Success});
    // Makes sure the package's cache folder exists before the removal; otherwise its absence at
    // the end would prove nothing.
    ASSERT_TRUE(QFileInfo::exists(StateFile()));
    ASSERT_NE(machine.LoadProduct(Core::InstallMode::Remove), nullptr);
    RemoveStrategy strategy;
    const StrategyReport report = machine.Run(strategy);
    ASSERT_EQ(report.completed, QList<ExecutionStatus>{ExecutionStatus::Success}) << Problems();
    // No file is left; the empty install folder is the installer's own closing work (its log goes last).
    QDirIterator left(machine.InstallDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // left.next() is evaluated only when the expectation fails, which is when hasNext() was true,
    // so the iterator is not moved past its end.
    EXPECT_FALSE(left.hasNext()) << left.next().toStdString();
    EXPECT_FALSE(QFileInfo::exists(Shortcut()));
    EXPECT_TRUE(machine.Owners().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(machine.InstallerCache() + QLatin1Char('/') + machine.PackageObjectId()));
}

// A payload that no longer matches its signed manifest fails the second package; the first is taken out
// again by the rollback, so nothing of the product stays.
TEST_F(StrategyTest, AFailingSecondPackageRollsTheFirstBack)
{
    // arg replaces both %1, giving
    // repo/product/bramo.sample.hello.docs/bramo.sample.hello.docs.tgz. The bytes appended below
    // change the archive's size and hash.
    QFile payload(machine.Path(QStringLiteral("repo/product/%1/%1.tgz").arg(Docs)));
    ASSERT_TRUE(payload.open(QIODevice::Append));
    payload.write("damage");
    payload.close();
    const StrategyReport report = Install();
    // One single status is expected; the size is asserted first because front() needs an element.
    ASSERT_EQ(report.completed.size(), 1);
    EXPECT_EQ(report.completed.front(), ExecutionStatus::Rollback);
    // bin/hello belongs to Hello, which stands before Docs in the install order, so the file and
    // its row have to be gone although the damage is in a later package.
    EXPECT_FALSE(QFileInfo::exists(Installed(QStringLiteral("bin/hello"))));
    EXPECT_TRUE(machine.Owners().isEmpty());
    EXPECT_FALSE(report.started.contains(QStringLiteral("Process completed. 100")));
}

TEST_F(StrategyTest, AnInstallerCacheThatCannotBeCreatedFailsTheRunBeforeAnythingRuns)
{
    ASSERT_NE(machine.LoadProduct(Core::InstallMode::Install), nullptr);
    // A directory cannot be created below a regular file, whatever rights the test runs with, so
    // making blocker/cache is certain to fail.
    QFile blocker(machine.Path(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    InstallStrategy strategy;
    // The usual settings go in first, then the blocked path replaces the installer cache among
    // them. machine.Run is not used, since it gives the strategy the usual settings itself.
    machine.Configure(strategy);
    strategy.SetCacheLocations(machine.Path(QStringLiteral("blocker/cache")), machine.DownloadCache());
    QList<ExecutionStatus> completed;
    QObject::connect(&strategy, &IInstallStrategy::ExecutionCompleted, &strategy,
                     [&completed](ExecutionStatus status) { completed.append(status); });
    // The list is checked right after the call with no event loop in between, so the failure has
    // to be reported before Execute returns.
    strategy.Execute();
    EXPECT_EQ(completed, QList<ExecutionStatus>{ExecutionStatus::Fail});
    EXPECT_TRUE(log.Contains(
        QStringLiteral("Failed to create installer cache of the package in '%1', before sequence "
                       "execution start, reason: '")
            .arg(machine.Path(QStringLiteral("blocker/cache")))));
    EXPECT_FALSE(QFileInfo::exists(Installed(QStringLiteral("bin/hello"))));
}

// Three early ends share one loaded product: a stop, a missing graph, and a download cache that
// cannot be created. In each the strategy has to emit ExecutionCompleted once by itself, or a
// caller waiting for the signal would go on waiting.
TEST_F(StrategyTest, RunsThatNeverStartTheExecutorReportTheirStatusThemselves)
{
    ASSERT_NE(machine.LoadProduct(Core::InstallMode::Install), nullptr);
    {
        // A stop asked for before the sequence is made ends the run before any operation.
        InstallStrategy strategy;
        // Stop comes before Run, so the request has to outlast the setup that Run does. The
        // outcome is Cancel and not Fail, as nothing went wrong.
        strategy.Stop();
        EXPECT_EQ(machine.Run(strategy).completed, QList<ExecutionStatus>{ExecutionStatus::Cancel});
    }
    {
        InstallStrategy strategy;
        machine.Configure(strategy);
        // Clears the graph after Configure has supplied the usual settings. The missing graph has
        // to end in a Fail status and a log message, with Execute returning normally.
        strategy.SetGraph(nullptr);
        QList<ExecutionStatus> completed;
        QObject::connect(&strategy, &IInstallStrategy::ExecutionCompleted, &strategy,
                         [&completed](ExecutionStatus status) { completed.append(status); });
        strategy.Execute();
        EXPECT_EQ(completed, QList<ExecutionStatus>{ExecutionStatus::Fail}) << "no exception leaves the slot";
        EXPECT_TRUE(log.Contains(
            QStringLiteral("Strategy execution is invoked with uninitialized components graph.")));
    }
    {
        RemoveStrategy strategy;
        machine.Configure(strategy);
        // /proc accepts no new directories, even from root, so creating the download cache is
        // bound to fail while the installer cache location stays the usual one.
        strategy.SetCacheLocations(machine.InstallerCache(), QStringLiteral("/proc/forbidden"));
        QList<ExecutionStatus> completed;
        QObject::connect(&strategy, &IInstallStrategy::ExecutionCompleted, &strategy,
                         [&completed](ExecutionStatus status) { completed.append(status); });
        strategy.Execute();
        EXPECT_EQ(completed, QList<ExecutionStatus>{ExecutionStatus::Fail});
        EXPECT_TRUE(
            log.Contains(QStringLiteral("Failed to create downloadCacheLocation: '/proc/forbidden'.")));
    }
    EXPECT_FALSE(QFileInfo::exists(Installed(QStringLiteral("bin/hello"))));
    EXPECT_TRUE(machine.Owners().isEmpty());
}

// A newer version of the product replaces the tool that the older one installed: the older product's
// package is taken from the installer cache and its components go in a session of their own before the new
// ones are laid, so in the end only the newer product owns anything.
TEST_F(StrategyTest, AnUpgradeToANewerSampleRemovesWhatItReplaces)
{
    ASSERT_EQ(Install().completed, QList<ExecutionStatus>{ExecutionStatus::Success}) << Problems();
    ASSERT_TRUE(machine.SwitchToVersion(QStringLiteral("2.0"))) << machine.GetError().toStdString();
    ASSERT_NE(machine.LoadProduct(Core::InstallMode::Install), nullptr);
    // Precondition for the rest: upgradeData names what the new component replaces, and without an
    // entry there would be nothing for the run to remove first.
    ASSERT_FALSE(machine.Node(Hello)->upgradeData.isEmpty())
        << "the coexistence filter found nothing to upgrade";
    InstallStrategy strategy;
    const StrategyReport report = machine.Run(strategy);
    ASSERT_EQ(report.completed, QList<ExecutionStatus>{ExecutionStatus::Success}) << Problems();
    // Both versions greet in the same words, so this shows that the tool works after the upgrade;
    // the version on record is read from the database next.
    const TestSupport::ProcessResult hello =
        TestSupport::RunProcess(Installed(QStringLiteral("bin/hello")), {QStringLiteral("upgrade")});
    EXPECT_EQ(hello.standardOutput, "Hello from the Bramo sample, upgrade!\n");
    // Each row reads "<id> <version>". The search for " 1.0" includes the blank between the two,
    // so it looks at the version, and a single component left from the older product is enough to
    // fail.
    const QStringList versions =
        TestSupport::RunSqlite(machine.Mervik().DatabasePath(),
                               QStringLiteral("SELECT id || ' ' || version FROM component ORDER BY id;"));
    EXPECT_FALSE(versions.join(' ').contains(QStringLiteral(" 1.0"))) << versions.join('\n').toStdString();
    EXPECT_TRUE(log.Contains(
        QStringLiteral("<CheckCoexistence>: Loading package bramo.sample.package,v=1.0 from the cache")));
    const QStringList messages = log.Messages();
    // The replaced product goes in its own session first, each component before what it needs.
    const qsizetype dump = messages.lastIndexOf(QStringLiteral("Operations dump."));
    ASSERT_GE(dump, 0);
    const QString v1 = QStringLiteral(",v=1.0,l=en-us");
    // The five components go in the reverse of InstallPart's order, and the product comes last in
    // both. These ten lines and the twelve of InstallPart make 22 names, with "Updating package
    // state..." twice in a row where one part ends and the next begins.
    QStringList expected = {"Updating package state...",
                            "Preparing removal...",
                            "Remove " + Configuration + v1,
                            "Remove " + Themes + v1,
                            "Remove " + Docs + v1,
                            "Remove " + Hello + v1,
                            "Remove " + Runtime + v1,
                            "Remove " + Sample + v1,
                            "Finalizing removal. It may take up to 5 minutes...",
                            "Updating package state..."};
    expected += InstallPart(QStringLiteral("2.0"));
    EXPECT_EQ(messages.mid(dump + 2, expected.size()), expected);
}

// The run's own folder is named after the package below the chosen location, with the first free
// "(n)" form when that exists already; payloads, package and download configuration go to its
// "packages" folder, and Mervik never runs.
TEST_F(StrategyTest, ADownloadOnlyRunFillsAFolderOfItsOwnAndInstallsNothing)
{
    const QString archive = machine.Path(QStringLiteral("bootstrapper.tgz"));
    TestSupport::WriteArchive(
        archive, {TestSupport::ArchiveItem::File(QStringLiteral("bootstrapper"), "#!/bin/sh\n", 0755)});
    QFile archiveFile(archive);
    ASSERT_TRUE(archiveFile.open(QIODevice::ReadOnly));
    // The same bytes go to the server and to the manifest include, so that the downloaded archive
    // is the one the manifest describes.
    const QByteArray bytes = archiveFile.readAll();
    TestSupport::LoopbackHttpServer server;
    ASSERT_TRUE(server.IsListening());
    server.AddFile(QStringLiteral("/bootstrapper.tgz"), bytes);
    // Has to come before LoadProduct, which loads the package afresh: the include and the new
    // signature must be in the manifest by then.
    ASSERT_TRUE(machine.AddBootstrapperInclude(server.Url(QStringLiteral("/bootstrapper.tgz")), bytes));
    ASSERT_NE(machine.LoadProduct(Core::InstallMode::Download), nullptr);
    const QString chosen = machine.Path(QStringLiteral("downloads"));
    // Takes the plain folder name beforehand, which forces the next form, the one ending in "
    // (1)".
    ASSERT_TRUE(QDir().mkpath(chosen + QLatin1Char('/') + machine.PackageObjectId()));

    DownloadOnlyStrategy strategy;
    machine.Configure(strategy);
    QStringList assigned;
    // Connected before the location is set, because the signal has to come within
    // SetDownloadLocation: the list is checked soon after that call without an event loop.
    QObject::connect(&strategy, &IInstallStrategy::DownloadLocationResultAssigned, &strategy,
                     [&assigned](const QString& path) { assigned.append(path); });
    strategy.SetDownloadLocation(chosen);
    const QString folder = chosen + QLatin1Char('/') + machine.PackageObjectId() + QStringLiteral(" (1)");
    EXPECT_EQ(assigned, QStringList{folder});
    // The location set above has to outlast the setup that Run does; the checks below look in that
    // very folder.
    const StrategyReport report = machine.Run(strategy);
    ASSERT_EQ(report.completed, QList<ExecutionStatus>{ExecutionStatus::Success}) << Problems();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/bootstrapper")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/packages/downloadconfig.json")));
    // With Hello put in for both %1 the path ends in
    // packages/bramo.sample.hello,v=1.0,l=en-us/bramo.sample.hello.zip, so a payload lies in a
    // folder named by its object id.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/packages/%1,v=1.0,l=en-us/%1.zip").arg(Hello)))
        << QDir(folder + QStringLiteral("/packages")).entryList().join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(Installed(QStringLiteral("bin/hello"))));
    // The database file serves as the trace of a Mervik run: an install leaves its owner rows
    // there, so a missing file means that none took place.
    EXPECT_FALSE(QFileInfo::exists(machine.Mervik().DatabasePath())) << "Mervik ran";
}

} // namespace
} // namespace BramoInstaller::InstallClient::InstallerState
