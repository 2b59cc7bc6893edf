// The main job as the README gives it: scripts/run-main-job.sh over the built programs installs the sample
// product with the installer's silent run and removes it again, with the real installer, Mervik and the
// sample repository the script makes.

#include "tests/support/ChildProcess.h"
#include "tests/support/NewestLog.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/SelfRemovalChild.h"
#include "tests/support/SqliteCli.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

class MainJobTest : public ::testing::Test
{
protected:
    ProcessResult RunJob(const QString& action)
    {
        ScopedEnvironment environment;
        environment.Set("BRAMO_MAIN_JOB_DIR", QFile::encodeName(work.path()));
        environment.Set("BRAMO_MAIN_JOB_BIN", BRAMO_PROGRAM_DIR);
        return RunProcess(QStringLiteral("bash"),
                          {QStringLiteral(BRAMO_TEST_SOURCE_DIR "/../scripts/run-main-job.sh"), action});
    }
    QString Path(const QString& relative) const { return work.filePath(QStringLiteral("root/") + relative); }
    QStringList FilesBelow(const QString& relative) const
    {
        QStringList files;
        QDirIterator it(Path(relative), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            files.append(it.next().mid(Path(relative).size() + 1));
        }
        files.sort();
        return files;
    }
    QStringList Owners() const
    {
        return RunSqlite(
            Path(QStringLiteral("var/lib/mervik/cache.db")),
            QStringLiteral("SELECT c.id FROM component_owner o JOIN component c ON c.record_id = "
                           "o.component ORDER BY c.id;"));
    }
    QStringList UninstallEntries() const
    {
        return RunSqlite(
            Path(QStringLiteral("var/lib/bramo/registry/machine.db")),
            QStringLiteral("SELECT k.name FROM registry_keys k JOIN registry_keys u ON k.parent = "
                           "u.id WHERE u.folded = 'uninstall';"));
    }
    /// The lines of the "Operations dump." in the newest installer log of the job.
    QStringList LastOperationsDump() const
    {
        const QStringList lines =
            NewestLogText(work.filePath(QStringLiteral("tmp")), QStringLiteral("installer.installer."),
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

    QTemporaryDir work;
};

TEST_F(MainJobTest, TheInstallersSilentRunInstallsTheSampleAndRemovesItAgain)
{
    ASSERT_TRUE(work.isValid());
    const ProcessResult installed = RunJob(QStringLiteral("install"));
    const QString output = QString::fromUtf8(installed.standardOutput);
    ASSERT_EQ(installed.exitCode, 0) << output.toStdString() << installed.standardError.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("The installation completed successfully.")));
    EXPECT_TRUE(output.contains(QStringLiteral("Hello from the Bramo sample, installer!")))
        << output.toStdString();

    QStringList files = FilesBelow(QStringLiteral("opt/bramo-sample"));
    files.removeIf([](const QString& file) { return file.startsWith(QStringLiteral("logs/")); });
    EXPECT_EQ(files, (QStringList{"bin/hello", "share/doc/hello/CHANGES", "share/doc/hello/README",
                                  "share/hello/greeting.txt"}));
    const QString packageCache = QStringLiteral("var/cache/bramo/installer/bramo.installer/"
                                                "bramo.sample.package,v=1.0,l=en-us");
    EXPECT_TRUE(QFileInfo::exists(Path(packageCache + QStringLiteral("/state.json"))));
    EXPECT_EQ(Owners(), (QStringList{"bramo.sample", "bramo.sample.hello", "bramo.sample.hello.docs"}));
    EXPECT_EQ(UninstallEntries(), QStringList{"BramoSample"});
    // The tool before the documentation that requires it, the product last.
    EXPECT_EQ(
        LastOperationsDump(),
        (QStringList{
            "Updating package state...", "Preparing installation...", "Protecting installation location...",
            "Finalizing removal. It may take up to 5 minutes...", "Install bramo.sample.hello,v=1.0,l=en-us",
            "Install bramo.sample.hello.docs,v=1.0,l=en-us", "Install bramo.sample,v=1.0,l=en-us",
            "Finalizing the installation...", "Updating package state..."}));

    const ProcessResult removed = RunJob(QStringLiteral("remove"));
    ASSERT_EQ(removed.exitCode, 0) << removed.standardOutput.toStdString()
                                   << removed.standardError.toStdString();
    EXPECT_TRUE(QString::fromUtf8(removed.standardOutput)
                    .contains(QStringLiteral("The product was removed successfully.")));
    // The last product gone, the installer's copy takes the installer, its caches and Mervik with its data.
    ASSERT_TRUE(WaitForSelfRemovalChildren(work.path()));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/bramo-sample"))));
    EXPECT_FALSE(QFileInfo::exists(Path(packageCache)));
    for (const char* gone : {"opt/bramo-installer", "opt/mervik", "var/cache/bramo/installer",
                             "var/lib/mervik/cache.db", "var/lib/mervik/packages"}) {
        EXPECT_FALSE(QFileInfo::exists(Path(QString::fromLatin1(gone)))) << gone;
    }
    EXPECT_EQ(FilesBelow(QStringLiteral("var/cache/bramo")), QStringList{});
    EXPECT_EQ(UninstallEntries(), QStringList{});
    EXPECT_EQ(LastOperationsDump(),
              (QStringList{"Preparing removal...", "Remove bramo.sample.hello.docs,v=1.0,l=en-us",
                           "Remove bramo.sample.hello,v=1.0,l=en-us", "Remove bramo.sample,v=1.0,l=en-us",
                           "Finalizing removal. It may take up to 5 minutes..."}));
}

} // namespace
} // namespace BramoInstaller::TestSupport
