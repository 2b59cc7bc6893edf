// A silent run of the shipped installer and Mervik on the sample, interrupted (SIGINT, sent by the run itself
// through its test hook when it reaches a named step) at each step of its sequence: before and after its
// operations, while the session is completed, while the state manifest is written, after the last change
// is stored and at the very end. Whatever the step, the run leaves one of two outcomes and tells it: up to
// its point of no return it leaves the machine as it was before the run (exit 2, the rollback line, the
// product listing and the state manifest as before, and the next run works); after it, the run has
// completed (exit 0, its success line, no rollback line). The point of no return is the storing of the
// run's last change, or the start of a removal, which no rollback undoes.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/FolderTree.h"
#include "tests/support/NewestLog.h"
#include "tests/support/SampleState.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/SelfRemovalChild.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>

namespace BramoInstaller::TestSupport {
namespace {

const QByteArray RollbackLine = "Interrupted: rolling back the installation.";

enum class Outcome
{
    // The machine as before the run: exit 2 and the rollback line.
    Before,
    // The run has completed: exit 0 and the success line.
    Completed,
};

struct StepCase
{
    // The step the run is interrupted at, as the hook names it.
    const char* step;
    Outcome outcome;
};

// What the machine holds of the sample: whether the listing has it installed, the files, the cache
// database's owners, the registry's entries and the state manifest (but the time of its last write and the
// log of the run that wrote it, which a rollback that writes it again as it was renews).
struct SampleSnapshot
{
    QByteArray listing;
    QStringList files;
    QStringList owners;
    QStringList entries;
    QJsonObject stateManifest;
    bool stateManifestExists = false;

    bool operator==(const SampleSnapshot& other) const
    {
        return listing == other.listing && files == other.files && owners == other.owners &&
               entries == other.entries && stateManifest == other.stateManifest &&
               stateManifestExists == other.stateManifestExists;
    }
};

std::string Describe(const SampleSnapshot& snapshot)
{
    return "listing: " + snapshot.listing.toStdString() +
           "\nfiles: " + snapshot.files.join(QLatin1Char(' ')).toStdString() +
           "\nowners: " + snapshot.owners.join(QLatin1Char(' ')).toStdString() +
           "\nentries: " + snapshot.entries.join(QLatin1Char(' ')).toStdString() + "\nstate manifest " +
           (snapshot.stateManifestExists ? "there" : "absent") + ":\n" +
           QJsonDocument(snapshot.stateManifest).toJson().toStdString();
}

class InterruptAtEveryStepTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsValid());
        const QString prepared = machine.PrepareDirectInstall();
        ASSERT_TRUE(prepared.isEmpty()) << prepared.toStdString();
    }

    QString StateManifest() const
    {
        return machine.Path(
            QStringLiteral("var/cache/bramo/installer/bramo.installer/bramo.sample.package,v=1.0,l=en-us/"
                           "state.json"));
    }

    SampleSnapshot Snapshot()
    {
        SampleSnapshot snapshot;
        // A run that ends rolled back keeps the product's package in the installer cache, so the listing
        // may name it, as not installed.
        const QByteArray listing = machine.Installer({QStringLiteral("--list-products")}).standardOutput;
        snapshot.listing = listing.contains("bramo.sample 1.0     true") ? "installed" : "not installed";
        snapshot.files = InstalledSampleFiles(machine.Path(QStringLiteral("opt/bramo-sample")));
        snapshot.owners = SampleCacheOwners(machine.Path(QString()));
        snapshot.entries = UninstallEntries(machine.Path(QString()));
        snapshot.stateManifestExists = QFileInfo::exists(StateManifest());
        snapshot.stateManifest = ReadJsonFile(StateManifest());
        snapshot.stateManifest.remove(QStringLiteral("modifyDate"));
        QJsonObject settings = snapshot.stateManifest.value(QStringLiteral("settings")).toObject();
        settings.remove(QStringLiteral("userLogFilePath"));
        snapshot.stateManifest.insert(QStringLiteral("settings"), settings);
        return snapshot;
    }

    // The main log of the run, in the folder it names: after a completed remove the installer's own removal
    // writes a newer one.
    QString RunLog(const ProcessResult& result) const
    {
        for (const QString& line : QString::fromUtf8(result.standardOutput).split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("Log files: "))) {
                // A remove's self-removal copy may write its own installer log into the run's folder, as
                // the newest: the run's logs are read in the order they began.
                const QDir folder(line.mid(11).trimmed());
                QString text;
                for (const QString& name :
                     folder.entryList({QStringLiteral("installer.*.log")}, QDir::Files, QDir::Name)) {
                    text += ReadLines(folder.filePath(name)).join(QLatin1Char('\n')) + QLatin1Char('\n');
                }
                return text;
            }
        }
        return machine.LatestLog();
    }

    // The run's output and the end of its log, where the run's end is told.
    std::string Report(const ProcessResult& result) const
    {
        const QStringList log = RunLog(result).split(QLatin1Char('\n'));
        return ResultReport(result) + "\nlog's end:\n" +
               log.mid(qMax(0, log.size() - 80)).join('\n').toStdString();
    }

    ProcessResult RunInterruptedAt(const char* step, const QStringList& arguments)
    {
        ScopedEnvironment environment;
        environment.Set("BRAMO_TEST_INTERRUPT_AT", step);
        return machine.Installer(arguments);
    }

    // Runs the action interrupted at each step in turn, each run from the state the one before left, and
    // checks the outcome of each; the snapshot the completed case should leave is not compared here.
    void RunCases(const QStringList& arguments, const QByteArray& successLine,
                  const std::vector<StepCase>& cases)
    {
        for (const StepCase& each : cases) {
            SCOPED_TRACE(each.step);
            const SampleSnapshot before = Snapshot();
            const ProcessResult result = RunInterruptedAt(each.step, arguments);
            const std::string report = Report(result);
            ASSERT_TRUE(RunLog(result).contains(
                            QStringLiteral("<InterruptTestHook> Interrupting the run at '%1'")
                                .arg(QString::fromLatin1(each.step).section(QLatin1Char('@'), 0, 0))) ||
                        QString::fromLatin1(each.step) == QStringLiteral("end"))
                << "the step was never reached\n"
                << report;
            if (each.outcome == Outcome::Before) {
                EXPECT_EQ(result.exitCode, 2) << report;
                EXPECT_TRUE(result.standardOutput.contains(RollbackLine)) << report;
                EXPECT_FALSE(result.standardOutput.contains(successLine)) << report;
                const SampleSnapshot after = Snapshot();
                EXPECT_TRUE(after == before) << "before:\n"
                                             << Describe(before) << "\nafter:\n"
                                             << Describe(after);
            } else {
                EXPECT_EQ(result.exitCode, 0) << report;
                EXPECT_TRUE(result.standardOutput.contains(successLine)) << report;
                EXPECT_FALSE(result.standardOutput.contains("Interrupted:")) << report;
                // At the very end the log is closed already.
                if (QString::fromLatin1(each.step) != QStringLiteral("end")) {
                    EXPECT_TRUE(RunLog(result).contains(QStringLiteral(" came after "))) << report;
                }
            }
        }
    }

    QStringList InstallArguments() const { return machine.DirectInstallArguments(); }
    static QStringList OnInstalled(const QString& action)
    {
        return {QStringLiteral("--silent"),
                QStringLiteral("--eula"),
                QStringLiteral("accept"),
                QStringLiteral("--action"),
                action,
                QStringLiteral("--product-id"),
                QStringLiteral("bramo.sample"),
                QStringLiteral("--product-lang"),
                QStringLiteral("en-us")};
    }

    const QByteArray installed = "The installation completed successfully.";
    const QByteArray removed = "The product was removed successfully.";
    SampleJobMachine machine;
};

TEST_F(InterruptAtEveryStepTest, AnInstallIsRolledBackUpToItsStoredStateAndCompletedAfterIt)
{
    RunCases(InstallArguments(), installed,
             {
                 {"before:updatePackageState", Outcome::Before},
                 {"after:install", Outcome::Before},
                 {"during:complete", Outcome::Before},
                 {"during:updatePackageState", Outcome::Before},
                 {"after:updatePackageState@2", Outcome::Before},
                 {"completed", Outcome::Completed},
             });
    EXPECT_EQ(InstalledSampleFiles(machine.Path(QStringLiteral("opt/bramo-sample"))), SampleFiles());
    EXPECT_TRUE(Snapshot().listing == "installed");
}

TEST_F(InterruptAtEveryStepTest, AModifyAndARepairEndAsTheyBeganOrAsTheyCompleted)
{
    QStringList withoutThemes = InstallArguments();
    withoutThemes << QStringLiteral("--components") << QStringLiteral("default:-bramo.sample.themes");
    ASSERT_EQ(machine.Installer(withoutThemes).exitCode, 0);
    QStringList addThemes = OnInstalled(QStringLiteral("modify"));
    addThemes << QStringLiteral("--components") << QStringLiteral("default:+bramo.sample.themes");
    RunCases(addThemes, installed,
             {
                 {"before:install", Outcome::Before},
                 {"during:complete", Outcome::Before},
                 {"during:updatePackageState", Outcome::Before},
                 {"told", Outcome::Completed},
             });
    EXPECT_TRUE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample/share/hello/themes"))));

    // A removal is not undone: once it has started the modify goes on to its end.
    QStringList removeDocs = OnInstalled(QStringLiteral("modify"));
    removeDocs << QStringLiteral("--components") << QStringLiteral("default:-bramo.sample.hello.docs");
    RunCases(removeDocs, installed,
             {
                 {"before:remove", Outcome::Before},
                 {"after:remove", Outcome::Completed},
             });
    EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample/share/doc"))));

    RunCases(OnInstalled(QStringLiteral("repair")), installed,
             {
                 {"after:repair", Outcome::Before},
                 {"during:complete", Outcome::Before},
                 {"during:updatePackageState", Outcome::Before},
                 {"end", Outcome::Completed},
             });
    EXPECT_TRUE(Snapshot().listing == "installed");
}

// A removal is not undone: before the first one starts the remove rolls back, after it the remove goes on to
// its end.
TEST_F(InterruptAtEveryStepTest, ARemoveEndsAsItBeganOrAsItCompleted)
{
    ASSERT_EQ(machine.Installer(InstallArguments()).exitCode, 0);
    RunCases(OnInstalled(QStringLiteral("remove")), removed,
             {
                 {"before:remove", Outcome::Before},
                 {"after:remove@2", Outcome::Completed},
             });
    EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample/bin/hello"))));
    EXPECT_TRUE(WaitForSelfRemovalChildren(machine.Work(QString())));
}

TEST_F(InterruptAtEveryStepTest, ARemoveInterruptedWhileItsSessionIsCompletedGoesOnToItsEnd)
{
    ASSERT_EQ(machine.Installer(InstallArguments()).exitCode, 0);
    RunCases(OnInstalled(QStringLiteral("remove")), removed, {{"during:complete", Outcome::Completed}});
    EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample/bin/hello"))));
    EXPECT_TRUE(WaitForSelfRemovalChildren(machine.Work(QString())));
}

TEST_F(InterruptAtEveryStepTest, ADownloadIsRemovedUpToItsConfigurationAndKeptAfterIt)
{
    const QString downloads = machine.Work(QStringLiteral("D"));
    const QString folder = downloads + QStringLiteral("/bramo.sample.package,v=1.0,l=en-us");
    const QStringList arguments =
        SampleJobMachine::DownloadOnlyArguments(machine.Work(QStringLiteral("repo/product")), downloads);
    for (const char* step : {"after:downloadOnly", "during:copy"}) {
        SCOPED_TRACE(step);
        const ProcessResult result = RunInterruptedAt(step, arguments);
        const std::string report = Report(result);
        EXPECT_EQ(result.exitCode, 2) << report;
        EXPECT_TRUE(result.standardOutput.contains(RollbackLine)) << report;
        EXPECT_FALSE(result.standardOutput.contains(installed)) << report;
        EXPECT_FALSE(QFileInfo::exists(folder)) << TreeOf(downloads).join(QLatin1Char('\n')).toStdString();
    }
    const ProcessResult result = RunInterruptedAt("completed", arguments);
    EXPECT_EQ(result.exitCode, 0) << ResultReport(result);
    EXPECT_TRUE(result.standardOutput.contains(installed)) << ResultReport(result);
    EXPECT_FALSE(result.standardOutput.contains("Interrupted:")) << ResultReport(result);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/packages/downloadconfig.json")))
        << TreeOf(downloads).join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace BramoInstaller::TestSupport
