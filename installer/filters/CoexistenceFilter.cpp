#include "installer/filters/CoexistenceFilter.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/Manifest.h"
#include "core/manifest/ManifestType.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/metavariables/StandardLocationSearcher.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "installer/filters/PreventDowngrade.h"
#include "installer/graph/GraphDumps.h"
#include "installer/graph/GraphWalks.h"
#include "installer/graph/Selection.h"
#include "installer/packages/Package.h"

#include <QFileInfo>

#include <memory>

namespace BramoInstaller::InstallClient {

namespace {

using Core::UserVisibleStringsBase;
using Core::Utils::GetAbsoluteNativePath;
using PackageManagerCommon::DB::RecordSet;

const QString Tag = QStringLiteral("<CoexistenceFilter>: ");
const QString packageManifestFile = QStringLiteral("packagemanifest.json");
const QString stateManifestFile = QStringLiteral("state.json");

bool IsProduct(const PackageManagerCommon::DB::Component& component)
{
    return DataModel::StringToManifestType(component.GetType()) == DataModel::ManifestType::Product;
}

bool IsCupUpgrade(const DataModel::Upgrade& rule)
{
    return !rule.GetVersion().IsNull() && rule.GetAction() == DataModel::CoexistenceAction::Remove &&
           rule.IsPreventDowngrade();
}

// The installed products whose packages one run loads to read their components' rules, one package and one
// graph per product; they live for the run only.
class InstalledProducts
{
public:
    Package* GetPackage(const PackageManagerCommon::DB::PackageRecord& record, const QString& manifestPath)
    {
        const Core::Version version(record.GetVersion());
        Package* found = packages.GetLatest(record.GetId(), Core::VersionRange(version, version));
        if (found != nullptr) {
            return found;
        }
        auto environment = std::make_shared<MetaVariables::MetaVariablesManager>();
        environment->AddSearcher(
            std::make_shared<MetaVariables::StandardLocationSearcher>(environment.get()));
        environments.push_back(environment);
        Package* package = packages.Add(manifestPath, environment);
        const QString statePath =
            Core::Utils::CombinePaths(record.GetInstallerCachePath(), stateManifestFile);
        if (QFileInfo::exists(statePath)) {
            package->LoadStateManifest(statePath);
        }
        package->LoadContent();
        return package;
    }

    ComponentGraph* GetGraph(Package* package, const Index& product)
    {
        auto& graph = graphs[product];
        if (!graph) {
            graph = package->CreateProductGraph(product.id, product.version, QString());
        }
        return graph.get();
    }

private:
    UnifiedObjectsPool<Package> packages;
    std::vector<std::shared_ptr<MetaVariables::MetaVariablesManager>> environments;
    std::map<Index, std::unique_ptr<ComponentGraph>> graphs;
};

} // namespace

CoexistenceFilter::CoexistenceFilter(ComponentGraph* graph, PackageManagerCommon::DB::CacheDatabase* database)
    : BaseFilter(graph), database(database)
{
    name = QStringLiteral("CoexistenceFilter");
}

CoexistenceFilter::~CoexistenceFilter() = default;

void CoexistenceFilter::Execute()
{
    if (graph == nullptr || graph->root == nullptr || database == nullptr) {
        return;
    }
    ReadInstalled();
    ForEach(graph->pool, [](ComponentNode* node) {
        node->ClearDisabledDependencies();
        node->ClearCoexistenceRecords();
    });
    VisitGraph(
        graph, graph->root, [this](ComponentNode* node) { PassNode(node); }, false);
    DisableDowngrades();
    DumpGraphState(graph, false);
}

void CoexistenceFilter::ReadInstalled()
{
    installedById.clear();
    installedComponentVersions.clear();
    cupUpgrades.clear();
    preventDowngradeNodes.clear();
    InstalledProducts products;
    for (const RecordSet& row : database->GetAllComponentsState()) {
        const auto& component = std::get<PackageManagerCommon::DB::Component>(row);
        installedById[component.GetId()].append(row);
        installedComponentVersions[{component.GetId(), component.GetLanguage()}].append(
            {Core::Version(component.GetVersion()),
             GetAbsoluteNativePath(std::get<PackageManagerCommon::DB::InstallDir>(row).GetPath())});

        const auto& packageRecord = std::get<PackageManagerCommon::DB::PackageRecord>(row);
        const QString manifestPath =
            Core::Utils::CombinePaths(packageRecord.GetInstallerCachePath(), packageManifestFile);
        if (!QFileInfo::exists(manifestPath)) {
            Core::LogWarning(
                QStringLiteral("<CoexistenceFilter>: packageManifest '%1' doesn't exist.").arg(manifestPath));
            continue;
        }
        Index product;
        try {
            Package* package = products.GetPackage(packageRecord, manifestPath);
            if (IsProduct(component)) {
                product = {component.GetId(), Core::Version(component.GetVersion()), QString()};
            } else {
                const auto& owner = std::get<PackageManagerCommon::DB::Product>(row);
                product = {owner.GetId(), Core::Version(owner.GetVersion()), owner.GetLanguage()};
            }
            ComponentGraph* installed = products.GetGraph(package, product);
            ComponentNode* node =
                installed == nullptr
                    ? nullptr
                    : installed->pool->Find(component.GetId(), Core::Version(component.GetVersion()),
                                            component.GetLanguage());
            if (node != nullptr) {
                ReadCupUpgrades(row, node);
            }
        } catch (const Core::CoreException& failure) {
            Core::LogError(
                QStringLiteral("<CoexistenceFilter>: Failed to load package of product with id: '%1', "
                               "version: '%2' and language: '%3', error: '%4'")
                    .arg(product.id, product.version.ToString(), product.language, failure.GetMessage()));
        }
    }
}

void CoexistenceFilter::ReadCupUpgrades(const RecordSet& row, ComponentNode* installed)
{
    const auto& component = std::get<PackageManagerCommon::DB::Component>(row);
    const QString installDir =
        GetAbsoluteNativePath(std::get<PackageManagerCommon::DB::InstallDir>(row).GetPath());
    const QString objectId = DataModel::Manifest::GenerateObjectId(component.GetId(), component.GetVersion(),
                                                                   component.GetLanguage());
    for (const DataModel::Upgrade& rule : installed->GetManifest()->GetCoexistence().GetUpgrades()) {
        if (!IsCupUpgrade(rule)) {
            continue;
        }
        VersionedRecord record;
        record.componentId = component.GetId();
        record.componentVersion = Core::Version(component.GetVersion());
        record.componentLanguage = component.GetLanguage();
        record.installDir = installDir;
        record.upgradeId = rule.GetId().isEmpty() ? component.GetId() : rule.GetId();
        record.range = rule.GetVersion();
        record.upgradeLanguage = rule.GetLanguage();
        cupUpgrades[record.upgradeId].append(record);
        Core::LogInfo(
            QStringLiteral("<CoexistenceFilter>: Found cup upgrade in installed component '%1': id='%2', "
                           "language='%3' versionRange='%4', installDir='%5'")
                .arg(objectId, record.upgradeId, record.upgradeLanguage, record.range.ToString(),
                     installDir));
    }
}

void CoexistenceFilter::PassNode(ComponentNode* node)
{
    if (node->installState == ComponentData::Installed) {
        return;
    }
    const Index index = node->GetIndex();
    const auto versions = installedComponentVersions.find({index.id, index.language});
    if (versions != installedComponentVersions.end()) {
        for (const InstalledVersion& installed : versions->second) {
            if (installed.version < index.version) {
                node->AddOlderInstalledVersion(installed.version, installed.directory);
            } else if (index.version < installed.version) {
                node->AddNewerInstalledVersion(installed.version, installed.directory);
            }
        }
    }
    for (const UpgradeData& upgrade : FindUpgradableComponents(node, installedById)) {
        node->AddDisabledDependency(upgrade);
    }
    const QString installDir = GetAbsoluteNativePath(
        node->metaVariables ? node->metaVariables->GetValue(QStringLiteral("InstallDir"), false).toString()
                            : QString());
    if (NewerVersionInstalled(node, installDir)) {
        SwitchOffSatisfiedDependencies(node, installDir, Tag);
        preventDowngradeNodes.emplace(node, node->GetMaxNewerInstalledVersion(installDir));
    }
    const auto records = cupUpgrades.constFind(index.id);
    if (records == cupUpgrades.cend()) {
        return;
    }
    for (const VersionedRecord& record : *records) {
        node->AddCoexistenceRecord(record);
        if (preventDowngradeNodes.count(node) != 0) {
            continue;
        }
        if (!DowngradeRuleApplies(record, index, installDir)) {
            continue;
        }
        SwitchOffSatisfiedDependencies(node, installDir, Tag);
        preventDowngradeNodes.emplace(node, node->GetMaxNewerInstalledVersion(installDir));
    }
}

QList<UpgradeData> CoexistenceFilter::FindUpgradableComponents(ComponentNode* node,
                                                               const InstalledById& installedById)
{
    QList<UpgradeData> found;
    const Index index = node->GetIndex();
    for (const DataModel::Upgrade& rule : node->GetManifest()->GetCoexistence().GetUpgrades()) {
        const QString searched = rule.GetId().isNull() ? index.id : rule.GetId();
        for (const RecordSet& row : installedById.value(searched)) {
            const auto& component = std::get<PackageManagerCommon::DB::Component>(row);
            const Core::Version version(component.GetVersion());
            if (!rule.GetVersion().MatchRange(version) ||
                (searched == index.id && version == index.version)) {
                continue;
            }
            const auto& product = std::get<PackageManagerCommon::DB::Product>(row);
            const auto& package = std::get<PackageManagerCommon::DB::PackageRecord>(row);
            Core::LogInfo(
                QStringLiteral("Found installed component suitable for upgrade: %1,v=%2 from product "
                               "%3,v=%4 from package %5,v=%6")
                    .arg(component.GetId(), component.GetVersion(), product.GetId(), product.GetVersion(),
                         package.GetId(), package.GetVersion()));
            UpgradeData upgrade;
            upgrade.componentId = component.GetId();
            upgrade.componentVersion = version;
            if (!IsProduct(component)) {
                upgrade.productId = product.GetId();
                upgrade.productVersion = Core::Version(product.GetVersion());
                upgrade.productLanguage = product.GetLanguage();
            }
            upgrade.packageId = package.GetId();
            upgrade.packageVersion = Core::Version(package.GetVersion());
            upgrade.installerCachePath = package.GetInstallerCachePath();
            upgrade.downloadCachePath = package.GetDownloadCachePath();
            upgrade.installDir =
                GetAbsoluteNativePath(std::get<PackageManagerCommon::DB::InstallDir>(row).GetPath());
            found.append(upgrade);
        }
    }
    return found;
}

void CoexistenceFilter::DisableDowngrades()
{
    for (const auto& [node, version] : preventDowngradeNodes) {
        BlockDowngrade(graph, node, version);
    }
}

} // namespace BramoInstaller::InstallClient
