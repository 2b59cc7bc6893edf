// The package preparation through channel manifests, end to end: the real bootstrapper, whose units are
// already installed and intact, finds the product's package through the channel manifests its manifest
// includes, served by a loopback server and signed by a test root, downloads that package's manifest
// and hands its folder to the installer.
#include "tests/support/BootstrapperMachine.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NewestLog.h"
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

    // Serves the content at the path and its detached signature at path + ".sig"; with a bad signature
    // the signature is made over other bytes by the same signer.
    void ServeSigned(const QString& path, const QByteArray& content, bool badSignature = false)
    {
        const QString file = machine.Machine().Path(QStringLiteral("served") + path);
        WriteFile(file, badSignature ? content + "\n " : content);
        ASSERT_TRUE(machine.Sign(file));
        QFile signature(file + QStringLiteral(".sig"));
        ASSERT_TRUE(signature.open(QIODevice::ReadOnly));
        server.AddFile(path, content);
        server.AddFile(path + QStringLiteral(".sig"), signature.readAll());
    }

    static QByteArray PackageManifest(const QString& productId, const QString& productVersion)
    {
        return QStringLiteral(R"({
    "id": "bramo.sample.package", "version": "%2", "type": "packagemanifest", "language": "en-us",
    "manifestVersion": "1.3", "minimalInstallerVersion": "1.0",
    "buildDate": "2026-01-05T10:00:00Z", "postDate": "2026-01-06T08:00:00Z",
    "productDisplayVersion": "%2", "productLineId": "bramo.sample", "productLineName": "Bramo Sample",
    "productLineVersion": "%2", "productRelease": "gold",
    "packages": [
        {"id": "bramo.sample.docs", "version": "%2", "type": "tgz", "language": "en-us"},
        {"id": "%1", "version": "%2", "type": "product", "language": "en-us"}
    ]
})")
            .arg(productId, productVersion)
            .toUtf8();
    }

    // Serves a package manifest below the folder; returns the channel's reference to it. Its product
    // carries the version followed by ".7", so the installer's product version shows it came from there.
    QString ServePackage(const QString& folder, const QString& id, const QString& version,
                         Broken broken = Broken::Nothing)
    {
        const QString path = folder + QStringLiteral("/packagemanifest.json");
        const QByteArray manifest =
            PackageManifest(broken == Broken::ProductMissing ? QStringLiteral("bramo.other") : ProductId,
                            version + QStringLiteral(".7"));
        ServeSigned(path, manifest, broken == Broken::PackageSignature);
        const QString sha256 = Sha256Hex(broken == Broken::PackageChecksum ? manifest + "changed" : manifest);
        return QStringLiteral(R"({"id": "%1", "version": "%2", "type": "packagemanifest", "payloads": [
            {"fileName": "packagemanifest.json", "url": "%3", "sha256": "%4"},
            {"fileName": "packagemanifest.json.sig", "url": "%3.sig"}]})")
            .arg(id, version, server.Url(path), sha256);
    }

    // Serves a channel manifest of the package references below the folder; returns the bootstrapper
    // manifest's include of it.
    QString ServeChannel(const QString& folder, const QStringList& packages, Broken broken = Broken::Nothing,
                         const QString& range = QStringLiteral("[1.0,2.0)"))
    {
        const QString path = folder + QStringLiteral("/channelmanifest.json");
        if (broken != Broken::ChannelMissing) {
            ServeSigned(path,
                        QStringLiteral(R"({"id": "bramo.channel", "version": "1.0", "type": "channelmanifest",
                            "manifestVersion": "1.0", "packages": [%1]})")
                            .arg(packages.join(QLatin1Char(',')))
                            .toUtf8(),
                        broken == Broken::ChannelSignature);
        }
        // Includes of one id and version would count as one.
        return QStringLiteral(R"({"id": "bramo.channel%3", "version": "1.0", "type": "channelmanifest",
            "packageVersion": "%1", "payloads": [
                {"fileName": "channelmanifest.json", "url": "%2"},
                {"fileName": "channelmanifest.json.sig", "url": "%2.sig"}]})")
            .arg(range, server.Url(path), QString(folder).replace(QLatin1Char('/'), QLatin1Char('.')));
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
              PackageManifest(ProductId, QStringLiteral("1.0")));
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
