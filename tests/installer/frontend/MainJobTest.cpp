// The main job's second form as the README gives it: scripts/run-main-job.sh --installer over the built
// programs installs the sample product with the installer's silent run (no bootstrapper), changes its
// components and removes it again, with the real
// installer, Mervik and the sample repository the script makes: an msi, a zip, a tgz, a cup and an exe
// component, a shortcut, a prerequisite and an Add/Remove Programs entry.

#include "tests/support/MainJobFixture.h"
#include "tests/support/NewestLog.h"
#include "tests/support/SampleState.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/SelfRemovalChild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

class MainJobTest : public MainJobFixture
{
protected:
    /// The installed files, without the installer's user log.
    QStringList InstalledFiles() const
    {
        QStringList files = FilesBelow(QStringLiteral("opt/bramo-sample"));
        files.removeIf([](const QString& file) { return file.startsWith(QStringLiteral("logs/")); });
        return files;
    }
    QStringList Owners() const { return SampleCacheOwners(Path(QString())); }
    QStringList UninstallValues() const { return SampleUninstallValues(Path(QString())); }
    QStringList InstalledMsiProducts() const { return TestSupport::InstalledMsiProducts(Path(QString())); }
    QStringList UninstallEntries() const { return TestSupport::UninstallEntries(Path(QString())); }
    /// The lines of the "Operations dump." in the newest installer log of the job.
    QStringList LastOperationsDump() const
    {
        const QStringList lines =
            NewestLogText(work.filePath(QStringLiteral("tmp")), QStringLiteral("installer."),
                          QStringLiteral("Operations dump."))
                .split(QLatin1Char('\n'));
        const qsizetype dump =
            lines.lastIndexOf(QRegularExpression(QStringLiteral(".* Operations dump\\.$")));
        QStringList operations;
        for (qsizetype line = dump + 2; dump >= 0 && line < lines.size() && !lines[line].startsWith('-');
             ++line) {
            operations.append(lines[line]);
        }
        return operations;
    }

    QString Menu() const { return Path(QStringLiteral("usr/share/applications/Bramo Sample")); }

    /// The README's download-only run of the installed installer, in the environment the README gives it;
    /// true, with the bootstrapper laid beside the packages, when it succeeded.
    bool DownloadOnlySucceeds() const
    {
        ScopedEnvironment environment;
        for (const auto& [name, relative] : {std::pair{"TMPDIR", "tmp"},
                                             {"XDG_RUNTIME_DIR", "runtime"},
                                             {"XDG_DATA_HOME", "home/data"},
                                             {"XDG_CONFIG_HOME", "home/config"},
                                             {"XDG_CACHE_HOME", "home/cache"}}) {
            environment.Set(name, QFile::encodeName(work.filePath(QString::fromLatin1(relative))));
        }
        environment.Set("BRAMO_SYSTEM_ROOT", QFile::encodeName(Path(QString())));
        environment.Set("BRAMO_SUPPRESS_INTERNET_CONNECTION", "1");
        environment.Unset("BRAMO_TRUST_DIR");
        environment.Unset("BRAMO_PROXY");
        const QString offline = work.filePath(QStringLiteral("offline"));
        QDir(offline).removeRecursively();
        const ProcessResult result =
            RunProcess(Path(QStringLiteral("opt/bramo-installer/installer")),
                       {"--silent", "--action", "downloadonly", "--package-path",
                        work.filePath(QStringLiteral("repo/product")), "--product-id", "bramo.sample",
                        "--product-ver", "1.0", "--product-lang", "en-us", "--download-dir", offline});
        EXPECT_EQ(result.exitCode, 0)
            << result.standardOutput.toStdString() << result.standardError.toStdString();
        const bool laid =
            QFileInfo::exists(offline + QStringLiteral("/bramo.sample.package,v=1.0,l=en-us/bootstrapper"));
        EXPECT_TRUE(laid);
        return result.exitCode == 0 && laid;
    }
};

const QString RuntimeCode = QStringLiteral("{5B1C2D3E-4F50-4A61-9B72-8C93A4B5C6D7}");
const QStringList AllFiles = SampleFiles();

TEST_F(MainJobTest, TheInstallersSilentRunInstallsTheSampleAndRemovesItAgain)
{
    ASSERT_TRUE(work.isValid());
    ASSERT_TRUE(RunJobSucceeds(QStringLiteral("install"), {QStringLiteral("--installer")}));
    EXPECT_TRUE(lastOutput.contains(QStringLiteral("The installation completed successfully.")));
    EXPECT_TRUE(lastOutput.contains(QStringLiteral("Hello from the Bramo sample, installer!")))
        << lastOutput.toStdString();

    EXPECT_EQ(InstalledFiles(), AllFiles);
    const QString shortcut = Menu() + QStringLiteral("/Hello.desktop");
    ASSERT_TRUE(QFileInfo::exists(shortcut));
    const ProcessResult validation = RunProcess(QStringLiteral("desktop-file-validate"), {shortcut});
    EXPECT_EQ(validation.exitCode, 0) << validation.standardOutput.toStdString();
    const QString packageCache = QStringLiteral("var/cache/bramo/installer/bramo.installer/"
                                                "bramo.sample.package,v=1.0,l=en-us");
    EXPECT_TRUE(QFileInfo::exists(Path(packageCache + QStringLiteral("/state.json"))));
    EXPECT_EQ(Owners(), (QStringList{"bramo.sample", "bramo.sample.hello", "bramo.sample.hello.docs",
                                     "bramo.sample.runtime", "bramo.sample.setup", "bramo.sample.themes"}));
    EXPECT_EQ(InstalledMsiProducts(), QStringList{RuntimeCode});
    EXPECT_EQ(UninstallEntries(), QStringList{"BramoSample"});
    // The entry names the product and its version and removes it with the shipped installer.
    const QStringList values = UninstallValues();
    const QString installer = Path(QStringLiteral("opt/bramo-installer/installer"));
    for (const QString& value :
         {QStringLiteral("DisplayName=Bramo Sample"), QStringLiteral("DisplayVersion=1.0"),
          QStringLiteral("Publisher=Bramo Demo"), "UninstallString=" + installer,
          "InstallLocation=" + Path(QStringLiteral("opt/bramo-sample"))}) {
        EXPECT_TRUE(values.contains(value)) << value.toStdString() << "\n" << values.join('\n').toStdString();
    }
    // What a component needs before it, the product last.
    EXPECT_EQ(
        LastOperationsDump(),
        (QStringList{
            "Updating package state...", "Preparing installation...", "Protecting installation location...",
            "Finalizing removal. It may take up to 5 minutes...",
            "Install bramo.sample.runtime,v=1.0,l=en-us", "Install bramo.sample.hello,v=1.0,l=en-us",
            "Install bramo.sample.hello.docs,v=1.0,l=en-us", "Install bramo.sample.themes,v=1.0,l=en-us",
            "Install bramo.sample.setup,v=1.0,l=en-us", "Install bramo.sample,v=1.0,l=en-us",
            "Finalizing the installation...", "Updating package state..."}));

    ASSERT_TRUE(RunJobSucceeds(QStringLiteral("remove")));
    EXPECT_TRUE(lastOutput.contains(QStringLiteral("The product was removed successfully.")));
    // The last product gone, the installer's copy takes the installer, its caches and Mervik with its data.
    ASSERT_TRUE(WaitForSelfRemovalChildren(work.path()));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/bramo-sample"))));
    EXPECT_FALSE(QFileInfo::exists(Path(packageCache)));
    for (const char* gone :
         {"opt/bramo-installer", "opt/mervik", "var/cache/bramo/installer", "var/lib/mervik/cache.db",
          "var/lib/mervik/cache.db-wal", "var/lib/mervik/cache.db-shm", "var/lib/mervik/packages"}) {
        EXPECT_FALSE(QFileInfo::exists(Path(QString::fromLatin1(gone)))) << gone;
    }
    EXPECT_EQ(FilesBelow(QStringLiteral("var/cache/bramo")), QStringList{});
    EXPECT_EQ(UninstallEntries(), QStringList{});
    EXPECT_EQ(InstalledMsiProducts(), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(Menu())) << "the shortcut or its menu folder stayed";
    EXPECT_EQ(LastOperationsDump(),
              (QStringList{"Preparing removal...", "Remove bramo.sample.setup,v=1.0,l=en-us",
                           "Remove bramo.sample.themes,v=1.0,l=en-us",
                           "Remove bramo.sample.hello.docs,v=1.0,l=en-us",
                           "Remove bramo.sample.hello,v=1.0,l=en-us",
                           "Remove bramo.sample.runtime,v=1.0,l=en-us", "Remove bramo.sample,v=1.0,l=en-us",
                           "Finalizing removal. It may take up to 5 minutes..."}));
}

// A silent modify adds the components its value names with "+" and removes those it names with "-", in one
// run: the removal part comes before the installation part.
TEST_F(MainJobTest, ASilentModifyAddsAndRemovesComponents)
{
    ASSERT_TRUE(work.isValid());
    ASSERT_TRUE(RunJobSucceeds(QStringLiteral("install"),
                               {QStringLiteral("--installer"), QStringLiteral("--components"),
                                QStringLiteral("default:-bramo.sample.themes")}));
    QStringList withoutThemes = AllFiles;
    withoutThemes.removeIf([](const QString& file) { return file.contains(QStringLiteral("themes")); });
    EXPECT_EQ(InstalledFiles(), withoutThemes);
    EXPECT_FALSE(Owners().contains(QStringLiteral("bramo.sample.themes")));

    ASSERT_TRUE(RunJobSucceeds(QStringLiteral("modify"),
                               {QStringLiteral("--components"),
                                QStringLiteral("default:+bramo.sample.themes:-bramo.sample.hello.docs")}));
    QStringList modified = AllFiles;
    modified.removeIf([](const QString& file) { return file.startsWith(QStringLiteral("share/doc/")); });
    EXPECT_EQ(InstalledFiles(), modified);
    EXPECT_EQ(Owners(), (QStringList{"bramo.sample", "bramo.sample.hello", "bramo.sample.runtime",
                                     "bramo.sample.setup", "bramo.sample.themes"}));
    const QStringList dump = LastOperationsDump();
    const qsizetype removed = dump.indexOf(QStringLiteral("Remove bramo.sample.hello.docs,v=1.0,l=en-us"));
    const qsizetype added = dump.indexOf(QStringLiteral("Install bramo.sample.themes,v=1.0,l=en-us"));
    ASSERT_GE(removed, 0) << dump.join('\n').toStdString();
    EXPECT_LT(removed, added) << dump.join('\n').toStdString();
    // The repository the modify made again still names the bootstrapper that a download lays out.
    EXPECT_TRUE(DownloadOnlySucceeds());

    ASSERT_TRUE(RunJobSucceeds(QStringLiteral("remove")));
    ASSERT_TRUE(WaitForSelfRemovalChildren(work.path()));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/bramo-sample"))));
    EXPECT_EQ(UninstallEntries(), QStringList{});
}

// The second form: nginx on 127.0.0.1 serves the product package over HTTPS with a certificate from the
// demo root; the installer starts from the signed package manifest alone and fetches the content, the
// component manifests and every payload from the server, trusting it through the system root's trust.
TEST_F(MainJobTest, TheHttpsFormInstallsTheSampleFromTheLoopbackServer)
{
    ASSERT_TRUE(work.isValid());
    ASSERT_TRUE(RunJobSucceeds(QStringLiteral("install"),
                               {QStringLiteral("--installer"), QStringLiteral("--https")}));
    EXPECT_TRUE(lastOutput.contains(QStringLiteral("Hello from the Bramo sample, installer!")))
        << lastOutput.toStdString();
    EXPECT_EQ(InstalledFiles(), AllFiles);
    EXPECT_EQ(Owners().size(), 6);
    const QString log = NewestMainLogText(work.filePath(QStringLiteral("tmp")), QStringLiteral("installer"));
    // The manifests are fetched while the package loads, the payloads by the run's collector, all from the
    // product package's folder of the served repository.
    const auto fetched = [&log](const QString& kind, const QString& file) {
        return log.contains(
            QRegularExpression(QStringLiteral("%1 'https://127\\.0\\.0\\.1:[0-9]+/product/%2'")
                                   .arg(kind, QRegularExpression::escape(file))));
    };
    for (const QString& file :
         {QStringLiteral("content.json"), QStringLiteral("bramo.sample.runtime/manifest.json")}) {
        EXPECT_TRUE(fetched(QStringLiteral("<GetFileAsync>: request"), file)) << file.toStdString();
    }
    for (const QString& file : {QStringLiteral("bramo.sample.runtime/bramo.sample.runtime.msi"),
                                QStringLiteral("bramo.sample.setup/setup.sh")}) {
        EXPECT_TRUE(fetched(QStringLiteral("<PayloadCollector>: download"), file)) << file.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("nginx/nginx.pid")))) << "nginx still runs";
    // The served repository's package downloads from its folder once the server is gone.
    EXPECT_TRUE(DownloadOnlySucceeds());
}

// A command line the job does not take ends with 3, the reason and the usage line as it is typed; a
// modify or remove with nothing installed says so before anything is built or made.
TEST_F(MainJobTest, AWrongCommandLineGetsItsReasonAndANeedlessRunSaysSoAtOnce)
{
    const struct
    {
        QStringList arguments;
        QString reason;
    } refused[] = {
        {{"remove", "--https"}, "--https goes with install only"},
        {{"modify", "--installer"}, "--installer goes with install only"},
        {{"install", "--components"}, "--components needs a value"},
        {{"install", "--fast"}, "unknown option --fast"},
        {{"upgrade"}, "unknown action upgrade"},
    };
    const QString usage = QStringLiteral("usage: scripts/run-main-job.sh [install|modify|remove] [--https] "
                                         "[--installer] [--components VALUE]\n");
    for (const auto& c : refused) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProcessResult result = RunJob(c.arguments.first(), c.arguments.mid(1));
        EXPECT_EQ(result.exitCode, 3);
        EXPECT_EQ(QString::fromUtf8(result.standardError), "run-main-job: " + c.reason + "\n" + usage);
    }
    const struct
    {
        QString action;
        QString message;
    } needless[] = {
        {"remove", "nothing is installed in %1: there is nothing to remove"},
        {"modify", "no installer in %1/opt/bramo-installer: install first"},
    };
    for (const auto& c : needless) {
        const ProcessResult result = RunJob(c.action);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(QString::fromUtf8(result.standardError),
                  "run-main-job: " + c.message.arg(work.filePath(QStringLiteral("root"))) + "\n");
        EXPECT_EQ(result.standardOutput, QByteArray());
        EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("repo"))));
    }
}

// The help is the script's opening comment, every line of it, as the script's reader sees it there.
TEST_F(MainJobTest, HelpPrintsTheScriptsWholeOpeningComment)
{
    QFile script(QStringLiteral(BRAMO_TEST_SOURCE_DIR "/../scripts/run-main-job.sh"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(script.readAll()).split(QLatin1Char('\n'));
    QString comment;
    for (qsizetype line = 1; line < lines.size() && lines[line].startsWith(QLatin1Char('#')); ++line) {
        comment += lines[line].mid(lines[line].startsWith(QStringLiteral("# ")) ? 2 : 1) + QLatin1Char('\n');
    }
    ASSERT_TRUE(comment.endsWith(QStringLiteral("and skips the build.\n"))) << comment.toStdString();
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const ProcessResult result = RunJob(option);
        EXPECT_EQ(result.exitCode, 0) << option.toStdString();
        EXPECT_EQ(QString::fromUtf8(result.standardOutput), comment) << option.toStdString();
        EXPECT_EQ(result.standardError, QByteArray()) << option.toStdString();
    }
}

} // namespace
} // namespace BramoInstaller::TestSupport
