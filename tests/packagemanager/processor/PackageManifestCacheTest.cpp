#include "core/manifest/Manifest.h"
#include "core/version/Version.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

enum class Copy
{
    None,
    Good,
    Damaged,
};

struct CacheCase
{
    const char* label;
    Copy download;
    Copy installer;
    int exitCode;
    /// The copy the run must have loaded; empty when none.
    const char* loadedFrom;
};

// A remove or repair names the package by id, version and language only; its manifest then comes from the
// download or installer cache that the cache database recorded when the package was installed.
class PackageManifestCache : public ::testing::Test

{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
        objectId = DataModel::Manifest::GenerateObjectId(QStringLiteral("bramo.pkg"),
                                                         Core::Version(QStringLiteral("1.0")).ToString(),
                                                         QStringLiteral("en-us"));
    }

    QString CacheFolder(const QString& cache) const
    {
        return QStringLiteral("cache/%1/%2").arg(cache, objectId);
    }

    QString PutCopy(const QString& cache, Copy copy)
    {
        if (copy == Copy::None) {
            return QString();
        }
        MervikPackage package;
        package.fileName = QStringLiteral("manifest.json");
        const QString manifest = WriteMervikPackage(mervik, CacheFolder(cache), package);
        EXPECT_FALSE(manifest.isEmpty());
        if (copy == Copy::Damaged) {
            QFile file(manifest);
            EXPECT_TRUE(file.open(QIODevice::Append));
            file.write("\n");
        }
        return manifest;
    }

    // Installs from the download cache's copy, as the installer does, and records both caches.
    void InstallFromDownloadCache()
    {
        const QString manifest = PutCopy(QStringLiteral("download"), Copy::Good);
        PackageRunOptions options;
        options.extraArguments = {
            QStringLiteral("--download-cache"), mervik.Machine().Path(QStringLiteral("cache/download")),
            QStringLiteral("--installer-cache"), mervik.Machine().Path(QStringLiteral("cache/installer"))};
        const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest, options);
        ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        QDir(mervik.Machine().Path(QStringLiteral("cache"))).removeRecursively();
    }

    ProcessResult RunById(const QString& action)
    {
        return mervik.Run({QStringLiteral("--action"), action, QStringLiteral("--product-id"),
                           QStringLiteral("prod"), QStringLiteral("--product-ver"), QStringLiteral("1.0"),
                           QStringLiteral("--component-id"), QStringLiteral("bramo.pkg"),
                           QStringLiteral("--component-ver"), QStringLiteral("1.0"),
                           QStringLiteral("--component-lang"), QStringLiteral("en-us")});
    }

    MervikMachine mervik;
    QString objectId;
};

class PackageManifestCacheOrder : public PackageManifestCache, public ::testing::WithParamInterface<CacheCase>
{
};

TEST_P(PackageManifestCacheOrder, TheDownloadCacheIsAskedFirstThenTheInstallerCache)
{
    const CacheCase& entry = GetParam();
    {
        InstallFromDownloadCache();
        PutCopy(QStringLiteral("download"), entry.download);
        PutCopy(QStringLiteral("installer"), entry.installer);

        const ProcessResult result = RunById(QStringLiteral("remove"));

        EXPECT_EQ(result.exitCode, entry.exitCode) << result.standardError.toStdString();
        const QString log = mervik.LatestLog();
        EXPECT_TRUE(log.contains(QStringLiteral(
            "Package manifest is not loaded. Search for package manifest in cache directories.")))
            << log.toStdString();
        const QString downloadCopy =
            mervik.Machine().Path(CacheFolder(QStringLiteral("download")) + QStringLiteral("/manifest.json"));
        EXPECT_TRUE(log.contains(QStringLiteral("Try to load manifest '%1'.").arg(downloadCopy)));
        if (entry.download == Copy::Damaged) {
            EXPECT_TRUE(
                log.contains(QStringLiteral("Failed to load manifest. Signature verification failed.")));
        }
        if (entry.exitCode == 0) {
            const QString loaded = mervik.Machine().Path(CacheFolder(QString::fromUtf8(entry.loadedFrom)) +
                                                         QStringLiteral("/manifest.json"));
            EXPECT_TRUE(log.contains(QStringLiteral("Loading unified package manifest %1").arg(loaded)));
            EXPECT_TRUE(log.contains(QStringLiteral("Calculated RealAction is RealAction::Remove.")));
            EXPECT_TRUE(mervik.Owners().isEmpty());
        } else {
            EXPECT_TRUE(result.standardError.contains("Error: Cannot load package manifest file."))
                << result.standardError.toStdString();
            EXPECT_EQ(mervik.Owners(), QStringList{QStringLiteral("bramo.pkg|prod")});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Caches, PackageManifestCacheOrder,
    ::testing::Values(CacheCase{"DownloadCache", Copy::Good, Copy::Good, 0, "download"},
                      CacheCase{"InstallerCacheBehindADamagedDownloadCopy", Copy::Damaged, Copy::Good, 0,
                                "installer"},
                      CacheCase{"InstallerCacheAlone", Copy::None, Copy::Good, 0, "installer"},
                      CacheCase{"NoLoadableCopy", Copy::Damaged, Copy::None, 1, ""}),
    [](const ::testing::TestParamInfo<CacheCase>& info) { return std::string(info.param.label); });

TEST_F(PackageManifestCache, ANamedPackageThatTheDatabaseDoesNotKnowHasNoManifestToFind)
{
    const ProcessResult result = RunById(QStringLiteral("repair"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardError.contains("Error: Cannot load package manifest file."))
        << result.standardError.toStdString();
    EXPECT_FALSE(mervik.LatestLog().contains(QStringLiteral("Try to load manifest '/")));
}

} // namespace
} // namespace BramoInstaller::TestSupport
