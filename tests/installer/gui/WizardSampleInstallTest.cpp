// The real installer program with its real engine, in wizard mode on a private X server, driven by the
// keyboard alone through the X server (xdotool) as a user drives it: it installs the sample product of
// scripts/make-sample-repo.sh with the recommended installation, leaves what the silent installation of
// the main job leaves, lists the product on the dashboard and removes it from there without a trace.

#include "tests/support/ChildProcess.h"
#include "tests/support/EventWait.h"
#include "tests/support/NewestLog.h"
#include "tests/support/QtLeakSuppressions.h"
#include "tests/support/SampleState.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/SelfRemovalChild.h"
#include "tests/support/XvfbDisplay.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <signal.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString PackageCache =
    QStringLiteral("var/cache/bramo/installer/bramo.installer/bramo.sample.package,v=1.0,l=en-us");

class WizardSampleInstallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(display.IsRunning()) << display.GetError().toStdString();
        // The sample repository, and the installer and Mervik laid out as the bootstrapper lays them out.
        ASSERT_TRUE(Script({Repo(), Path(QString())}));
        ASSERT_TRUE(Script(
            {QStringLiteral("bootstrapper"), Repo(), QStringLiteral(BRAMO_PROGRAM_DIR), Path(QString())}));
        for (const char* unit : {"installer", "mervik"}) {
            const QString target = Path(QString::fromLatin1(unit) == QLatin1String("installer")
                                            ? QStringLiteral("opt/bramo-installer")
                                            : QStringLiteral("opt/mervik"));
            ASSERT_TRUE(QDir().mkpath(target));
            const ProcessResult copy =
                RunProcess(QStringLiteral("cp"),
                           {QStringLiteral("-a"),
                            Repo() + QStringLiteral("/units/") + QLatin1String(unit) + "/.", target});
            ASSERT_EQ(copy.exitCode, 0) << copy.standardError.toStdString();
        }
        for (const char* folder : {"root/var/lib/mervik", "tmp", "runtime", "home"}) {
            ASSERT_TRUE(QDir().mkpath(work.filePath(QString::fromLatin1(folder))));
        }
        QFile::setPermissions(work.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        // This process looks at the X server (screenshots, xdotool); the installer is told the same.
        environment.Set("DISPLAY", display.Name().toLocal8Bit());
        environment.Set("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "wizard-sample";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
    }

    void TearDown() override
    {
        if (installer.state() != QProcess::NotRunning) {
            installer.kill();
            installer.waitForFinished(PatientWaitMs);
        }
        application.reset();
    }

    QString Repo() const { return work.filePath(QStringLiteral("repo")); }
    QString Path(const QString& relative) const { return work.filePath(QStringLiteral("root/") + relative); }

    static bool Script(const QStringList& arguments)
    {
        const ProcessResult result = RunProcess(
            QStringLiteral("bash"),
            QStringList{QStringLiteral(BRAMO_TEST_SOURCE_DIR "/../scripts/make-sample-repo.sh")} + arguments);
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        return result.exitCode == 0;
    }

    // Starts the installer program in wizard mode with the environment of the main job.
    void StartWizard()
    {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("BRAMO_SYSTEM_ROOT"), Path(QString()));
        variables.insert(QStringLiteral("TMPDIR"), work.filePath(QStringLiteral("tmp")));
        variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.filePath(QStringLiteral("runtime")));
        variables.insert(QStringLiteral("XDG_DATA_HOME"), work.filePath(QStringLiteral("home/data")));
        variables.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("home/config")));
        variables.insert(QStringLiteral("XDG_CACHE_HOME"), work.filePath(QStringLiteral("home/cache")));
        // The sample needs nothing from the network.
        variables.insert(QStringLiteral("BRAMO_SUPPRESS_INTERNET_CONNECTION"), QStringLiteral("1"));
        variables.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        variables.insert(QStringLiteral("LSAN_OPTIONS"), WriteQtLeakSuppressions(work.path()));
        variables.remove(QStringLiteral("BRAMO_TRUST_DIR"));
        variables.remove(QStringLiteral("BRAMO_PROXY"));
        installer.setProcessEnvironment(variables);
        installer.setProcessChannelMode(QProcess::MergedChannels);
        installer.start(Path(QStringLiteral("opt/bramo-installer/installer")),
                        {QStringLiteral("--action"), QStringLiteral("install"),
                         QStringLiteral("--package-path"), Repo() + QStringLiteral("/product"),
                         QStringLiteral("--product-id"), QStringLiteral("bramo.sample"),
                         QStringLiteral("--product-lang"), QStringLiteral("en-us"),
                         QStringLiteral("--product-ver"), QStringLiteral("1.0")});
    }

    static QString Xdotool(const QStringList& arguments)
    {
        return QString::fromUtf8(RunProcess(QStringLiteral("xdotool"), arguments).standardOutput).trimmed();
    }

    // The installer's window once it shows; empty when it does not.
    QString WaitForWindow()
    {
        QString found;
        WaitUntil([&] {
            found = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--pid"), QString::number(installer.processId())})
                        .section(QLatin1Char('\n'), 0, 0);
            return !found.isEmpty() || installer.state() == QProcess::NotRunning;
        });
        return found;
    }

    // Keys as a user types them, into the installer's window, with a short pause after each for the
    // window to react.
    void Type(const QStringList& keys)
    {
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        // A key that arrives before the window has taken the focus in would be lost.
        QThread::msleep(500);
        for (const QString& key : keys) {
            Xdotool({QStringLiteral("key"), key});
            QThread::msleep(250);
        }
    }

    QString Log() const
    {
        return NewestMainLogText(work.filePath(QStringLiteral("tmp")), QStringLiteral("installer"));
    }
    bool WaitForLog(const QString& line, int timeoutMs = PatientWaitMs) const
    {
        return WaitUntil([&] { return Log().contains(line); }, timeoutMs);
    }

    bool WaitForLogCount(const QString& line, qsizetype count, int timeoutMs) const
    {
        return WaitUntil([&] { return Log().count(line) >= count; }, timeoutMs);
    }

    // The window as the X server shows it, saved beside the other wizard screenshots.
    void Screenshot(const QString& name)
    {
        QThread::msleep(400);
        QDir().mkpath(QStringLiteral(BRAMO_SCREENSHOT_DIR));
        const QPixmap shot = application->primaryScreen()->grabWindow(window.toULongLong());
        EXPECT_TRUE(shot.save(QStringLiteral(BRAMO_SCREENSHOT_DIR "/%1.png").arg(name)))
            << name.toStdString();
    }

    QStringList InstalledFiles() const
    {
        return InstalledSampleFiles(Path(QStringLiteral("opt/bramo-sample")));
    }
    // The compiled QML files below the work folder, those in the installer's own cache left out unless
    // asked for.
    QStringList QmlCacheFiles(bool withInstallerCache = false) const
    {
        QStringList files;
        QDirIterator it(work.path(), {QStringLiteral("*.qmlc"), QStringLiteral("*.jsc")},
                        QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        const QString installerCache = Path(QStringLiteral("var/cache/bramo/installer/"));
        while (it.hasNext()) {
            const QString file = it.next();
            if (withInstallerCache || !file.startsWith(installerCache)) {
                files.append(file);
            }
        }
        return files;
    }
    QString Shortcut() const
    {
        return Path(QStringLiteral("usr/share/applications/Bramo Sample/Hello.desktop"));
    }

    QTemporaryDir work;
    XvfbDisplay display{1920, 1080};
    ScopedEnvironment environment;
    std::unique_ptr<QGuiApplication> application;
    QProcess installer;
    QString window;
};

TEST_F(WizardSampleInstallTest, TheWizardInstallsTheSampleAsTheSilentRunDoesAndTheDashboardRemovesItAgain)
{
    StartWizard();
    window = WaitForWindow();
    ASSERT_FALSE(window.isEmpty()) << Log().toStdString();
    ASSERT_TRUE(WaitForLog(QStringLiteral("Qml loaded. Starting the application event loop...")));
    QThread::msleep(500);
    Screenshot(QStringLiteral("sample-welcome"));

    // Welcome: Tab reaches the licence box first and then the licence link, which opens the sample's
    // licence; Escape closes it and gives the focus back to the link.
    Type({"Tab", "Tab", "Return"});
    ASSERT_TRUE(WaitForLog(QStringLiteral("License text for product 'bramo.sample' is read.")))
        << (Screenshot(QStringLiteral("sample-licence-stuck")), Log().right(3000).toStdString());
    Screenshot(QStringLiteral("sample-licence"));
    // Space on the box accepts and moves the focus on to Continue.
    Type({"Escape", "shift+Tab", "space", "Return"});
    ASSERT_TRUE(WaitForLog(QStringLiteral("User action lock is released for 'RecommendedInstall'")))
        << (Screenshot(QStringLiteral("sample-welcome-stuck")), Log().right(3000).toStdString());
    Screenshot(QStringLiteral("sample-consent"));

    // Consent: the second choice, then Install, which takes the focus.
    Type({"Tab", "space", "Return"});
    ASSERT_TRUE(WaitForLog(QStringLiteral("Install sequence execution is completed successfully.")))
        << (Screenshot(QStringLiteral("sample-consent-stuck")), Log().right(3000).toStdString());
    QThread::msleep(1000);
    Screenshot(QStringLiteral("sample-completion"));

    // What the silent installation leaves.
    EXPECT_EQ(InstalledFiles(), SampleFiles());
    ASSERT_TRUE(QFileInfo::exists(Shortcut()));
    EXPECT_EQ(RunProcess(QStringLiteral("desktop-file-validate"), {Shortcut()}).exitCode, 0);
    EXPECT_TRUE(QFileInfo::exists(Path(PackageCache + QStringLiteral("/state.json"))));
    EXPECT_EQ(SampleCacheOwners(Path(QString())),
              (QStringList{"bramo.sample", "bramo.sample.hello", "bramo.sample.hello.docs",
                           "bramo.sample.runtime", "bramo.sample.setup", "bramo.sample.themes"}));
    EXPECT_EQ(InstalledMsiProducts(Path(QString())), QStringList{"{5B1C2D3E-4F50-4A61-9B72-8C93A4B5C6D7}"});
    EXPECT_EQ(UninstallEntries(Path(QString())), QStringList{"BramoSample"});
    const QStringList values = SampleUninstallValues(Path(QString()));
    for (const QString& value :
         {QStringLiteral("DisplayName=Bramo Sample"), QStringLiteral("DisplayVersion=1.0"),
          "UninstallString=" + Path(QStringLiteral("opt/bramo-installer/installer")),
          "InstallLocation=" + Path(QStringLiteral("opt/bramo-sample"))}) {
        EXPECT_TRUE(values.contains(value)) << value.toStdString() << "\n" << values.join('\n').toStdString();
    }
    const ProcessResult hello = RunProcess(Path(QStringLiteral("opt/bramo-sample/bin/hello")), {"wizard"});
    EXPECT_TRUE(hello.standardOutput.contains("Hello from the Bramo sample, wizard!"))
        << hello.standardOutput.toStdString();
    // The window's QML comes compiled with the engine: the run compiled none, neither into the
    // installer's own cache nor anywhere else.
    EXPECT_EQ(QmlCacheFiles(true), QStringList{}) << "QML compiled while the wizard ran";

    // The completion popup's first button goes to the installed products, which list the sample.
    Type({"shift+Tab", "Return"});
    ASSERT_TRUE(WaitForLog(QStringLiteral("Packages are reloaded.")))
        << (Screenshot(QStringLiteral("sample-completion-stuck")), Log().right(3000).toStdString());
    // The reload takes the installer's cache for packages, the compiled QML beside them not among them.
    EXPECT_FALSE(Log().contains(QStringLiteral("No package manifest found")));
    ASSERT_TRUE(WaitForLog(QStringLiteral("Products update check returned")));
    EXPECT_TRUE(
        Log().contains(QStringLiteral("Id: bramo.sample, name: Bramo Sample, version: 1.0, installation "
                                      "directory: ") +
                       Path(QStringLiteral("opt/bramo-sample"))));
    Screenshot(QStringLiteral("sample-dashboard"));

    // The card's action list has the focus: Space opens it, Tab twice reaches "Uninstall" (no download
    // entry offline), Space chooses it; the question starts on Cancel, so Tab reaches Remove and Return
    // confirms the removal.
    Type({"space", "Tab", "Tab"});
    Screenshot(QStringLiteral("sample-dashboard-actions"));
    Type({"space"});
    Screenshot(QStringLiteral("sample-remove-confirmation"));
    Type({"Tab", "Return"});
    ASSERT_TRUE(WaitForLog(QStringLiteral("Remove sequence execution is completed successfully.")))
        << (Screenshot(QStringLiteral("sample-remove-stuck")), Log().right(3000).toStdString());
    QThread::msleep(1000);
    Screenshot(QStringLiteral("sample-removed"));

    // Back on the dashboard, nothing is listed; the window's close button ends the program. The popup's
    // button takes Return once the popup holds the focus, which a busy machine can give it late: Return
    // is pressed again until the dashboard has reloaded the packages.
    const qsizetype reloads = Log().count(QStringLiteral("Packages are reloaded."));
    ASSERT_TRUE(WaitUntil([&] {
        Type({"Return"});
        return WaitForLogCount(QStringLiteral("Packages are reloaded."), reloads + 1, 10000);
    })) << (Screenshot(QStringLiteral("sample-removed-stuck")), Log().right(3000).toStdString());
    QThread::msleep(1000);
    Screenshot(QStringLiteral("sample-dashboard-empty"));
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), window,
             QStringLiteral("1254"), QStringLiteral("24"), QStringLiteral("click"), QStringLiteral("1")});
    const ProcessResult ended = WaitForProcess(installer);
    // The last product gone, the self-removal takes the installer, its caches and Mervik, as after the
    // silent removal.
    EXPECT_EQ(ended.exitCode, 0) << ended.standardOutput.right(4000).toStdString();
    ASSERT_TRUE(WaitForSelfRemovalChildren(work.path()));
    for (const char* gone : {"opt/bramo-installer", "opt/mervik", "var/cache/bramo/installer",
                             "var/lib/mervik/cache.db", "var/lib/mervik/packages"}) {
        EXPECT_FALSE(QFileInfo::exists(Path(QString::fromLatin1(gone)))) << gone;
    }

    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/bramo-sample"))));
    EXPECT_FALSE(QFileInfo::exists(Path(PackageCache)));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(Shortcut()).absolutePath()))
        << "the shortcut or its menu stayed";
    EXPECT_EQ(UninstallEntries(Path(QString())), QStringList{});
    EXPECT_EQ(InstalledMsiProducts(Path(QString())), QStringList{});
    // Nor is any compiled QML of the window left, in the system root or the user's cache.
    EXPECT_EQ(QmlCacheFiles(true), QStringList{});
}

// Ctrl-C in the terminal that started the wizard (or the bootstrapper's window), a service manager's stop or
// the closed terminal, while the wizard installs: it rolls back as after Cancel and Yes and ends with 2,
// nothing of the product left. Before, the signal ended it at once with half the files in place.
class WizardSampleInterruptTest : public WizardSampleInstallTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(WizardSampleInterruptTest, ASignalDuringTheInstallationRollsBackAndEndsWithTwo)
{
    StartWizard();
    window = WaitForWindow();
    ASSERT_FALSE(window.isEmpty()) << Log().toStdString();
    ASSERT_TRUE(WaitForLog(QStringLiteral("Qml loaded. Starting the application event loop...")));
    // Welcome: the licence box, accepted, hands the focus on to Continue; on the consent page the second
    // choice, then Install.
    Type({"Tab", "space", "Return"});
    ASSERT_TRUE(WaitForLog(QStringLiteral("User action lock is released for 'RecommendedInstall'")))
        << (Screenshot(QStringLiteral("sample-interrupt-welcome-stuck")), Log().right(3000).toStdString());
    Type({"Tab", "space", "Return"});
    // The first components are in place; the wizard is held still while the signal is sent, so that the
    // signal finds it with components still to install however fast the machine is.
    ASSERT_TRUE(WaitForFileWhileRunning(Path(QStringLiteral("opt/bramo-sample/bin/hello")), installer))
        << (Screenshot(QStringLiteral("sample-interrupt-consent-stuck")), Log().right(3000).toStdString());
    const auto pid = static_cast<pid_t>(installer.processId());
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    ASSERT_EQ(::kill(pid, GetParam()), 0);
    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    const ProcessResult result = WaitForProcess(installer);
    const QString log = Log();

    EXPECT_EQ(result.exitCode, 2) << result.standardOutput.right(3000).toStdString() << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("The wizard is interrupted by signal %1").arg(GetParam())));
    EXPECT_EQ(InstalledFiles(), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(Path(PackageCache + QStringLiteral("/state.json"))));
    EXPECT_FALSE(QFileInfo::exists(Shortcut()));
    EXPECT_EQ(SampleCacheOwners(Path(QString())), QStringList{});
    EXPECT_EQ(InstalledMsiProducts(Path(QString())), QStringList{});
    EXPECT_EQ(UninstallEntries(Path(QString())), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("runtime/.installer_lock_file"))));
}

INSTANTIATE_TEST_SUITE_P(Signals, WizardSampleInterruptTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string("SIG") + sigabbrev_np(info.param);
                         });

} // namespace
} // namespace BramoInstaller::TestSupport
