// A cancel that reaches the real steps at each kind of step, on a repair of two installed units whose
// payloads and package manifest come from an HTTPS server on 127.0.0.1 (so every kind has work): the run
// always ends with exactly one final signal, a rollback gives back the units as they were, and a cancel that
// reaches the cleaning lets the run finish. The package preparation is cancelled while the server holds the
// package manifest back, and the manifest comes once the cancel is in.
#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/steps/StepFactory.h"
#include "bootstrapper/steps/StepPlan.h"
#include "bootstrapper/steps/StepsController.h"
#include "tests/support/BootstrapperMachine.h"
#include "tests/support/BootstrapperUnitPackage.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ServedPackageManifests.h"
#include "tests/support/TextFile.h"
#include "tests/support/TlsServerIdentity.h"

#include <QFile>
#include <QMap>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace BramoInstaller::Bootstrapper {
namespace {

using namespace TestSupport;

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CancelAtEveryStepTest : public ::testing::TestWithParam<StepKind>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString();
        const BootstrapperUnit installer = RecordingInstallerUnit(machine, 42);
        const BootstrapperUnit mervik = PackageManagerUnit();
        ASSERT_TRUE(server.IsListening());
        // The tests run offline; these runs may reach the loopback server only.
        machine.Machine().Environment().Set("BRAMO_SUPPRESS_INTERNET_CONNECTION", "false");
        bootstrapper = std::make_unique<Bootstrapper>();
        BootstrapperManifestOptions options;
        options.payloadSha256 = {WriteUnitPackage(machine, installer), WriteUnitPackage(machine, mervik)};
        // The program's first run installs from the "packages" folder beside it; this process has none
        // beside it, so its run downloads the same archives from the server.
        for (const BootstrapperUnit& unit : {installer, mervik}) {
            const QString archive = unit.folderName + QStringLiteral(".tar.gz");
            server.AddFile(QStringLiteral("/setup/") + archive,
                           Read(UnitPackageFolder(machine, unit) + QLatin1Char('/') + archive));
        }
        options.payloadBaseUrl = server.Url(QStringLiteral("/setup/"));
        options.startupProductId = QStringLiteral("bramo.sample");
        options.startupProductVersion = QStringLiteral("1.0");
        options.startupProductPackageId = QStringLiteral("bramo.sample.package");
        options.includes = {served.ServeChannel(
            QStringLiteral("/channel"),
            {served.ServePackage(
                QStringLiteral("/package"), options.startupProductPackageId, QStringLiteral("1.5"),
                ServedPackageManifests::PackageManifest(options.startupProductId, QStringLiteral("1.5")))})};
        ASSERT_TRUE(machine.WriteManifest(options));
        ASSERT_EQ(
            machine.Run({QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept")})
                .exitCode,
            42)
            << machine.LatestLog().toStdString();
        // One file of each unit edited: validation finds both damaged, so backup, removal, installation,
        // post-install validation and cleaning all have work.
        for (const QString& file : {machine.InstallerFolder() + QStringLiteral("/share/readme.txt"),
                                    machine.PackageManagerFolder() + QStringLiteral("/lib/libPelko.so")}) {
            WriteFile(file, "edited\n");
            before.insert(file, "edited\n");
        }
        before.insert(machine.InstallerFolder() + QStringLiteral("/installer"),
                      Read(machine.InstallerFolder() + QStringLiteral("/installer")));
        before.insert(machine.PackageManagerFolder() + QStringLiteral("/mervik"),
                      Read(machine.PackageManagerFolder() + QStringLiteral("/mervik")));
    }

    // Runs the steps and cancels as soon as the controller has started the first step of the kind.
    void RunAndCancelAt(StepKind kind)
    {
        Bootstrapper& controller = *bootstrapper;
        ASSERT_TRUE(controller.LoadDataFrom(machine.ManifestPath()));
        auto built = std::make_shared<int>(0);
        auto target = std::make_shared<int>(-1);
        controller.SetStepFactory(
            [built, target, kind](const PlannedStep& planned, const StepServices& services) {
                if (planned.kind == kind && *target < 0) {
                    *target = *built;
                }
                ++*built;
                return CreateStep(planned, services);
            });
        StepsController& steps = controller.GetStepsController();
        int finished = 0;
        const auto cancelLater = [&controller] {
            QMetaObject::invokeMethod(
                &controller, [&controller] { controller.Cancel(); }, Qt::QueuedConnection);
        };
        // A step's finish is counted just before the controller starts the next one: the cancel queued
        // then arrives while that next step works (or with its own finish still queued).
        QObject::connect(&steps, &StepsController::MainProgressChanged, &steps, [&](int delta) {
            if (delta > 0 && ++finished == *target && kind != StepKind::PreparePackage) {
                cancelLater();
            }
        });
        // The package preparation waits for the held manifest in a nested event loop: the cancel comes
        // while it waits, and the manifest right after.
        const QString heldManifest = ServedPackageManifests::PackageManifestPath(QStringLiteral("/package"));
        QTimer cancelWhenHeld;
        if (kind == StepKind::PreparePackage) {
            server.ClearRecords();
            server.HoldResponses(heldManifest);
            QObject::connect(&cancelWhenHeld, &QTimer::timeout, [&] {
                if (server.CountRequests("GET", heldManifest) > 0) {
                    cancelWhenHeld.stop();
                    controller.Cancel();
                    server.ReleaseHeld(heldManifest);
                }
            });
            cancelWhenHeld.start(10);
        }
        QObject::connect(&controller, &Bootstrapper::installationSucceeded,
                         [this] { endings << "Completed"; });
        QObject::connect(&controller, &Bootstrapper::installationCancelled,
                         [this] { endings << "Cancelled"; });
        QObject::connect(&controller, &Bootstrapper::installationFailed, [this] { endings << "Error"; });
        QObject::connect(&controller, &Bootstrapper::installationProgressChanged,
                         [this](int percent) { progress = percent; });
        controller.Execute();
        ASSERT_GE(*target, 0);
        if (*target == 0) {
            cancelLater();
        }
        ASSERT_TRUE(WaitUntil([this] { return !endings.isEmpty(); }, 120000))
            << "the run never ended\n"
            << log.Lines().join(QLatin1Char('\n')).toStdString();
        // Nothing else arrives afterwards.
        WaitUntil([] { return false; }, 200);
    }

    BootstrapperMachine machine;
    LoopbackHttpServer server{LoopbackTlsIdentity(machine.Authority())};
    ServedPackageManifests served{machine, server};
    LogCapture log;
    // Made once the environment lets it reach the server: its download manager decides that when it is made.
    std::unique_ptr<Bootstrapper> bootstrapper;
    QMap<QString, QByteArray> before;
    QStringList endings;
    int progress = -1;
};

TEST_P(CancelAtEveryStepTest, TheRunEndsOnceAndACancelBeforeTheCleaningLeavesTheUnitsAsTheyWere)
{
    const StepKind kind = GetParam();
    ASSERT_NO_FATAL_FAILURE(RunAndCancelAt(kind));
    // The package preparation works on no single unit.
    const QString unit = kind == StepKind::PreparePackage ? QString() : QStringLiteral("Install Client");
    const QString moving =
        QStringLiteral("<Bootstrapper> Moving to step '%1:%2' for executing").arg(StepKindName(kind), unit);
    EXPECT_TRUE(log.Contains(moving)) << log.Lines().join(QLatin1Char('\n')).toStdString();
    if (kind == StepKind::Cleaning) {
        // Once the cleaning runs the installation counts as done: the repaired units stay.
        EXPECT_EQ(endings, QStringList{QStringLiteral("Completed")});
        EXPECT_EQ(progress, 100);
        EXPECT_EQ(Read(machine.PackageManagerFolder() + QStringLiteral("/lib/libPelko.so")),
                  QByteArray("engine\n"));
        EXPECT_EQ(Read(machine.InstallerFolder() + QStringLiteral("/share/readme.txt")),
                  QByteArray("installer readme\n"));
        return;
    }
    EXPECT_EQ(endings, QStringList{QStringLiteral("Cancelled")})
        << log.Lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_LE(progress, 0);
    EXPECT_EQ(log.Lines().filter(QStringLiteral("<Bootstrapper> ROLLING BACK IS FINISHED")).size(), 1);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        EXPECT_EQ(Read(it.key()), it.value()) << it.key().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, CancelAtEveryStepTest,
                         ::testing::Values(StepKind::Validation, StepKind::Download, StepKind::Backup,
                                           StepKind::Remove, StepKind::Install,
                                           StepKind::PostInstallValidation, StepKind::PreparePackage,
                                           StepKind::Cleaning),
                         [](const ::testing::TestParamInfo<StepKind>& info) {
                             return StepKindName(info.param).toStdString();
                         });

} // namespace
} // namespace BramoInstaller::Bootstrapper
