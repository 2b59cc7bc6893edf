// The shipped installer's download-only run of the sample on a machine that has nothing installed yet:
// --download-dir D receives, in a folder named after the product package, the sample's bootstrapper
// unpacked from the archive its package manifest names and the whole package below "packages" (the
// package's manifests, every component's manifest and payloads, the payloads as the run collected them and
// the download configuration), ready to be installed later without the repository; nothing is installed.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/FolderTree.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SampleState.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString PackageId = QStringLiteral("bramo.sample.package,v=1.0,l=en-us");

// Each component of the sample with the payloads its manifest names.
const QList<QPair<QString, QStringList>> Components = {
    {QStringLiteral("bramo.sample.runtime"), {QStringLiteral("bramo.sample.runtime.msi")}},
    {QStringLiteral("bramo.sample.hello"), {QStringLiteral("bramo.sample.hello.zip")}},
    {QStringLiteral("bramo.sample.hello.docs"), {QStringLiteral("bramo.sample.hello.docs.tgz")}},
    {QStringLiteral("bramo.sample.themes"), {QStringLiteral("bramo.sample.themes.cup")}},
    {QStringLiteral("bramo.sample.setup"), {QStringLiteral("setup.sh")}},
    {QStringLiteral("bramo.sample"), {QStringLiteral("licence.html")}},
};

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

class DownloadOnlyTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(machine.IsValid()); }

    // The HTTPS form of the machine: package receives the folder with the package manifest alone.
    void Serve(LoopbackHttpServer& server, QString& package)
    {
        ASSERT_TRUE(server.IsListening());
        const QString prepared = machine.PrepareServedInstall(server, package);
        ASSERT_TRUE(prepared.isEmpty()) << prepared.toStdString();
    }

    QStringList DownloadOnlyArguments(const QString& packageFolder) const
    {
        return DownloadOnlyArguments(packageFolder, machine.Work(QStringLiteral("D")));
    }
    QStringList DownloadOnlyArguments(const QString& packageFolder, const QString& downloadFolder) const
    {
        return SampleJobMachine::DownloadOnlyArguments(packageFolder, downloadFolder);
    }

    // What the download folder must hold, each file compared with the repository's own. The package's
    // copy takes the payloads that lie beside the component manifests of the package folder, when there
    // are any there.
    void ExpectProductLaidOut(bool payloadsInPackageFolder) const
    {
        const QString download = machine.Work(QStringLiteral("D"));
        ASSERT_EQ(EntriesOf(download), QStringList{PackageId})
            << FilesBelow(download).join('\n').toStdString();
        const QString folder = download + QLatin1Char('/') + PackageId;
        const QString bootstrapper = machine.Work(QStringLiteral("repo/bootstrapper/"));
        for (const QString& file :
             {QStringLiteral("bootstrapper"), QStringLiteral("libBodrik.so"),
              QStringLiteral("bootstrapper.en_US.qm"), QStringLiteral("bootstrapper.json"),
              QStringLiteral("bootstrapper.json.sig")}) {
            const QByteArray laid = Contents(folder + QLatin1Char('/') + file);
            EXPECT_FALSE(laid.isEmpty()) << file.toStdString();
            EXPECT_TRUE(laid == Contents(bootstrapper + file)) << file.toStdString();
        }
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/bootstrapper")).isExecutable());
        // The archive is unpacked, not kept.
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/bootstrapper_archive")));
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/bramo.bootstrapper.tar.gz")));

        const QString packages = folder + QStringLiteral("/packages/");
        const QString repository = machine.Work(QStringLiteral("repo/product/"));
        QStringList packageFiles = {QStringLiteral("packagemanifest.json"),
                                    QStringLiteral("packagemanifest.json.sig"),
                                    QStringLiteral("content.json")};
        for (const auto& [component, payloads] : Components) {
            packageFiles << component + QStringLiteral("/manifest.json")
                         << component + QStringLiteral("/manifest.json.sig");
            for (const QString& payload : payloads) {
                if (payloadsInPackageFolder) {
                    packageFiles << component + QLatin1Char('/') + payload;
                }
                // Where the run collected it: the folder of the component's object id.
                const QByteArray collected =
                    Contents(packages + component + QStringLiteral(",v=1.0,l=en-us/") + payload);
                EXPECT_TRUE(!collected.isEmpty() &&
                            collected == Contents(repository + component + '/' + payload))
                    << component.toStdString() << " " << payload.toStdString();
            }
        }
        for (const QString& file : packageFiles) {
            const QByteArray copied = Contents(packages + file);
            EXPECT_TRUE(!copied.isEmpty() && copied == Contents(repository + file)) << file.toStdString();
        }
        EXPECT_TRUE(QFileInfo(packages + QStringLiteral("downloadconfig.json")).isFile());
    }

    void ExpectNothingInstalled() const
    {
        EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample"))));
        EXPECT_FALSE(QFileInfo::exists(
            machine.Path(QStringLiteral("var/cache/bramo/installer/bramo.installer/") + PackageId)));
        EXPECT_EQ(SampleCacheOwners(machine.Path(QString())), QStringList{});
        // No registry was written at all, so it holds neither an entry nor a Windows Installer product.
        EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("var/lib/bramo/registry/machine.db"))));
        EXPECT_FALSE(QFileInfo::exists(machine.Work(QStringLiteral("home/config/bramo/registry/user.db"))));
        EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("usr/share/applications/Bramo Sample"))));
    }

    SampleJobMachine machine;
};

// The repository's own product package, with the network switched off: its bootstrapper archive lies in
// the package folder and stays there.
TEST_F(DownloadOnlyTest, TheLocalProductPackageIsLaidIntoTheDownloadFolderWithItsBootstrapper)
{
    const QString prepared = machine.PrepareDirectInstall();
    ASSERT_TRUE(prepared.isEmpty()) << prepared.toStdString();
    const QString archive = machine.Work(QStringLiteral("repo/product/bramo.bootstrapper.tar.gz"));
    ASSERT_TRUE(QFileInfo(archive).isFile());

    const ProcessResult result =
        machine.Installer(DownloadOnlyArguments(machine.Work(QStringLiteral("repo/product"))));
    ASSERT_EQ(result.exitCode, 0) << ResultReport(result);
    ExpectProductLaidOut(true);
    ExpectNothingInstalled();
    EXPECT_TRUE(QFileInfo(archive).isFile()) << "the package's own archive was taken away";
    EXPECT_TRUE(machine.LatestLog().contains(QStringLiteral("Downloading '%1' to").arg(archive)));
}

// The HTTPS form: the package folder holds the signed package manifest alone; the content, the component
// manifests, every payload and the bootstrapper archive come from the loopback server.
TEST_F(DownloadOnlyTest, AServedProductPackageIsLaidIntoTheDownloadFolderWithItsBootstrapper)
{
    LoopbackHttpServer server(machine.DemoServerIdentity());
    QString package;
    ASSERT_NO_FATAL_FAILURE(Serve(server, package));

    const ProcessResult result = machine.Installer(DownloadOnlyArguments(package), true);
    ASSERT_EQ(result.exitCode, 0) << ResultReport(result);
    ExpectProductLaidOut(false);
    ExpectNothingInstalled();
    EXPECT_TRUE(machine.LatestLog().contains(
        QStringLiteral("Finished downloading '%1'")
            .arg(server.Url(QStringLiteral("/product/bramo.bootstrapper.tar.gz")))));
}

// A folder that cannot be made is the run's failure, with nothing downloaded anywhere else in its place.
TEST_F(DownloadOnlyTest, ADownloadFolderThatCannotBeMadeFailsTheRunAndNothingIsWrittenElsewhere)
{
    const QString prepared = machine.PrepareDirectInstall();
    ASSERT_TRUE(prepared.isEmpty()) << prepared.toStdString();
    // The user's own download folder, where the engine's default would put the package.
    ScopedEnvironment home;
    home.Set("HOME", QFile::encodeName(machine.Work(QStringLiteral("home"))));
    const QString occupied = machine.Work(QStringLiteral("a-file"));
    WriteFile(occupied, "not a folder\n");
    const struct
    {
        const char* name;
        QString folder;
    } cases[] = {
        {"below a file system that takes no folders", QStringLiteral("/proc/nope")},
        {"a file in its place", occupied},
        {"below a file", occupied + QStringLiteral("/D")},
    };
    for (const auto& c : cases) {
        const ProcessResult result =
            machine.Installer(DownloadOnlyArguments(machine.Work(QStringLiteral("repo/product")), c.folder));
        EXPECT_EQ(result.exitCode, 1) << c.name << ResultReport(result);
        EXPECT_TRUE(result.standardOutput.contains(
            QStringLiteral("Failed to create download location: '%1'.").arg(c.folder).toUtf8()))
            << c.name << ResultReport(result);
        EXPECT_FALSE(result.standardOutput.contains("completed successfully")) << c.name;
        EXPECT_FALSE(QFileInfo::exists(machine.Work(QStringLiteral("home/Downloads")))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(machine.Work(QStringLiteral("D")))) << c.name;
        EXPECT_TRUE(QFileInfo(occupied).isFile()) << c.name;
    }
}

// A download that cannot complete leaves no package behind that could not be installed from: the run's own
// folder goes, the download folder the user named stays.
TEST_F(DownloadOnlyTest, AFailedDownloadRemovesTheFolderItWrote)
{
    LoopbackHttpServer server(machine.DemoServerIdentity());
    QString package;
    ASSERT_NO_FATAL_FAILURE(Serve(server, package));
    server.SetFault(QStringLiteral("/product/bramo.sample.hello.docs/bramo.sample.hello.docs.tgz"),
                    HttpFault::InternalError);
    const QString download = machine.Work(QStringLiteral("D"));
    ASSERT_TRUE(QDir().mkpath(download));

    const ProcessResult result = machine.Installer(DownloadOnlyArguments(package), true);
    EXPECT_NE(result.exitCode, 0) << ResultReport(result);
    EXPECT_TRUE(QFileInfo(download).isDir());
    EXPECT_EQ(EntriesOf(download), QStringList()) << FilesBelow(download).join('\n').toStdString();
    EXPECT_TRUE(machine.LatestLog().contains(QStringLiteral("Removing the incomplete download")))
        << ResultReport(result);
    ExpectNothingInstalled();
}

// Each run says where it laid the package: a second run into the same download folder takes a numbered
// folder beside the first, and a run without --download-dir lays it below the user's "Downloads/Bramo".
TEST_F(DownloadOnlyTest, EachRunSaysWhereItLaidThePackage)
{
    const QString prepared = machine.PrepareDirectInstall();
    ASSERT_TRUE(prepared.isEmpty()) << prepared.toStdString();
    const QString product = machine.Work(QStringLiteral("repo/product"));
    const QString home = machine.Work(QStringLiteral("user"));
    ASSERT_TRUE(QDir().mkpath(home));
    ScopedEnvironment environment;
    environment.Set("HOME", QFile::encodeName(home));
    const QString download = machine.Work(QStringLiteral("D"));
    const QList<QPair<QStringList, QString>> runs = {
        {DownloadOnlyArguments(product), download + QLatin1Char('/') + PackageId},
        {DownloadOnlyArguments(product), download + QLatin1Char('/') + PackageId + QStringLiteral(" (1)")},
        {DownloadOnlyArguments(product).mid(0, 11), home + QStringLiteral("/Downloads/Bramo/") + PackageId},
    };
    for (const auto& [arguments, folder] : runs) {
        SCOPED_TRACE(folder.toStdString());
        const ProcessResult result = machine.Installer(arguments);
        ASSERT_EQ(result.exitCode, 0) << ResultReport(result);
        const QByteArray said = "The product is downloaded to " + folder.toUtf8() + ".";
        EXPECT_TRUE(result.standardOutput.contains(said)) << ResultReport(result);
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/bootstrapper")).isExecutable());
    }
}

// The README's offline installation: the downloaded folder's "packages" installs the product with the
// installer already on the machine, without the network and without the repository it came from.
TEST_F(DownloadOnlyTest, TheDownloadedPackagesFolderInstallsTheProductWithoutTheRepository)
{
    const QString prepared = machine.PrepareDirectInstall();
    ASSERT_TRUE(prepared.isEmpty()) << prepared.toStdString();
    const ProcessResult downloaded =
        machine.Installer(DownloadOnlyArguments(machine.Work(QStringLiteral("repo/product"))));
    ASSERT_EQ(downloaded.exitCode, 0) << ResultReport(downloaded);
    ASSERT_TRUE(QDir().rename(machine.Work(QStringLiteral("repo/product")),
                              machine.Work(QStringLiteral("repo/product-gone"))));

    const QString packages = machine.Work(QStringLiteral("D/")) + PackageId + QStringLiteral("/packages");
    const ProcessResult installed =
        machine.Installer({QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept"),
                           QStringLiteral("--package-path"), packages});
    ASSERT_EQ(installed.exitCode, 0) << ResultReport(installed);
    EXPECT_EQ(InstalledSampleFiles(machine.Path(QStringLiteral("opt/bramo-sample"))), SampleFiles());
}

} // namespace
} // namespace BramoInstaller::TestSupport
