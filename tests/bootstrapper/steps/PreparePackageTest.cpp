// The package preparation through channel manifests, end to end: the real bootstrapper, whose units are
// already installed and intact, finds the product's package through the channel manifests its manifest
// includes, served by a loopback server and signed by a test root, downloads that package's manifest
// and hands its folder to the installer.
#include "tests/support/BootstrapperMachine.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NewestLog.h"
#include "tests/support/ServedPackageManifests.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString ProductId = QStringLiteral("bramo.sample");
const QString PackageId = QStringLiteral("bramo.sample.package");

// What goes wrong with what a channel include leads to.
enum class Broken
{
    Nothing,
    ChannelMissing,   // the channel manifest is not on the server
    ChannelSignature, // the channel manifest's signature is over other bytes
    NoCandidate,      // the channel lists no package of the product's package id
    PackageChecksum,  // the package manifest differs from the checksum the channel gives
    PackageSignature, // the package manifest's signature is over other bytes
    ProductMissing,   // the package manifest has no product entry of the startup product's id
};

class PreparePackageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString();
        ASSERT_TRUE(server.IsListening());
        ASSERT_TRUE(machine.InstallRecordingInstaller(42));
        // The tests run offline; these runs may reach the loopback server only.
        machine.Machine().Environment().Set("BRAMO_SUPPRESS_INTERNET_CONNECTION", "false");
    }

    // Serves a package manifest below the folder; returns the channel's reference to it. Its product
    // carries the version followed by ".7", so the installer's product version shows it came from there.
    QString ServePackage(const QString& folder, const QString& id, const QString& version,
                         Broken broken = Broken::Nothing)
    {
        const QByteArray manifest = ServedPackageManifests::PackageManifest(
            broken == Broken::ProductMissing ? QStringLiteral("bramo.other") : ProductId,
            version + QStringLiteral(".7"));
        return served.ServePackage(folder, id, version, manifest, broken == Broken::PackageSignature,
                                   broken == Broken::PackageChecksum);
    }

    // Serves a channel manifest of the package references below the folder; returns the bootstrapper
    // manifest's include of it.
    QString ServeChannel(const QString& folder, const QStringList& packages, Broken broken = Broken::Nothing)
    {
        return served.ServeChannel(folder, packages, broken != Broken::ChannelMissing,
                                   broken == Broken::ChannelSignature);
    }

    // One include whose channel and package are broken as asked, leading to package version 1.4.
    QString ServeBrokenInclude(Broken broken)
    {
        const QString package =
            ServePackage(QStringLiteral("/broken/package"),
                         broken == Broken::NoCandidate ? QStringLiteral("bramo.other") : PackageId,
                         QStringLiteral("1.4"), broken);
        return ServeChannel(QStringLiteral("/broken"), {package}, broken);
    }

    ProcessResult Run(const QStringList& includes)
    {
        BootstrapperManifestOptions options;
        options.startupProductId = ProductId;
        options.startupProductVersion = QStringLiteral("1.0");
        options.startupProductPackageId = PackageId;
        options.includes = includes;
        EXPECT_TRUE(machine.WriteManifest(options));
        return machine.Run({QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept")});
    }

    QString LogFolder()
    {
        return QFileInfo(NewestLogPath(machine.Machine().Path(QStringLiteral("tmp")),
                                       QStringLiteral("bootstrapper.")))
            .absolutePath();
    }

    // The value the installer received for the option; empty when it did not.
    QString InstallerOption(const QString& option) const
    {
        const QStringList arguments = machine.RecordedInstallerArguments();
        const qsizetype at = arguments.indexOf(option);
        return at >= 0 ? arguments.value(at + 1) : QString();
    }

    // The package manifests the server was asked for, by folder.
    QStringList PackageManifestRequests() const
    {
        QStringList folders;
        for (const RecordedRequest& request : server.Requests()) {
            if (request.method == "GET" && request.path.endsWith(QStringLiteral("/packagemanifest.json"))) {
                folders.append(request.path.chopped(QStringLiteral("/packagemanifest.json").size()));
            }
        }
        return folders;
    }

    BootstrapperMachine machine;
    LoopbackHttpServer server;
    ServedPackageManifests served{machine, server};
};

TEST_F(PreparePackageTest, TheNewestMatchingPackageIsDownloadedAndItsFolderReachesTheInstaller)
{
    const QString include = ServeChannel(
        QStringLiteral("/channel"), {ServePackage(QStringLiteral("/p10"), PackageId, QStringLiteral("1.0")),
                                     ServePackage(QStringLiteral("/p15"), PackageId, QStringLiteral("1.5")),
                                     ServePackage(QStringLiteral("/p12"), PackageId, QStringLiteral("1.2")),
                                     // Above the include's range, however new.
                                     ServePackage(QStringLiteral("/p30"), PackageId, QStringLiteral("3.0"))});
    const ProcessResult result = Run({include});
    const QString log = machine.LatestLog();
    ASSERT_EQ(result.exitCode, 42) << log.toStdString();
    EXPECT_EQ(PackageManifestRequests(), QStringList{QStringLiteral("/p15")});
    const QString folder = LogFolder() + QStringLiteral("/bramo.sample.package,v=1.5");
    EXPECT_EQ(InstallerOption(QStringLiteral("--package-path")), folder);
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/packagemanifest.json.sig")).isFile());
    // The product's version and language are the package manifest's, not the bootstrapper manifest's.
    EXPECT_EQ(InstallerOption(QStringLiteral("--product-id")), ProductId);
    EXPECT_EQ(InstallerOption(QStringLiteral("--product-ver")), QStringLiteral("1.5.7"));
    EXPECT_EQ(InstallerOption(QStringLiteral("--product-lang")), QStringLiteral("en-us"));
    EXPECT_TRUE(log.contains(QStringLiteral("Found the latest package: bramo.sample.package,v=1.5")));
    EXPECT_TRUE(log.contains(QStringLiteral("Step PreparePackage finished successfully, exiting")));
}

TEST_F(PreparePackageTest, AmongEqualVersionsTheFirstListedIsUsedAndAnIdInOtherLetterCaseIsNoCandidate)
{
    const QString include = ServeChannel(
        QStringLiteral("/channel"),
        {ServePackage(QStringLiteral("/first"), PackageId, QStringLiteral("1.5")),
         ServePackage(QStringLiteral("/case"), QStringLiteral("Bramo.Sample.Package"), QStringLiteral("1.9")),
         ServePackage(QStringLiteral("/second"), PackageId, QStringLiteral("1.5"))});
    const ProcessResult result = Run({include});
    const QString log = machine.LatestLog();
    ASSERT_EQ(result.exitCode, 42) << log.toStdString();
    EXPECT_EQ(PackageManifestRequests(), QStringList{QStringLiteral("/first")});
    EXPECT_EQ(InstallerOption(QStringLiteral("--package-path")),
              LogFolder() + QStringLiteral("/bramo.sample.package,v=1.5"));
    EXPECT_FALSE(log.contains(QStringLiteral("Bramo.Sample.Package,v=1.9")));
}

struct FallbackCase
{
    Broken broken;
    const char* logged;
};

class PreparePackageFallbackTest : public PreparePackageTest,
                                   public ::testing::WithParamInterface<FallbackCase>
{
};

TEST_P(PreparePackageFallbackTest, AFailingIncludeLeadsToTheNextOne)
{
    const QString good =
        ServeChannel(QStringLiteral("/good"),
                     {ServePackage(QStringLiteral("/good/package"), PackageId, QStringLiteral("1.5"))});
    const ProcessResult result = Run({ServeBrokenInclude(GetParam().broken), good});
    const QString log = machine.LatestLog();
    ASSERT_EQ(result.exitCode, 42) << log.toStdString();
    EXPECT_TRUE(log.contains(QString::fromUtf8(GetParam().logged))) << GetParam().logged;
    EXPECT_EQ(InstallerOption(QStringLiteral("--package-path")),
              LogFolder() + QStringLiteral("/bramo.sample.package,v=1.5"));
    EXPECT_EQ(InstallerOption(QStringLiteral("--product-ver")), QStringLiteral("1.5.7"));
}

INSTANTIATE_TEST_SUITE_P(
    BrokenIncludes, PreparePackageFallbackTest,
    ::testing::Values(
        FallbackCase{Broken::ChannelMissing, "Could not download channel manifest file: http://127.0.0.1:"},
        FallbackCase{Broken::ChannelSignature, "Cannot validate digital signature of JSON document"},
        FallbackCase{Broken::NoCandidate, "Could find any packages to download"},
        FallbackCase{Broken::PackageChecksum, "Could not validete package manifest file checksum: "},
        FallbackCase{Broken::PackageSignature, "Cannot validate digital signature of JSON document"},
        FallbackCase{Broken::ProductMissing, "Couldn't find product in package manifest: bramo.sample"}));

TEST_F(PreparePackageTest, WithNoIncludeLeftTheRunFailsAndTheInstalledInstallerStaysAsItWas)
{
    const ProcessResult result = Run({ServeBrokenInclude(Broken::ProductMissing)});
    const QString log = machine.LatestLog();
    EXPECT_EQ(result.exitCode, 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Haven't found any channel manifests")));
    EXPECT_TRUE(log.contains(QStringLiteral("<Bootstrapper> ROLLING BACK IS FINISHED")));
    EXPECT_FALSE(machine.InstallerRan());
    EXPECT_EQ(RunProcess(machine.InstallerFolder() + QStringLiteral("/installer"), {}).exitCode, 42);
}

TEST_F(PreparePackageTest, APackageManifestBesideTheBootstrapperIsUsedWithoutAnyRequest)
{
    const QString packages = machine.ProgramFolder() + QStringLiteral("/packages");
    WriteFile(packages + QStringLiteral("/packagemanifest.json"),
              ServedPackageManifests::PackageManifest(ProductId, QStringLiteral("1.0")));
    const ProcessResult result =
        Run({ServeChannel(QStringLiteral("/channel"),
                          {ServePackage(QStringLiteral("/p15"), PackageId, QStringLiteral("1.5"))})});
    const QString log = machine.LatestLog();
    ASSERT_EQ(result.exitCode, 42) << log.toStdString();
    EXPECT_TRUE(server.Requests().isEmpty());
    EXPECT_TRUE(
        log.contains(QStringLiteral("Package manifest file '%1/packagemanifest.json' exist, exiting the step")
                         .arg(packages)));
    EXPECT_EQ(InstallerOption(QStringLiteral("--package-path")), packages);
    EXPECT_EQ(InstallerOption(QStringLiteral("--product-ver")), QStringLiteral("1.0"));
}

} // namespace
} // namespace BramoInstaller::TestSupport
