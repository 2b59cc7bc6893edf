/*
 * Runs the job script through bash against the fixture's work folder, then maps relative names
 * into the "root" tree below it so that a test can look at what the run left there.
 */
#include "tests/support/MainJobFixture.h"

#include "tests/support/FolderTree.h"

#include "tests/support/ScopedEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace BramoInstaller::TestSupport {

ProcessResult MainJobFixture::RunJob(const QString& action, const QStringList& options)
{
    ScopedEnvironment environment;
    environment.Set("BRAMO_MAIN_JOB_DIR", QFile::encodeName(work.path()));
    environment.Set("BRAMO_MAIN_JOB_BIN", BRAMO_PROGRAM_DIR);
    QDir().mkpath(UserHome());
    environment.Set("HOME", QFile::encodeName(UserHome()));
    return RunProcess(
        QStringLiteral("bash"),
        QStringList{QStringLiteral(BRAMO_TEST_SOURCE_DIR "/../scripts/run-main-job.sh"), action} + options);
}

bool MainJobFixture::RunJobSucceeds(const QString& action, const QStringList& options)
{
    const ProcessResult result = RunJob(action, options);
    // EXPECT_EQ does not end the function, so lastOutput also holds the output of a failed run.
    // Standard error shows up only in the failure message.
    EXPECT_EQ(result.exitCode, 0) << result.standardOutput.toStdString()
                                  << result.standardError.toStdString();
    lastOutput = QString::fromUtf8(result.standardOutput);
    return result.exitCode == 0;
}

QString MainJobFixture::Path(const QString& relative) const
{
    return work.filePath(QStringLiteral("root/") + relative);
}

QStringList MainJobFixture::FilesBelow(const QString& relative) const
{
    // The qualified name is needed: inside the class the member hides the free function of the
    // same name.
    return TestSupport::FilesBelow(Path(relative));
}

} // namespace BramoInstaller::TestSupport
