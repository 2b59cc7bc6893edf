#include "core/exception/Exceptions.h"
#include "core/manifest/reader/BootstrapperManifestReader.h"
#include "core/manifest/reader/ChannelManifestReader.h"
#include "core/manifest/reader/ContentManifestReader.h"
#include "core/manifest/reader/InstallerManifestReader.h"
#include "core/manifest/reader/PackageManifestReader.h"
#include "core/manifest/reader/StartupProductReader.h"
#include "tests/support/JsonReadOutcome.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using TestSupport::LogCapture;

namespace {

template <typename R> using Outcome = TestSupport::JsonReadOutcome<std::unique_ptr<R>>;

const QString productKeys =
    QStringLiteral(R"("buildDate": "2024-05-17T10:30:00Z", "productDisplayVersion": "2024",
    "productLineId": "studio", "productLineName": "Studio", "productLineVersion": "2024", "productRelease": "gold")");

QString Header(const QString& id, const QString& version, const QString& type,
               const QString& language = QString())
{
    return QStringLiteral(R"("id": "%1", "version": "%2", "type": "%3"%4)")
        .arg(id, version, type,
             language.isEmpty() ? QString() : QStringLiteral(R"(, "language": "%1")").arg(language));
}

QString Object(const QString& header, const QString& body = QString())
{
    return "{" + header + (body.isEmpty() ? QString() : ", " + body) + "}";
}

Outcome<PackageManifest> ReadPackage(const QString& body)
{
    return TestSupport::ReadJsonText(Object(Header("bramo.product", "1.0", "packagemanifest"), body),
                                     &DeserializePackageManifest);
}

Outcome<ContentManifest> ReadContent(const QString& body)
{
    return TestSupport::ReadJsonText(Object(Header("bramo.content", "1.0", "contentmanifest"), body),
                                     &DeserializeContentManifest);
}

Outcome<ChannelManifest> ReadChannel(const QString& body)
{
    return TestSupport::ReadJsonText(Object(Header("bramo.channel", "1.0", "channelmanifest"), body),
                                     &DeserializeChannelManifest);
}

Outcome<BootstrapperManifest> ReadBootstrapper(const QString& body)
{
    return TestSupport::ReadJsonText(Object(Header("bramo.boot", "1.0", "bootstrapper"), body),
                                     &DeserializeBootstrapperManifest);
}

template <typename R> R& Valid(Outcome<R>& outcome)
{
    EXPECT_FALSE(outcome.Failed()) << outcome.error.toStdString();
    if (outcome.Failed()) {
        outcome.record = std::make_unique<R>();
    }
    return **outcome.record;
}

const QString bootKeys =
    QStringLiteral(R"("minimalInstallerVersion": "3.0", "minimalPackageManagerVersion": "3.0")");

} // namespace

TEST(PackageManifestReader, ReadsDatesAndProductLine)
{
    LogCapture log;
    auto outcome =
        ReadPackage(productKeys + R"(, "manifestVersion": "1.3", "minimalInstallerVersion": "3.2")");
    const PackageManifest& package = Valid(outcome);
    EXPECT_TRUE(package.GetBuildDate().isValid());
    EXPECT_EQ(package.GetBuildDateString(), "2024-05-17T10:30:00Z");
    EXPECT_TRUE(package.GetPostDate().isNull());
    EXPECT_TRUE(package.GetPostDateString().isEmpty());
    EXPECT_EQ(package.GetProductRelease(), ReleaseType::Gold);
    EXPECT_EQ(package.GetProductLineName(), "Studio");
    EXPECT_EQ(package.GetMinimalInstallerVersion(), Core::Version("3.2"));
    EXPECT_EQ(log.Messages(), (QStringList{"Deserializing Package Manifest from JSON",
                                           "Deserializing Package Manifest from JSON - done."}));

    auto upper = ReadPackage(QString(productKeys).replace("\"gold\"", "\"BETA\""));
    EXPECT_EQ(Valid(upper).GetProductRelease(), ReleaseType::Beta);
    EXPECT_EQ(PackageManifest().GetProductRelease(), ReleaseType::Gold);
}

TEST(PackageManifestReader, RejectsWhatTheFormatForbids)
{
    const QString schema = "class BramoInstaller::DataModel::PackageManifest";
    const struct
    {
        QString body;
        QString error;
    } cases[] = {
        {QString(productKeys).replace("2024-05-17T10:30:00Z", "17.05.2024"),
         "Incorrect build date: 17.05.2024"},
        {productKeys + R"(, "postDate": "2024-13-01")", "Incorrect post date: 2024-13-01"},
        {QString(productKeys).replace(R"("buildDate": "2024-05-17T10:30:00Z", )", ""),
         "'" + schema + "' field 'buildDate' not found"},
        {QString(productKeys).replace(R"(, "productRelease": "gold")", ""),
         schema + " field 'productRelease' is not found."},
        {QString(productKeys).replace("\"gold\"", "\"final\""),
         schema + " field 'productRelease' is not found."},
        {productKeys + ", \"includes\": [" + Object(Header("p", "1", "packagemanifest")) + "]",
         "Incorrect object type in 'includes' array in Package Manifest JSON."},
        {productKeys + ", \"includes\": [" + Object(Header("p", "1", "Bootstrapper")) + "]",
         "'Bootstrapper' is unknown manifest type name. Conversion to manifest type is failed."},
    };
    for (const auto& c : cases) {
        const auto outcome = ReadPackage(c.body);
        EXPECT_TRUE(outcome.Failed()) << c.body.toStdString();
        EXPECT_EQ(outcome.error, c.error) << c.body.toStdString();
    }
    const auto wrongFamily = TestSupport::ReadJsonText(
        Object(Header("p", "1", "channelmanifest"), productKeys), &DeserializePackageManifest);
    EXPECT_EQ(wrongFamily.error,
              "Manifest type 'channelmanifest' doesn't match expected type 'packagemanifest'.");
}

TEST(PackageManifestReader, PackagesAreKeyedByLanguageIncludesAreAllKept)
{
    LogCapture log;
    const QString en = Object(Header("pkg", "1.0", "msi", "en-us"));
    const QString de = Object(Header("pkg", "1.0", "msi", "de-de"));
    const QString bootstrapper = Object(Header("b", "1", "bootstrapper"));
    auto outcome = ReadPackage(productKeys + ", \"packages\": [" + en + "," + de + "," + en +
                               "], \"includes\": [" + bootstrapper + "," + bootstrapper + "]");
    const PackageManifest& package = Valid(outcome);
    EXPECT_EQ(package.GetPackages().size(), 2);
    EXPECT_EQ(package.GetIncludes().size(), 2);
    EXPECT_TRUE(log.Contains("<PackageManifest::PushBackPackage> PackageManifest [bramo.product] already has "
                             "Package [pkg]"));
}

TEST(ContentManifestReader, DuplicateRulesAndIncludeTypes)
{
    LogCapture log;
    const QString en = Object(Header("pkg", "1.0", "msi", "en-us"));
    const QString de = Object(Header("pkg", "1.0", "msi", "de-de"));
    auto outcome = ReadContent(
        R"("manifestVersion": "2", "minimalPackageManagerVersion": "3.1",
           "payloads": [{"fileName": "a.bin"}, {"fileName": "A.bin"}, {"fileName": "a.bin"}], "packages": [)" +
        en + "," + de + R"(], "includes": [{"id": "c", "version": "1", "type": "channelmanifest"},
                                      {"id": "c", "version": "1", "type": "contentmanifest"},
                                      {"id": "c", "version": "1", "type": "contentmanifest"}])");
    const ContentManifest& content = Valid(outcome);
    EXPECT_EQ(content.GetMinimalPackageManagerVersion(), Core::Version("3.1"));
    EXPECT_EQ(content.GetPayloads().size(), 2);
    EXPECT_EQ(content.GetPackages().size(), 1);
    EXPECT_EQ(content.GetIncludes().size(), 2);
    const QStringList expected = {
        "<ContentManifest::PushBackPayload> ContentManifest [bramo.content] already has payload with "
        "filename [a.bin]",
        "<ContentManifest::PushBackPackage> ContentManifest [bramo.content] already has Package [pkg]",
        "<ContentManifest::PushBackInclude> ContentManifest [bramo.content] already has Include [c]",
    };
    for (const QString& line : expected) {
        EXPECT_TRUE(log.Messages().contains(line)) << line.toStdString();
    }
    EXPECT_EQ(log.Messages().last(), "Deserializing Content Manifest from JSON - done.");

    EXPECT_EQ(ReadContent(R"("includes": [{"id": "b", "version": "1", "type": "bootstrapper"}])").error,
              "Incorrect object type in 'includes' array in Content Manifest JSON.");
    auto single = ReadContent(
        R"("payloads": {"fileName": "one"}, "packages": {"id": "x", "version": "1", "type": "msi"})");
    EXPECT_EQ(Valid(single).GetPayloads().size(), 1);
    EXPECT_TRUE(Valid(single).GetPackages().isEmpty());
}

TEST(ChannelManifestReader, ReferencesAreReadOnlyFromArrays)
{
    LogCapture log;
    const QString reference = Object(Header("bramo.product", "1.0", "packagemanifest"));
    auto outcome = ReadChannel("\"manifestVersion\": \"1.0\", \"packages\": [" + reference + "," + reference +
                               "], \"includes\": [" + Object(Header("x", "1", "packagemanifest")) + "," +
                               Object(Header("x", "1", "bootstrapper")) + "]");
    const ChannelManifest& channel = Valid(outcome);
    EXPECT_EQ(channel.GetPackages().size(), 1);
    EXPECT_EQ(channel.GetIncludes().size(), 1);
    EXPECT_TRUE(
        log.Contains("<ChannelManifest::PushBackPackage>. ChannelManifest [bramo.channel] already has "
                     "Package [bramo.product]"));
    EXPECT_TRUE(
        log.Contains("<ChannelManifest::PushBackInclude>. ChannelManifest [bramo.channel] already has "
                     "Include [x]"));
    EXPECT_EQ(log.Messages().last(), "Deserializing Channel Manifest from JSON -done.");

    auto objectInstead = ReadChannel("\"packages\": " + reference);
    EXPECT_TRUE(Valid(objectInstead).GetPackages().isEmpty());
    EXPECT_EQ(ChannelManifest().GetType(), ManifestType::ChannelManifest);
}

TEST(BootstrapperManifestReader, KeepsTheToolManifestsAndSkipsOtherTypes)
{
    LogCapture log;
    const QString installer = Object(Header("bramo.installer", "3.2", "installer"),
                                     R"("installerCacheLocation": {}, "downloadCacheLocation": {})");
    const QString manager = Object(Header("bramo.mervik", "3.2", "packagemanager"));
    const QString content = Object(Header("bramo.content", "1", "contentmanifest"));
    auto outcome =
        ReadBootstrapper(bootKeys + R"(, "payloads": [{"fileName": "s.tgz"}, {"fileName": "s.tgz"}],
        "startupProduct": {"id": "bramo.studio", "packageId": "bramo.studio.product", "version": "24.1", "language": "DE_de"},
        "logFolderPrefix": "Setup", "adminRightsRequired": true, "preRequisites": {"requireTempFolder": true},
        "packages": [)" + installer +
                         "," + manager + "," + content + R"(],
        "includes": [{"id": "c", "version": "1", "type": "channelmanifest"}, {"id": "c", "version": "1", "type": "contentmanifest"}])");
    const BootstrapperManifest& boot = Valid(outcome);
    ASSERT_EQ(boot.GetPackages().size(), 2);
    EXPECT_EQ(boot.GetPackages()[0]->GetType(), ManifestType::Installer);
    EXPECT_EQ(boot.GetPackages()[1]->GetType(), ManifestType::PackageManager);
    EXPECT_EQ(boot.GetPayloads().size(), 1);
    EXPECT_EQ(boot.GetIncludes().size(), 1);
    EXPECT_EQ(boot.GetStartupProduct().GetPackageId(), "bramo.studio.product");
    EXPECT_EQ(boot.GetStartupProduct().GetLanguage(), "de-de");
    EXPECT_EQ(boot.GetStartupProduct().GetVersion(), Core::Version("24.1"));
    EXPECT_TRUE(boot.GetAdminRightsRequired());
    EXPECT_TRUE(boot.GetPreRequisites().GetRequireTempFolder());
    EXPECT_TRUE(
        log.Contains("<BootstrapperManifest::PushBackPayload>. BootstrapperManifest [bramo.boot] already "
                     "has Payload file [s.tgz]"));
    EXPECT_TRUE(
        log.Contains("<BootstrapperManifest::PushBackInclude>. BootstrapperManifest [bramo.boot] already "
                     "has Include [c] with version [1]"));
    EXPECT_EQ(log.Messages().last(), "Deserializing Bootstrapper Manifest from JSON - done.");

    // Held through a base, the whole record goes away through the virtual destructor.
    std::unique_ptr<PreRequisitesBase> asBase = std::move(*outcome.record);
    asBase.reset();
}

TEST(BootstrapperManifestReader, RequiredKeysAndTheStartupProduct)
{
    const QString schema = "class BramoInstaller::DataModel::BootstrapperManifest";
    EXPECT_EQ(ReadBootstrapper(bootKeys).error, "'" + schema + "' field 'payloads' not found");
    EXPECT_EQ(ReadBootstrapper(R"("minimalInstallerVersion": "3", "payloads": [])").error,
              "'" + schema + "' field 'minimalPackageManagerVersion' not found");
    auto empty = ReadBootstrapper(bootKeys + R"(, "payloads": [])");
    EXPECT_TRUE(Valid(empty).GetPayloads().isEmpty());
    EXPECT_EQ(Valid(empty).GetType(), ManifestType::Bootstrapper);
    EXPECT_EQ(ReadBootstrapper(bootKeys + R"(, "payloads": [], "startupProduct": {"packageId": "p"})").error,
              "'class BramoInstaller::DataModel::StartupProduct' field 'id' not found");
    EXPECT_EQ(ReadBootstrapper(
                  bootKeys + R"(, "payloads": [], "startupProduct": {"id": "s", "packageId": "my product"})")
                  .error,
              "Incorrect id format: my product");
}
