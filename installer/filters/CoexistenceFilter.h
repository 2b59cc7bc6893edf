#pragma once

#include "core/cachedb/RecordSet.h"
#include "core/installclient/ComponentGraph.h"
#include "installer/filters/BaseFilter.h"

#include <QHash>
#include <QList>
#include <QString>

#include <map>

namespace BramoInstaller::PackageManagerCommon::DB {
class CacheDatabase;
} // namespace BramoInstaller::PackageManagerCommon::DB

namespace BramoInstaller::InstallClient {

/// Compares the components of the active graph with what the cache database records as installed: which
/// installed components each may upgrade, which versions of itself are installed lower or higher per
/// directory, and, from the "cup upgrade" rules of the installed components' own manifests, which
/// components would downgrade an installation in the same directory. Those are deselected and disabled,
/// and the edges of their parents that a newer installed version satisfies are switched off.
class CoexistenceFilter : public BaseFilter
{
public:
    /// Every installed component under its id, in database order.
    using InstalledById = QHash<QString, PackageManagerCommon::DB::RecordSets>;

    /// The database is not owned; without one the filter does nothing.
    CoexistenceFilter(ComponentGraph* graph, PackageManagerCommon::DB::CacheDatabase* database);
    ~CoexistenceFilter() override;

    void Execute() override;

    /// The installed components that the node's upgrade rules (of any action) name in their ranges, in rule
    /// order and then in database order; the node's own id and version is never one of them.
    static QList<UpgradeData> FindUpgradableComponents(ComponentNode* node,
                                                       const InstalledById& installedById);

private:
    struct InstalledVersion
    {
        Core::Version version;
        QString directory;
    };
    using Key = std::pair<QString, QString>;

    void ReadInstalled();
    void ReadCupUpgrades(const PackageManagerCommon::DB::RecordSet& row, ComponentNode* installed);
    void PassNode(ComponentNode* node);
    void DisableDowngrades();

    PackageManagerCommon::DB::CacheDatabase* database;

    InstalledById installedById;
    std::map<Key, QList<InstalledVersion>> installedComponentVersions;
    QHash<QString, QList<VersionedRecord>> cupUpgrades;
    std::map<ComponentNode*, Core::Version> preventDowngradeNodes;
};

} // namespace BramoInstaller::InstallClient
