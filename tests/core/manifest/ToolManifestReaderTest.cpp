#include "core/exception/Exceptions.h"
#include "core/manifest/reader/InstallerManifestReader.h"
#include "core/manifest/reader/PackageManagerManifestReader.h"
#include "tests/support/JsonReadOutcome.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using TestSupport::LogCapture;

namespace {

using InstallerOutcome = TestSupport::JsonReadOutcome<std::unique_ptr<InstallerManifest>>;
using ManagerOutcome = TestSupport::JsonReadOutcome<std::unique_ptr<PackageManagerManifest>>;

const QString caches = QStringLiteral(R"("installerCacheLocation": {}, "downloadCacheLocation": {})");

InstallerOutcome ReadInstaller(const QString& body, const QString& type = QStringLiteral("installer"))
{
    return TestSupport::ReadJsonText(
        QStringLiteral(R"({"id": "bramo.installer", "version": "3.2", "type": "%1", %2})").arg(type, body),
        &DeserializeInstallerManifest);
}

ManagerOutcome ReadManager(const QString& body, const QString& type = QStringLiteral("packagemanager"))
{
    return TestSupport::ReadJsonText(
        QStringLiteral(R"({"id": "bramo.mervik", "version": "3.2", "type": "%1"%2})")
            .arg(type, body.isEmpty() ? QString() : ", " + body),
        &DeserializePackageManagerManifest);
}

QString ManagerObject(const QString& version)
{
    return QStringLiteral(R"({"id": "bramo.mervik", "version": "%1", "type": "packagemanager"})")
        .arg(version);
}

} // namespace

TEST(InstallerManifestReader, EmptyCacheObjectsAndNoPayloadsLoad)
{
    LogCapture log;
    InstallerOutcome outcome = ReadInstaller(caches);
    ASSERT_FALSE(outcome.Failed()) << outcome.error.toStdString();
    InstallerManifest& installer = **outcome.record;
    EXPECT_EQ(installer.GetType(), ManifestType::Installer);
    EXPECT_TRUE(installer.GetInstallerCacheLocation().GetPerMachine().isEmpty());
    EXPECT_TRUE(installer.GetDownloadCacheLocation().GetPerUser().isEmpty());
    EXPECT_TRUE(installer.GetPayloads().isEmpty());
    EXPECT_FALSE(installer.GetAdminRightsRequired());
    EXPECT_EQ(log.Messages(), (QStringList{"Deserializing Installer Manifest from JSON",
                                           "Deserializing Installer Manifest from JSON - done."}));
}

TEST(InstallerManifestReader, MissingCacheLocationsAndWrongTypesFail)
{
    const struct
    {
        QString body;
        QString type;
        const char* error;
    } cases[] = {
        {R"("downloadCacheLocation": {})", "installer",
         "'class BramoInstaller::DataModel::InstallerManifest' field 'installerCacheLocation' not found"},
        {R"("installerCacheLocation": {})", "installer",
         "'class BramoInstaller::DataModel::InstallerManifest' field 'downloadCacheLocation' not found"},
        {caches, "packagemanager", "Manifest type 'packagemanager' doesn't match expected type 'installer'."},
        {caches + R"(, "packages": [{"id": "m", "version": "1", "type": "installer"}])", "installer",
         "Manifest type 'installer' doesn't match expected type 'packagemanager'."},
        {caches + R"(, "includes": ["x"])", "installer", "JSON value '' is not object"},
    };
    for (const auto& c : cases) {
        const InstallerOutcome outcome = ReadInstaller(c.body, c.type);
        EXPECT_TRUE(outcome.Failed()) << c.body.toStdString();
        EXPECT_EQ(outcome.error, QString::fromUtf8(c.error)) << c.body.toStdString();
    }
}

TEST(InstallerManifestReader, PackagesAndIncludesKeepTheFirstOfEachIdAndVersion)
{
    LogCapture log;
    InstallerOutcome outcome =
        ReadInstaller(QStringLiteral(R"("downloadCacheLocation": {}, "logFolderPrefix": "Inst",
        "adminRightsRequired": true,
        "installerCacheLocation": {"perMachine": "/var/cache/i", "perUser": "~/.cache/i"},
        "packages": [%1, %2, %3],
        "includes": [{"id": "c", "version": "1", "type": "channelmanifest"},
                     {"id": "c", "version": "1", "type": "contentmanifest"},
                     {"id": "c", "version": "2", "type": "channelmanifest"}],
        "arp": {"id": "ignored"}, "dependencies": {"id": "ignored", "version": "1"},
        "display": {"localized": {"language": "en-us", "title": "Installer"}})")
                          .arg(ManagerObject("1.0"), ManagerObject("1.0"), ManagerObject("2.0")));
    ASSERT_FALSE(outcome.Failed()) << outcome.error.toStdString();
    InstallerManifest& installer = **outcome.record;
    EXPECT_EQ(installer.GetLogFolderPrefix(), "Inst");
    EXPECT_TRUE(installer.GetAdminRightsRequired());
    EXPECT_EQ(installer.GetInstallerCacheLocation().GetPerUser(), "~/.cache/i");
    ASSERT_EQ(installer.GetPackages().size(), 2);
    EXPECT_EQ(installer.GetPackages()[1]->GetVersion(), Core::Version("2.0"));
    EXPECT_EQ(installer.GetIncludes().size(), 2);
    EXPECT_TRUE(installer.GetARP().GetId().isEmpty());
    EXPECT_TRUE(installer.GetDependencies().isEmpty());
    EXPECT_EQ(installer.GetDisplay().GetAllLocalizedResources().size(), 1);
    EXPECT_TRUE(
        log.Contains("<InstallerManifest::PushBackPackage>. InstallerManifest [bramo.installer] already "
                     "has Package [bramo.mervik] with version [1.0]"));
    EXPECT_TRUE(
        log.Contains("<InstallerManifest::PushBackInclude>. InstallerManifest [bramo.installer] already "
                     "has Include [c] with version [1]"));

    // The package entries are headers of whole package-manager records that outlive the installer record.
    const std::shared_ptr<Manifest> header = installer.GetPackages()[0];
    const InstallerManifest copy = installer;
    EXPECT_EQ(copy.GetPackages()[0].get(), header.get());
    outcome.record.reset();
    EXPECT_EQ(header->GetId(), "bramo.mervik");
    EXPECT_EQ(static_cast<const PackageManagerManifest*>(header.get())->GetType(),
              ManifestType::PackageManager);
}

TEST(InstallerManifestReader, PackagesThatAreNoArrayAreIgnored)
{
    InstallerOutcome outcome = ReadInstaller(caches + ", \"packages\": " + ManagerObject("1.0"));
    ASSERT_FALSE(outcome.Failed()) << outcome.error.toStdString();
    EXPECT_TRUE((*outcome.record)->GetPackages().isEmpty());
}

TEST(PackageManagerManifestReader, ReadsItsOwnKeysOnly)
{
    LogCapture log;
    ManagerOutcome bare = ReadManager(QString());
    ASSERT_FALSE(bare.Failed()) << bare.error.toStdString();
    EXPECT_TRUE((*bare.record)->GetDatabaseLocation().GetPerMachine().isEmpty());
    EXPECT_TRUE((*bare.record)->GetPayloads().isEmpty());
    EXPECT_EQ(log.Messages(), (QStringList{"Deserializing Mervik Manifest from JSON",
                                           "Deserializing Mervik Manifest from JSON - done."}));

    ManagerOutcome full = ReadManager(R"("logFolderPrefix": "Mervik",
        "dataBaseLocation": {"perMachine": "/var/lib/m/cache.db"},
        "unifiedPackagesCacheLocation": {"perUser": "~/.cache/m"},
        "installSize": {"installDir": 7}, "payloads": {"fileName": "m.tgz"},
        "installDir": {"linux": {"perMachine": "/opt/m"}}, "visible": true)");
    ASSERT_FALSE(full.Failed()) << full.error.toStdString();
    const PackageManagerManifest& manager = **full.record;
    EXPECT_EQ(manager.GetLogFolderPrefix(), "Mervik");
    EXPECT_EQ(manager.GetDatabaseLocation().GetPerMachine(), "/var/lib/m/cache.db");
    EXPECT_EQ(manager.GetUnifiedPackagesCacheLocation().GetPerUser(), "~/.cache/m");
    EXPECT_EQ(manager.GetInstallationDirectorySize(), 7);
    EXPECT_EQ(manager.GetPayloads().size(), 1);
    EXPECT_FALSE(manager.IsVisible());

    ManagerOutcome smallB = ReadManager(R"("databaseLocation": {"perMachine": "/x"})");
    ASSERT_FALSE(smallB.Failed());
    EXPECT_TRUE((*smallB.record)->GetDatabaseLocation().GetPerMachine().isEmpty());

    EXPECT_EQ(ReadManager(QString(), "installer").error,
              "Manifest type 'installer' doesn't match expected type 'packagemanager'.");
}

TEST(ToolManifestRecords, DefaultTypes)
{
    EXPECT_EQ(PackageManagerManifest().GetType(), ManifestType::PackageManager);
    EXPECT_EQ(InstallerManifest().GetType(), ManifestType::Component);
}
