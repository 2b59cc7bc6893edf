#include "core/platform/Registry.h"
#include "tests/packagemanager/installunits/UnitPackage.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/PeFixture.h"
#include "tests/support/TestContent.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

using Platform::Registry;
using Platform::RegistryHive;

const QString SharedDlls = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs");

struct CupFile
{
    QString name;
    QByteArray content;
    bool shared = false;
};

// Unified package archives whose file lists map "app" to the package's install folder and "common" to a
// folder that several packages share.
class CupUnitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
        SetRole("admin");
    }

    void SetRole(const char* role) { mervik.Machine().Environment().Set("BRAMO_ROLE", role); }

    QString WritePackage(const QString& id, const QList<CupFile>& files, bool versioned = false)
    {
        const QString folder = mervik.Machine().Path(QStringLiteral("packages/") + id);
        QStringList entries;
        QList<ArchiveItem> items;
        for (const CupFile& file : files) {
            const QString sha = Sha256Hex(file.content);
            entries << QStringLiteral(R"({"fileName": "%1", "shared": %2, "sha256": "%3"})")
                           .arg(file.name, file.shared ? QStringLiteral("true") : QStringLiteral("false"),
                                sha);
            items << ArchiveItem::File(QUrl::fromPercentEncoding(file.name.toUtf8()), file.content);
        }
        const QString list = folder + QStringLiteral("/list/filelist.json");
        EXPECT_TRUE(mervik.WriteSignedFile(
            list, QStringLiteral(R"({"id": "%1.files", "version": "1.0", "type": "filelistmanifest",
                "versionedFilesSupport": %2, "folderMapping": {"app": "[InstallDir]", "common": "[CommonFolder]"},
                "files": [%3]})")
                      .arg(id, versioned ? QStringLiteral("true") : QStringLiteral("false"),
                           entries.join(QLatin1Char(',')))
                      .toUtf8()));
        items << ArchiveItem::File(QStringLiteral("filelist.json"), ReadBytes(list))
              << ArchiveItem::File(QStringLiteral("filelist.json.sig"),
                                   ReadBytes(list + QStringLiteral(".sig")));
        WriteArchive(folder + QStringLiteral("/files.cup"), items, QStringLiteral("zip"),
                     QStringLiteral("none"));
        return WriteUnitManifest(
            mervik, folder, id, QStringLiteral("cup"),
            QStringLiteral(R"("payloads": [%1])").arg(PayloadJson(folder, QStringLiteral("files.cup"))));
    }

    ProcessResult Run(const QString& action, const QString& manifest, const QString& installDir)
    {
        PackageRunOptions options;
        options.installDir = installDir;
        options.installDirId = installDir;
        options.packageId = QFileInfo(installDir).fileName();
        options.extraArguments = {QStringLiteral("--property"), QStringLiteral("CommonFolder=") + Common()};
        return mervik.RunPackage(action, manifest, options);
    }

    static QByteArray ReadBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString Common() { return mervik.Machine().Path(QStringLiteral("opt/common")); }
    QString SharedFile() { return Common() + QStringLiteral("/shared.txt"); }
    std::optional<quint32> Counter(const QString& path)
    {
        const auto value = Registry::ReadValue(RegistryHive::LocalMachine, SharedDlls, path);
        return value ? std::optional<quint32>(value->data.value<quint32>()) : std::nullopt;
    }

    MervikMachine mervik;
};

TEST_F(CupUnitTest, ASharedFileStaysUntilTheLastPackageThatCountsItIsRemoved)
{
    const QString first = WritePackage(QStringLiteral("bramo.first"),
                                       {{QStringLiteral("app/first.txt"), "first\n"},
                                        {QStringLiteral("app/docs/read%20me.txt"), "docs\n"},
                                        {QStringLiteral("common/shared.txt"), "shared\n", true}});
    const QString second = WritePackage(QStringLiteral("bramo.second"),
                                        {{QStringLiteral("app/second.txt"), "second\n"},
                                         {QStringLiteral("common/shared.txt"), "shared\n", true}});
    const QString firstDir = mervik.Machine().Path(QStringLiteral("opt/first"));
    const QString secondDir = mervik.Machine().Path(QStringLiteral("opt/second"));

    ProcessResult result = Run(QStringLiteral("install"), first, QStringLiteral("opt/first"));
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(ReadLines(firstDir + QStringLiteral("/first.txt")), QStringList{"first"});
    EXPECT_EQ(ReadLines(firstDir + QStringLiteral("/docs/read me.txt")), QStringList{"docs"});
    EXPECT_EQ(ReadLines(SharedFile()), QStringList{"shared"});
    EXPECT_EQ(Counter(SharedFile()), 1u);
    // The signed list is kept with the package, for removals that no longer have the archive.
    const QString cached =
        mervik.DataFolder() + QStringLiteral("/packages/bramo.first,v=1.0,l=en-us/filelist.json");
    EXPECT_EQ(ReadBytes(cached),
              ReadBytes(mervik.Machine().Path(QStringLiteral("packages/bramo.first/list/filelist.json"))));
    EXPECT_TRUE(QFileInfo::exists(cached + QStringLiteral(".sig")));
    result = Run(QStringLiteral("install"), second, QStringLiteral("opt/second"));
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(Counter(SharedFile()), 2u);

    result = Run(QStringLiteral("remove"), first, QStringLiteral("opt/first"));
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(firstDir));
    EXPECT_EQ(ReadLines(SharedFile()), QStringList{"shared"});
    EXPECT_EQ(Counter(SharedFile()), 1u);

    result = Run(QStringLiteral("remove"), second, QStringLiteral("opt/second"));
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(SharedFile()));
    EXPECT_FALSE(QFileInfo::exists(secondDir));
    EXPECT_FALSE(Counter(SharedFile()).has_value());
    EXPECT_TRUE(mervik.Owners().isEmpty());
}

TEST_F(CupUnitTest, WithoutAdministratorRightsASharedFileIsNeverCountedNorDeleted)
{
    SetRole("user");
    const QString manifest = WritePackage(QStringLiteral("bramo.first"),
                                          {{QStringLiteral("app/first.txt"), "first\n"},
                                           {QStringLiteral("common/shared.txt"), "shared\n", true}});
    ASSERT_EQ(Run(QStringLiteral("install"), manifest, QStringLiteral("opt/first")).exitCode, 0);
    EXPECT_FALSE(Counter(SharedFile()).has_value());
    const ProcessResult result = Run(QStringLiteral("remove"), manifest, QStringLiteral("opt/first"));
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(mervik.Machine().Path(QStringLiteral("opt/first/first.txt"))));
    EXPECT_EQ(ReadLines(SharedFile()), QStringList{"shared"});
}

TEST_F(CupUnitTest, AnInstalledFileOfAHigherVersionIsKept)
{
    const QString folder = mervik.Machine().Path(QStringLiteral("pe"));
    BuildPeWithFileVersion(folder + QStringLiteral("/old.dll"), {1, 0, 0, 0});
    BuildPeWithFileVersion(folder + QStringLiteral("/new.dll"), {2, 0, 0, 0});
    const QByteArray older = ReadBytes(folder + QStringLiteral("/old.dll"));
    const QByteArray newer = ReadBytes(folder + QStringLiteral("/new.dll"));
    ASSERT_FALSE(older.isEmpty());
    const QString manifest = WritePackage(
        QStringLiteral("bramo.first"),
        {{QStringLiteral("app/kept.dll"), older}, {QStringLiteral("app/replaced.dll"), newer}}, true);
    const QString installDir = mervik.Machine().Path(QStringLiteral("opt/first"));
    ASSERT_TRUE(QDir().mkpath(installDir));
    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/new.dll"), installDir + QStringLiteral("/kept.dll")));
    ASSERT_TRUE(
        QFile::copy(folder + QStringLiteral("/old.dll"), installDir + QStringLiteral("/replaced.dll")));

    const ProcessResult result = Run(QStringLiteral("install"), manifest, QStringLiteral("opt/first"));
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(ReadBytes(installDir + QStringLiteral("/kept.dll")), newer);
    EXPECT_EQ(ReadBytes(installDir + QStringLiteral("/replaced.dll")), newer);
    const QString kept = installDir + QStringLiteral("/kept.dll");
    EXPECT_TRUE(mervik.LatestLog().contains(
        QStringLiteral(
            "Skipped move of tmpFile from %1.tmp to %1, version 1.0.0.0 is less or equal than 2.0.0.0.")
            .arg(kept)))
        << mervik.LatestLog().toStdString();
    EXPECT_FALSE(QFileInfo::exists(kept + QStringLiteral(".tmp")));
}

TEST_F(CupUnitTest, AnEntryOutsideTheFolderMappingMakesThePackageMalformed)
{
    const QStringList names = {QStringLiteral("elsewhere/file.txt"), QStringLiteral("app/../../escaped.txt"),
                               QStringLiteral("app/%2E%2E/%2E%2E/escaped.txt"), QStringLiteral("app")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString manifest = WritePackage(QStringLiteral("bramo.bad"),
                                              {{QStringLiteral("app/good.txt"), "good\n"}, {name, "bad\n"}});
        const ProcessResult result = Run(QStringLiteral("install"), manifest, QStringLiteral("opt/bad"));
        EXPECT_EQ(result.exitCode, 21) << result.standardError.toStdString();
        EXPECT_TRUE(result.standardError.contains("lies outside the folder mapping"))
            << result.standardError.toStdString();
        EXPECT_FALSE(QFileInfo::exists(mervik.Machine().Path(QStringLiteral("opt/bad/good.txt"))));
        EXPECT_FALSE(QFileInfo::exists(mervik.Machine().Path(QStringLiteral("escaped.txt"))));
        EXPECT_FALSE(QFileInfo::exists(mervik.Machine().Path(QStringLiteral("opt/escaped.txt"))));
        EXPECT_TRUE(mervik.Owners().isEmpty());
    }
}

} // namespace
} // namespace BramoInstaller::TestSupport
