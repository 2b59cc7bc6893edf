#pragma once

// For test programs that link the package-manager engine (its cache-database writer) only.

#include "core/cachedb/CacheDatabase.h"
#include "core/database/SqliteStatement.h"
#include "core/packagemanager/cachedb/CacheDatabaseWriter.h"
#include "core/utils/PathValidation.h"
#include "tests/support/ComponentFolders.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QString>

namespace BramoInstaller::TestSupport {

/// A machine on which the product "suite" 2.0 is installed: its package lies signed in the installer cache,
/// and the cache database records the product and its component "tool" 2.0 in the suite's folder. The
/// installed tool carries a cup-upgrade rule over [1.0,2.0] of itself, so an older tool going into the
/// suite's folder would be a downgrade.
class InstalledSuite
{
public:
    /// Builds the machine; an empty text when it is ready, else what failed.
    QString Prepare()
    {
        if (!root.IsValid()) {
            return QStringLiteral("no temporary system root");
        }
        if (!authority.IsValid()) {
            return authority.GetError();
        }
        if (!authority.InstallRoot(root.TrustDirectory())) {
            return QStringLiteral("the test CA cannot be trusted");
        }
        database.Open();
        if (!WriteInstalledPackage()) {
            return QStringLiteral("the installed package cannot be signed");
        }
        Register(Row("suite", "2.0", "product"), {}, cache);
        Register(Row("tool", "2.0"), Row("suite", "2.0", "product"), cache);
        return {};
    }

    static PackageManagerCommon::DB::Component Row(const QString& id, const QString& version,
                                                   const QString& type = QStringLiteral("component"))
    {
        return PackageManagerCommon::DB::Component(
            {{"id", id}, {"version", version}, {"language", ""}, {"type", type}}, QString());
    }

    /// Records the component in the suite's folder, owned by the product (none when its id is empty).
    void Register(const PackageManagerCommon::DB::Component& component,
                  const PackageManagerCommon::DB::Component& product, const QString& installerCache,
                  const QString& packageId = QStringLiteral("suite.pkg"))
    {
        using namespace PackageManagerCommon::DB;
        CacheDatabaseWriter writer(database);
        // As Mervik registers: rows that are there already are kept.
        writer.SetInsertConflictPolicy(Core::Database::InsertConflictPolicy::Ignore);
        const PackageRecord package({{"id", packageId},
                                     {"version", "2.0"},
                                     {"installer_id", "main"},
                                     {"installer_cache_path", installerCache},
                                     {"download_cache_path", root.Path("downloads")}},
                                    QString());
        const InstallDir directory("suitedir", suiteFolder, 0);
        if (product.GetId().isEmpty()) {
            writer.PutComponentOwnerWithoutProduct(component, directory, package);
        } else {
            writer.PutComponentOwner(component, product, directory, package);
        }
    }

    TempSystemRoot root;
    TestCertificateAuthority authority{root.Path("ca")};
    QString cache = root.Path("var/cache/installer/suite.pkg,v=2.0");
    QString suiteFolder = Core::Utils::GetAbsoluteNativePath(root.Path("opt/suite"));
    PackageManagerCommon::DB::CacheDatabase database{
        root.Path("var/lib/mervik/cache.db"), PackageManagerCommon::DB::CacheDatabase::Mode::ReadWrite};

private:
    // A component manifest of version 2.0 in the installer cache, and its entry in the content manifest.
    QString Entry(const QString& id, const QString& members, const QString& type)
    {
        const QByteArray json = ComponentFolders::ManifestJson(id, "2.0", members, {}, type);
        WriteFile(QDir(cache).filePath(id + ".manifest.json"), json);
        return QStringLiteral(R"({"id":"%1","version":"2.0","type":"%2","payloads":[)"
                              R"({"fileName":"%1.manifest.json","size":%3,"sha256":"%4"}]})")
            .arg(id, type)
            .arg(json.size())
            .arg(Sha256Hex(json));
    }

    bool WriteInstalledPackage()
    {
        const QString suite =
            Entry("suite",
                  ComponentFolders::Dependencies({ComponentFolders::Dependency("tool", "[2.0]", "required")}),
                  "product");
        const QString tool = Entry(
            "tool",
            R"("coexistence":{"upgrades":[{"version":"[1.0,2.0]","action":"remove","preventDowngrade":true}]})",
            "component");
        const QByteArray content =
            QStringLiteral(
                R"({"id":"content","version":"1.0","type":"contentmanifest","manifestVersion":"1.0",)"
                R"("packages":[%1,%2]})")
                .arg(suite, tool)
                .toUtf8();
        WriteFile(QDir(cache).filePath("content.json"), content);
        const QByteArray package =
            QStringLiteral(
                R"({"id":"suite.pkg","version":"2.0","type":"packagemanifest","manifestVersion":"1.0",)"
                R"("buildDate":"2024-05-17T10:30:00Z","productDisplayVersion":"2","productLineId":"suite",)"
                R"("productLineName":"Suite","productLineVersion":"2","productRelease":"gold",)"
                R"("packages":[{"id":"suite","version":"2.0","type":"product"}],"includes":[)"
                R"({"id":"content.json","version":"1.0","type":"contentmanifest","payloads":[)"
                R"({"fileName":"content.json","sha256":"%1"}]}]})")
                .arg(Sha256Hex(content))
                .toUtf8();
        const QString path = QDir(cache).filePath("packagemanifest.json");
        WriteFile(path, package);
        return authority.Sign(path, path + ".sig");
    }
};

} // namespace BramoInstaller::TestSupport
