// A repair of the installed sample on a machine whose registry hive has been replaced by a link: the
// registry refuses to open a hive through a link, so the repair of the Windows Installer component fails.
// It says which hive it could not use, and every installed file is left as it was.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/TestContent.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

// Every file below the folder, its logs left out, with the digest of what it holds.
QStringList FilesWithContent(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        if (!relative.startsWith(QStringLiteral("logs/"))) {
            files << relative + QLatin1Char(' ') + Sha256HexOfFile(path);
        }
    }
    files.sort();
    return files;
}

class RefusedHiveRepairTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(outside.isValid());
        ASSERT_NO_FATAL_FAILURE(machine.InstallSample());
    }
    ProcessResult Repair()
    {
        return machine.Installer({QStringLiteral("--silent"), QStringLiteral("--action"),
                                  QStringLiteral("repair"), QStringLiteral("--product-id"),
                                  QStringLiteral("bramo.sample"), QStringLiteral("--product-lang"),
                                  QStringLiteral("en-us")});
    }

    SampleJobMachine machine;
    QTemporaryDir outside;
};

TEST_F(RefusedHiveRepairTest, AFailedRepairKeepsEveryInstalledFileAndNamesTheHive)
{
    const QString folder = machine.Path(QStringLiteral("opt/bramo-sample"));
    const QStringList before = FilesWithContent(folder);
    ASSERT_TRUE(before.join(QLatin1Char('\n')).contains(QStringLiteral("runtime/runtime.txt")));
    const QString hive = machine.Path(QStringLiteral("var/lib/bramo/registry/machine.db"));
    const QString moved = outside.filePath(QStringLiteral("machine.db"));
    ASSERT_TRUE(QFile::rename(hive, moved));
    ASSERT_TRUE(QFile::link(moved, hive));

    const ProcessResult repaired = Repair();

    const QString output = QString::fromUtf8(repaired.standardOutput + repaired.standardError);
    EXPECT_EQ(repaired.exitCode, 1) << output.toStdString();
    EXPECT_TRUE(output.contains(hive + QStringLiteral(" is a symbolic link"))) << output.toStdString();
    EXPECT_EQ(FilesWithContent(folder), before) << output.toStdString();
    const ProcessResult listed = machine.Installer({QStringLiteral("--list-products")});
    EXPECT_TRUE(QString::fromUtf8(listed.standardOutput)
                    .contains(QRegularExpression(QStringLiteral("bramo\\.sample +1\\.0 +true"))))
        << listed.standardOutput.toStdString();

    // With the hive in its place again the same repair succeeds, over the files as they were.
    ASSERT_TRUE(QFile::remove(hive));
    ASSERT_TRUE(QFile::rename(moved, hive));
    const ProcessResult again = Repair();
    EXPECT_EQ(again.exitCode, 0) << (again.standardOutput + again.standardError).toStdString();
    EXPECT_EQ(FilesWithContent(folder), before);
}

} // namespace
} // namespace BramoInstaller::TestSupport
