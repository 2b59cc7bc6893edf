// Run control through the engine: the strategy each mode gets, the start of a run on the worker thread,
// and resume and rollback called from the main thread while the run goes on. A stand-in strategy that
// reports its phases and the threads they ran on takes the place of the real ones where a run must get
// going.

#include "core/instances/InstallerInstance.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/statistics/StatisticsFields.h"
#include "core/utils/PathUtils.h"
#include "installer/packages/Product.h"
#include "installer/strategies/BaseStrategy.h"
#include "tests/installer/engine/StudioEngineTest.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSemaphore>
#include <QStringList>
#include <QThread>

#include <condition_variable>
#include <mutex>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using TestSupport::LogCapture;
using TestSupport::WaitUntil;

namespace {

/// What the stand-ins of one test did, in order, with the thread each step ran on. Outlives them.
struct PhaseLog
{
    // Takes the thread from the call itself, so a step has to be logged on the thread that
    // performs it. Both lists grow under one lock and stay the same length, which lets ThreadOf
    // use an index from one in the other.
    void Add(const QString& phase)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        phases << phase;
        threads << QThread::currentThread();
    }
    // Returns a copy made under the lock, so the caller can search it while the worker goes on
    // adding phases.
    QStringList Phases() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return phases;
    }
    // Looks for the latest entry: after started, paused, resumed, started, paused, the answer for
    // paused is the thread at index 4. A phase that was not logged gives null, which matches no
    // real thread in a comparison.
    QThread* ThreadOf(const QString& phase) const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const qsizetype at = phases.lastIndexOf(phase);
        return at < 0 ? nullptr : threads.at(at);
    }
    // Goes through Phases and takes no lock of its own. The mutex is not recursive, so locking
    // here as well would block the calling thread for good.
    bool Has(const QString& phase) const { return Phases().contains(phase); }

    mutable std::mutex mutex;
    QStringList phases;
    QList<QThread*> threads;
};

/// Starts, then pauses until the engine resumes it (the run succeeds) or stops it (the run is rolled
/// back and cancelled). Stop and Resume arrive from the main thread while Execute waits on the worker.
class PhaseStrategy : public InstallerState::BaseStrategy
{
public:
    explicit PhaseStrategy(PhaseLog& log) : log(log) {}
    // The entry records on which thread the engine deletes the strategy. It is written through a
    // reference, so the log must still exist at that moment.
    ~PhaseStrategy() override { log.Add(QStringLiteral("deleted")); }

    void Execute() override
    {
        log.Add(QStringLiteral("started"));
        // Writes down what the engine has set on the strategy by the time the run starts. Empty
        // values keep their place between the bars, so an empty instance id shows as two bars in a
        // row.
        log.Add(QStringLiteral("settings ") + QStringList{installerId, instanceId, installerCacheLocation,
                                                          downloadCacheLocation, downloadLocation}
                                                  .join(QLatin1Char('|')));
        Q_EMIT DownloadLocationResultAssigned(downloadLocation + QStringLiteral("/run"));
        Q_EMIT ReadyToStart({QStringLiteral("install bramo.studio")});
        // Locked before the pause is logged. A test that sees the phase and calls Stop or Resume
        // then waits in Wake until the wait below releases the mutex, so the request arrives while
        // this thread is waiting.
        std::unique_lock<std::mutex> lock(mutex);
        log.Add(QStringLiteral("paused"));
        // The flags are tested as well as the wake-up, which covers a spurious wake-up and a
        // request made before the wait began. The limit makes a run that nobody resumes end in
        // Fail instead of holding the worker thread for ever.
        const bool woken = wake.wait_for(lock, std::chrono::milliseconds(TestSupport::PatientWaitMs),
                                         [this] { return stop || resume; });
        // Copied before both flags are cleared, since the branches below need it. The clearing
        // lets the same object pause again in a second run. If both were requested, the stop wins.
        const bool stopped = stop;
        stop = resume = false;
        // Released before the completion is emitted. A receiver called directly could ask for Stop
        // or Resume again, and Wake would then block on a mutex this thread still holds.
        lock.unlock();
        if (!woken) {
            log.Add(QStringLiteral("timed out"));
            Q_EMIT ExecutionCompleted(ExecutionStatus::Fail);
        } else if (stopped) {
            log.Add(QStringLiteral("rolled back"));
            Q_EMIT ExecutionCompleted(ExecutionStatus::Cancel);
        } else {
            log.Add(QStringLiteral("resumed"));
            Q_EMIT ExecutionCompleted(ExecutionStatus::Success);
        }
    }
    // Has to be called directly from the other thread. The worker is blocked inside Execute, so a
    // call queued to its event loop would not be delivered until the run had ended.
    void Stop() override { Wake(stop, QStringLiteral("stop asked")); }
    void Resume() override { Wake(resume, QStringLiteral("resume asked")); }
    void SetDownloadLocation(const QString& path) override { downloadLocation = path; }
    // Opens the graph held by the base class to the test, which compares it with the graph of the
    // active product.
    ComponentGraph* Graph() const { return graph; }

protected:
    void ExecutorFinished(ExecutionStatus) override {}

private:
    // Logs on the caller's thread first, then sets the flag under the mutex. Setting it without
    // the lock could fall between the waiter's test of the flags and its going to sleep, and the
    // wake-up would be lost.
    void Wake(bool& flag, const QString& phase)
    {
        log.Add(phase);
        {
            const std::lock_guard<std::mutex> lock(mutex);
            flag = true;
        }
        wake.notify_all();
    }

    PhaseLog& log;
    QString downloadLocation;
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    bool resume = false;
};

/// The engine with the stand-in as the strategy of the install modes.
class StandInInstaller : public TestSupport::OpenInstaller
{
public:
    StandInInstaller(const QString& manifest, PhaseLog& log) : OpenInstaller(manifest), log(log) {}

    // These pointers do not own the strategies. The engine deletes a strategy when the mode
    // changes, so an entry may be followed only while its strategy is current; the number of
    // entries stays valid after that.
    QList<PhaseStrategy*> created;

protected:
    InstallerState::BaseStrategy* CreateStrategy(Core::InstallMode forMode) override
    {
        if (forMode != Core::InstallMode::Install && forMode != Core::InstallMode::Modify) {
            return OpenInstaller::CreateStrategy(forMode);
        }
        created << new PhaseStrategy(log);
        return created.back();
    }

private:
    PhaseLog& log;
};

class InstallerRunControlTest : public TestSupport::StudioEngineTest
{
protected:
    void TearDown() override
    {
        // The stand-ins write to the log of this fixture until the engine has deleted them.
        installer.reset();
        // The statistics table outlives the test.
        for (const char* field :
             {"diskSpace", "totalInstallDuration", "downloadDuration", "completeSessionDuration"}) {
            Core::Stat::RegField({QLatin1String(field), QString()});
        }
    }

    std::unique_ptr<TestSupport::OpenInstaller> MakeInstaller() override
    {
        return std::make_unique<StandInInstaller>(InstallerManifestPath(), log);
    }
    // The cast holds because MakeInstaller above is what builds the engine, and it returns this
    // type. After TearDown has reset the pointer it must not be used.
    StandInInstaller& Engine() { return static_cast<StandInInstaller&>(*installer); }

    /// Collects the completions and the stages the engine passes on, on the main thread.
    void Listen()
    {
        // Without a context object the lambda runs on the emitting thread, so the recorded thread
        // shows where the engine itself passes the completion on. The lists have no lock and
        // depend on that being the main thread.
        QObject::connect(installer.get(), &IInstaller::installationCompleted, [this](ExecutionStatus status) {
            completions << status;
            completionThreads << QThread::currentThread();
        });
        QObject::connect(installer.get(), &IInstaller::ReadyToStartInstallation,
                         [this](QStringList operations) { readyOperations << operations; });
        QObject::connect(installer.get(), &IInstaller::rollbackUnavailable, [this] { ++rollbackSignals; });
    }

    bool WaitForPhase(const QString& phase)
    {
        // Asks whether the phase was logged at any time so far. For a phase that repeats in a
        // second run this is true at once, so such a test has to count the entries instead.
        return WaitUntil([&] { return log.Has(phase); });
    }

    PhaseLog log;
    QList<ExecutionStatus> completions;
    QList<QThread*> completionThreads;
    QList<QStringList> readyOperations;
    int rollbackSignals = 0;
};

TEST_F(InstallerRunControlTest, ModesWithoutRunsHaveNothingToStartAndEndInFail)
{
    Listen();
    struct Case
    {
        Core::InstallMode mode;
        const char* line;
    };
    // Without an active product a mode with a strategy gets as far as the product check.
    const Case cases[] = {
        {Core::InstallMode::ConsoleWriter, "Installer mode is not set. Nothing to start."},
        {Core::InstallMode::Update, "Installer mode is not set. Nothing to start."},
        {Core::InstallMode::Repair,
         "<Installer>: Cannot read active product graph and package: active product is null."},
        {Core::InstallMode::Remove,
         "<Installer>: Cannot read active product graph and package: active product is null."},
        {Core::InstallMode::Download,
         "<Installer>: Cannot read active product graph and package: active product is null."},
        {Core::InstallMode::None, "Installer mode is not set. Nothing to start."},
    };
    for (const Case& entry : cases) {
        installer->SetMode(entry.mode);
        LogCapture capture;
        // The completions of earlier modes stay in the list, so each round compares with the count
        // before it and requires exactly one more.
        const qsizetype before = completions.size();
        // These failures are reported before the call returns; the checks below read the
        // completions without waiting for events.
        installer->StartInstallation();
        EXPECT_TRUE(
            capture.LeveledMessages().contains(QStringLiteral("ERROR : ") + QLatin1String(entry.line)))
            << static_cast<int>(entry.mode);
        ASSERT_EQ(completions.size(), before + 1) << static_cast<int>(entry.mode);
        EXPECT_EQ(completions.back(), ExecutionStatus::Fail);
    }
}

TEST_F(InstallerRunControlTest, SettingTheSameModeAgainKeepsTheStrategy)
{
    int modeChanges = 0;
    QObject::connect(installer.get(), &IInstaller::installModeChanged, [&modeChanges] { ++modeChanges; });
    LogCapture capture;
    // Only the first call may create a strategy and announce the mode. The second finds the same
    // mode set and leaves a log line, as a new strategy would throw away the state of the current
    // one.
    installer->SetMode(Core::InstallMode::Install);
    installer->SetMode(Core::InstallMode::Install);
    EXPECT_EQ(modeChanges, 1);
    EXPECT_EQ(Engine().created.size(), 1);
    EXPECT_TRUE(capture.Contains(QStringLiteral("Mode install is set.")));
    EXPECT_TRUE(capture.Contains(QStringLiteral("Mode has already been set to install. No change.")));
    EXPECT_EQ(installer->GetInstallMode(), Core::InstallMode::Install);
    // A strategy that never left this thread goes at once when the mode changes.
    installer->SetMode(Core::InstallMode::Modify);
    // The whole log is just this entry, so the first strategy was not started, and it is read
    // without a wait because the deletion takes place inside SetMode.
    EXPECT_EQ(log.Phases(), QStringList{QStringLiteral("deleted")});
    EXPECT_EQ(log.ThreadOf(QStringLiteral("deleted")), QThread::currentThread());
}

TEST_F(InstallerRunControlTest, ResumeAndRollbackWithoutAStrategyOnlyLog)
{
    Listen();
    LogCapture capture;
    installer->ResumeInstallation();
    installer->StartRollback();
    const QStringList lines = capture.LeveledMessages();
    EXPECT_TRUE(lines.contains(QStringLiteral("MESSAGE : Installer resume installation")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("ERROR : Installer failed to resume installation. Installer mode is not specified")));
    EXPECT_TRUE(lines.contains(QStringLiteral("MESSAGE : Installer start rollback")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("ERROR : Installer failed to start rollback. Installer mode is not specified")));
    // The rollback signal and a completion belong to a run that exists. Without a strategy both
    // calls must end after their log lines.
    EXPECT_EQ(rollbackSignals, 0);
    EXPECT_TRUE(completions.isEmpty());
}

TEST_F(InstallerRunControlTest, ARunStartsOnTheWorkerThreadAndResumesFromTheMainThread)
{
    Product* product = ActivateStudio(Core::InstallMode::Install);
    // The folder holds a variable that gets its value only on the next line. The settings expected
    // below show it resolved when the run starts: [InstanceRoot]/cache becomes user/cache under
    // the test root, with the installer id added as the last folder.
    installer->GetCurrentInstance()->SetInstallerCacheFolder(QDir(QStringLiteral("[InstanceRoot]/cache")));
    installer->GetMetaVariables()->SetValue(QStringLiteral("InstanceRoot"), root.Path("user"));
    ASSERT_TRUE(installer->SetDownloadCacheLocation(root.Path("download-cache")));
    installer->SetDownloadLocation(root.Path("downloads"));
    Listen();
    // The worker is held busy while the run is started: a run that StartInstallation did not merely
    // queue would have begun (or blocked this thread) before the check below.
    QSemaphore held;
    auto* holder = new QObject;
    holder->moveToThread(&installer->GetWorkerThread());
    // The holder lives on the worker thread, so the call is queued there and this thread goes on.
    // The lambda then blocks the worker's event loop, and the semaphore must be released before it
    // goes out of scope because it is captured by reference.
    QMetaObject::invokeMethod(holder, [&held, holder] {
        held.acquire();
        holder->deleteLater();
    });
    installer->StartInstallation();
    // Nothing can have been logged yet if the start was only queued behind the holder. Only after
    // the release below may the run begin.
    EXPECT_TRUE(log.Phases().isEmpty());
    held.release();
    // The pause comes after the settings, the assigned location and the ready signal, so once it
    // is logged those steps are done and can be checked without further waits.
    ASSERT_TRUE(WaitForPhase(QStringLiteral("paused")));
    EXPECT_EQ(log.ThreadOf(QStringLiteral("started")), &installer->GetWorkerThread());
    // The second value is the instance id, expected to be empty here. The order has to match the
    // one in which Execute joins the settings.
    const QString settings = QStringList{QStringLiteral("bramo.installer"), QString(),
                                         QDir::toNativeSeparators(root.Path("user/cache/bramo.installer")),
                                         installer->GetDownloadCacheLocation(), root.Path("downloads")}
                                 .join(QLatin1Char('|'));
    EXPECT_TRUE(log.Has(QStringLiteral("settings ") + settings)) << log.Phases().join('\n').toStdString();
    EXPECT_EQ(Engine().created.front()->Graph(), product->GetGraph());
    EXPECT_EQ(installer->GetAssignedDownloadLocation(), root.Path("downloads") + QStringLiteral("/run"));

    installer->ResumeInstallation();
    // Read without a wait: the strategy is called directly inside ResumeInstallation, so the entry
    // exists as soon as that call returns. The resumed phase and the completion come from the
    // worker and do need the wait below.
    EXPECT_EQ(log.ThreadOf(QStringLiteral("resume asked")), QThread::currentThread());
    ASSERT_TRUE(WaitUntil([this] { return !completions.isEmpty(); }));
    EXPECT_EQ(completions, QList<ExecutionStatus>{ExecutionStatus::Success});
    EXPECT_EQ(completionThreads.front(), QThread::currentThread());
    EXPECT_EQ(log.ThreadOf(QStringLiteral("resumed")), &installer->GetWorkerThread());
    EXPECT_EQ(readyOperations, QList<QStringList>{QStringList{QStringLiteral("install bramo.studio")}});
}

TEST_F(InstallerRunControlTest, RollbackStopsTheRunningStrategyFromTheMainThread)
{
    ActivateStudio(Core::InstallMode::Install);
    Listen();
    installer->StartInstallation();
    ASSERT_TRUE(WaitForPhase(QStringLiteral("paused")));
    installer->StartRollback();
    // Checked straight after the call, so the engine must emit this signal before StartRollback
    // returns and not only when the worker has finished rolling back.
    EXPECT_EQ(rollbackSignals, 1);
    EXPECT_EQ(log.ThreadOf(QStringLiteral("stop asked")), QThread::currentThread());
    ASSERT_TRUE(WaitUntil([this] { return !completions.isEmpty(); }));
    EXPECT_EQ(completions, QList<ExecutionStatus>{ExecutionStatus::Cancel});
    EXPECT_EQ(log.ThreadOf(QStringLiteral("rolled back")), &installer->GetWorkerThread());
}

TEST_F(InstallerRunControlTest, AStrategyStartedTwiceReportsEachRunOnceAndGoesOnTheWorkerThread)
{
    ActivateStudio(Core::InstallMode::Install);
    Listen();
    for (int run = 1; run <= 2; ++run) {
        installer->StartInstallation();
        // Counts the pauses, since the entry of the first run is still in the log during the
        // second. Waiting for the phase alone would succeed at once and resume a run that had not
        // yet begun.
        ASSERT_TRUE(WaitUntil([&] { return log.Phases().count(QStringLiteral("paused")) == run; }));
        installer->ResumeInstallation();
        // Accepts more completions than expected so that a duplicate does not stall the loop; the
        // exact comparison after it is what catches one.
        ASSERT_TRUE(WaitUntil([&] { return completions.size() >= run; }));
    }
    // Let any duplicate answer arrive before counting.
    WaitUntil([] { return false; }, 300);
    EXPECT_EQ(completions, (QList<ExecutionStatus>{ExecutionStatus::Success, ExecutionStatus::Success}));
    EXPECT_EQ(readyOperations.size(), 2);

    // The moved strategy is deleted on the worker thread when the next mode replaces it.
    installer->SetMode(Core::InstallMode::Modify);
    // The strategy was moved to the worker by its runs, so its deletion happens there some time
    // after SetMode has returned and has to be waited for.
    ASSERT_TRUE(WaitForPhase(QStringLiteral("deleted")));
    EXPECT_EQ(log.ThreadOf(QStringLiteral("deleted")), &installer->GetWorkerThread());
}

TEST_F(InstallerRunControlTest, ADownloadRunTakesTheDiskSpaceOfTheDownloadFolderAndSkipsVisualStudio)
{
    Listen();
    installer->SetMode(Core::InstallMode::Download);
    // The folder must exist, as the disk space is read from it and expected to be greater than
    // zero.
    ASSERT_TRUE(QDir().mkpath(root.Path("downloads")));
    installer->SetDownloadLocation(root.Path("downloads"));
    // The 17 stands for a value left by an earlier run; the start has to reset it to 0 even though
    // this run ends early for lack of a product.
    Core::Stat::RegField({QStringLiteral("downloadDuration"), QStringLiteral("17")});
    LogCapture capture;
    installer->StartInstallation();
    const QMap<QString, QString> fields = Core::Stat::FieldsSnapshot();
    EXPECT_GT(fields.value(QStringLiteral("diskSpace")).toLongLong(), 0);
    EXPECT_EQ(fields.value(QStringLiteral("downloadDuration")), QStringLiteral("0"));
    EXPECT_FALSE(capture.Contains(QStringLiteral("visual studio data collection")));
    EXPECT_FALSE(capture.Contains(QStringLiteral("diskSpace obtain")));

    // An install run without a product cannot read either and still goes on to its end.
    installer->SetMode(Core::InstallMode::Repair);
    // A new capture separates the messages of this start from those of the download run, for which
    // the same texts must be absent.
    LogCapture second;
    installer->StartInstallation();
    EXPECT_TRUE(second.Contains(QStringLiteral(
        "StartInstallation: Exception occured during visual studio data collection: '<Installer>: Current "
        "package is not initialized.'")));
    EXPECT_TRUE(
        second.Contains(QStringLiteral("StartInstallation: Exception occured during diskSpace obtain:")));
    // Both runs end in Fail because no product is active. Exactly two entries also show that the
    // exceptions during data collection did not add a completion of their own.
    EXPECT_EQ(completions, (QList<ExecutionStatus>{ExecutionStatus::Fail, ExecutionStatus::Fail}));
}

TEST_F(InstallerRunControlTest, ARealStrategyRunsOnTheWorkerThreadToItsEnd)
{
    AddStudio(true);
    ASSERT_EQ(installer->SetActiveProduct(
                  TestSupport::StudioPackage::ProductId(), TestSupport::StudioPackage::ProductVersion(),
                  TestSupport::StudioPackage::ProductLanguage(), Core::InstallMode::Repair),
              0);
    Listen();
    installer->StartInstallation();
    ASSERT_TRUE(WaitUntil([this] { return !completions.isEmpty(); }));
    WaitUntil([] { return false; }, 300);
    // Only the number of completions and their thread are fixed here; how the real run ends is
    // left open.
    EXPECT_EQ(completions.size(), 1);
    EXPECT_EQ(completionThreads.front(), QThread::currentThread());
}

} // namespace
