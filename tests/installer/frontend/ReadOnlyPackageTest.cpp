// The HTTPS form of the sample's install from a package folder that holds only the signed package manifest
// and may not be written to (a medium, a share): the content and component manifests come from the
// loopback server into the installer's own cache, and the package folder stays as it was.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/FolderTree.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SampleState.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

TEST(ReadOnlyPackageTest, AnHttpsInstallLeavesTheReadOnlyPackageFolderAsItWas)
{
    SampleJobMachine machine;
    ASSERT_TRUE(machine.IsValid());
    std::unique_ptr<LoopbackHttpServer> server;
    QString package;
    const QStringList arguments = machine.PrepareServedRun(server, package, true);
    ASSERT_FALSE(arguments.isEmpty());
    ASSERT_TRUE(QFile::setPermissions(package, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                   QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));

    const ProcessResult result = machine.Installer(arguments, true);
    QFile::setPermissions(package, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(result.exitCode, 0) << result.standardOutput.toStdString()
                                  << result.standardError.toStdString();
    // Also where the run may write anywhere (as root): nothing was received into the package folder.
    EXPECT_EQ(FilesBelow(package), (QStringList{QStringLiteral("packagemanifest.json"),
                                                QStringLiteral("packagemanifest.json.sig")}));
    QStringList installed = FilesBelow(machine.Path(QStringLiteral("opt/bramo-sample")));
    installed.removeIf([](const QString& file) { return file.startsWith(QStringLiteral("logs/")); });
    EXPECT_EQ(installed, SampleFiles());
    EXPECT_EQ(SampleCacheOwners(machine.Path(QString())).size(), 6);
    // The installed package keeps its manifests for a later modify or remove.
    const QString cached = machine.Path(QStringLiteral("var/cache/bramo/installer/bramo.installer/"
                                                       "bramo.sample.package,v=1.0,l=en-us"));
    EXPECT_TRUE(QFileInfo::exists(cached + QStringLiteral("/content.json")))
        << FilesBelow(cached).join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(cached + QStringLiteral("/bramo.sample.runtime/manifest.json")));
    // Where they were received for the run is gone with it.
    EXPECT_FALSE(QFileInfo::exists(
        machine.Path(QStringLiteral("var/cache/bramo/installer/bramo.installer.received"))));
}

} // namespace
} // namespace BramoInstaller::TestSupport
