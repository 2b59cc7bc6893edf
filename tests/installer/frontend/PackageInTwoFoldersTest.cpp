// One archive package installed into two folders for two products, with the real programs: the main job
// installs the sample, the shipped Mervik installs the sample's zip and tgz packages once more into another
// folder for another product, and each remove then takes exactly the files of its own folder.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/FolderTree.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

const QStringList ArchivePackages{QStringLiteral("bramo.sample.hello"),
                                  QStringLiteral("bramo.sample.hello.docs")};

QStringList MervikRun(const QString& action, const QString& manifest, const QString& folder)
{
    return {QStringLiteral("--action"),
            action,
            QStringLiteral("--component-manifest"),
            manifest,
            QStringLiteral("--install-dir"),
            folder,
            QStringLiteral("--product-id"),
            QStringLiteral("bramo.other"),
            QStringLiteral("--product-ver"),
            QStringLiteral("1.0"),
            QStringLiteral("--product-lang"),
            QStringLiteral("en-us")};
}

TEST(PackageInTwoFoldersTest, EachFolderKeepsItsOwnFileListAndEachRemoveTakesItsOwnFiles)
{
    SampleJobMachine machine;
    machine.InstallSample();
    if (HasFatalFailure()) {
        return;
    }
    // The sample's remove takes the installer and Mervik with it; the other folder's remove needs a copy.
    const QString mervikCopy = machine.Work(QStringLiteral("mervik"));
    ASSERT_EQ(RunProcess(QStringLiteral("cp"),
                         {QStringLiteral("-a"), machine.Path(QStringLiteral("opt/mervik")), mervikCopy})
                  .exitCode,
              0);
    const QString mervik = mervikCopy + QStringLiteral("/Mervik");
    const QString other = machine.Work(QStringLiteral("other"));
    for (const QString& package : ArchivePackages) {
        const QString manifest = machine.Work(QStringLiteral("repo/packages/%1/manifest.json").arg(package));
        const ProcessResult installed =
            machine.Program(mervik, MervikRun(QStringLiteral("install"), manifest, other));
        ASSERT_EQ(installed.exitCode, 0) << package.toStdString() << installed.standardError.toStdString();
    }
    const QStringList otherFiles = FilesBelow(other);
    ASSERT_TRUE(otherFiles.contains(QStringLiteral("bin/hello"))) << otherFiles.join(' ').toStdString();
    ASSERT_TRUE(otherFiles.contains(QStringLiteral("share/doc/hello/README")))
        << otherFiles.join(' ').toStdString();

    const ProcessResult removed = machine.Job(QStringLiteral("remove"));
    ASSERT_EQ(removed.exitCode, 0) << removed.standardOutput.toStdString();
    EXPECT_TRUE(removed.standardOutput.contains("The product was removed successfully."));
    const QString sampleFolder = machine.Path(QStringLiteral("opt/bramo-sample"));
    EXPECT_FALSE(QFileInfo::exists(sampleFolder)) << FilesBelow(sampleFolder).join(' ').toStdString();
    EXPECT_EQ(FilesBelow(other), otherFiles);

    for (const QString& package : ArchivePackages) {
        const QString manifest = machine.Work(QStringLiteral("repo/packages/%1/manifest.json").arg(package));
        const ProcessResult otherRemoved =
            machine.Program(mervik, MervikRun(QStringLiteral("remove"), manifest, other));
        EXPECT_EQ(otherRemoved.exitCode, 0)
            << package.toStdString() << otherRemoved.standardError.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(other)) << FilesBelow(other).join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("var/lib/mervik/packages"))))
        << FilesBelow(machine.Path(QStringLiteral("var/lib/mervik"))).join(' ').toStdString();
}

} // namespace
} // namespace BramoInstaller::TestSupport
