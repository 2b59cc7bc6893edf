#include "installer/filters/InstalledFilter.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/StateManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/filters/InstallationFolder.h"
#include "installer/graph/GraphDumps.h"
#include "installer/graph/GraphWalks.h"
#include "installer/graph/Selection.h"

#include <QDir>

namespace BramoInstaller::InstallClient {

namespace {

using DataModel::ManifestType;

// An installed component takes its folder and its lock; the lock is its own, held by no other product.
void TakeFolder(ComponentNode* node, const QString& folder)
{
    node->installDirLocked = true;
    if (node->metaVariables) {
        node->metaVariables->SetValue(QStringLiteral("InstallDir"), QDir::cleanPath(folder));
        node->metaVariables->SetValue(QStringLiteral("ProductLockDirectory"), QString());
    }
}

void MarkInstalled(ComponentNode* node)
{
    Core::LogInfo(QStringLiteral("%1 set installed state.").arg(node->GetObjectId()));
    node->installState = ComponentData::Installed;
}

} // namespace

InstalledFilter::InstalledFilter(ComponentGraph* graph, Core::InstallMode installMode,
                                 PackageManagerCommon::DB::CacheDatabase* cacheDatabase,
                                 DataModel::StateManifest* stateManifest)
    : BaseFilter(graph), installMode(installMode), stateManifest(stateManifest), cacheDatabase(cacheDatabase)
{
    name = QStringLiteral("InstalledFilter");
}

void InstalledFilter::Execute()
{
    Core::LogInfo(QStringLiteral("Applying installed filter."));
    if (graph == nullptr || graph->root == nullptr) {
        return;
    }
    const DataModel::UnifiedPackageManifest* rootManifest = graph->root->GetManifest();
    if (rootManifest == nullptr) {
        return;
    }
    if (rootManifest->GetType() != ManifestType::Product) {
        throw Core::CoreException(
            QStringLiteral("Graph's root node '%1' type should be '%2', but real value is '%3'")
                .arg(graph->root->GetObjectId(), DataModel::ManifestTypeToString(ManifestType::Product),
                     DataModel::ManifestTypeToString(rootManifest->GetType())));
    }
    const bool existing = installMode == Core::InstallMode::Modify ||
                          installMode == Core::InstallMode::Repair ||
                          installMode == Core::InstallMode::Remove;
    installedPackages.clear();
    if (stateManifest != nullptr) {
        for (const DataModel::PackageState& entry : stateManifest->GetPackages()) {
            installedPackages[entry.GetId()][entry.GetVersion()][entry.GetLanguage()] =
                qMakePair(static_cast<int>(entry.GetInstallState()), entry.GetInstallDir());
        }
    }

    // Each node is examined once, when the walk first reaches it through an enabled edge. Selection only
    // ever switches edges off, so a later path to a node adds nothing but the same checks again; walking
    // every path instead grows with the number of paths, which explodes on layered graphs. Of the
    // installed members of a mutually exclusive group, the one reached last keeps the selection.
    VisitDepthFirstAlong(
        graph->root, [&](ComponentNode* node) { Examine(node, existing); },
        [](const ComponentNode::Edge& entry) {
            return entry.second && entry.second->enabled && entry.first != nullptr &&
                   entry.first->GetManifest() != nullptr;
        },
        true);
    DumpGraphState(graph, false);
}

void InstalledFilter::Examine(ComponentNode* node, bool existing)
{
    if (node->installState != ComponentData::Installed && cacheDatabase != nullptr) {
        CheckDatabase(node, existing);
    }
    if (node->installState != ComponentData::Installed) {
        CheckStateManifest(node);
    }
    if (node->IsInstalledToCurrentDir(true) && node->selectionState != ComponentData::Selected) {
        SelectNode(graph, node, existing);
    }
}

void InstalledFilter::CheckDatabase(ComponentNode* node, bool existing)
{
    Core::LogInfo(QStringLiteral("<InstalledFilter> check state of %1").arg(node->GetObjectId()));
    const DataModel::UnifiedPackageManifest* manifest = node->GetManifest();
    // In a run over an installed product only the records of this product count; the product itself, and
    // every component of a new installation, is found under any owner.
    QString ownerId;
    QString ownerVersion;
    QString ownerLanguage;
    if (existing && node != graph->root) {
        const DataModel::UnifiedPackageManifest* root = graph->root->GetManifest();
        ownerId = root->GetId();
        ownerVersion = root->GetVersion().ToString();
        ownerLanguage = root->GetLanguage();
    }
    const PackageManagerCommon::DB::RecordSets rows =
        cacheDatabase->FindComponentsState(manifest->GetId(), manifest->GetVersion().ToString(),
                                           manifest->GetLanguage(), ownerId, ownerVersion, ownerLanguage);
    const QString directoryId = manifest->GetInstallationDirectory().GetId();
    for (const PackageManagerCommon::DB::RecordSet& row : rows) {
        const ManifestType type =
            DataModel::StringToManifestType(std::get<PackageManagerCommon::DB::Component>(row).GetType());
        if (type != manifest->GetType()) {
            continue;
        }
        const PackageManagerCommon::DB::InstallDir& directory =
            std::get<PackageManagerCommon::DB::InstallDir>(row);
        if (directory.GetId() == directoryId) {
            MarkInstalled(node);
            const QString path = directory.GetPath();
            if (!path.isEmpty()) {
                TakeFolder(node, path);
            }
            node->otherInstallDirs.clear();
            return;
        }
        if (installMode == Core::InstallMode::Install) {
            node->otherInstallDirs.append(QDir::cleanPath(directory.GetPath()));
        }
    }
}

void InstalledFilter::CheckStateManifest(ComponentNode* node)
{
    const DataModel::UnifiedPackageManifest* manifest = node->GetManifest();
    const auto byId = installedPackages.constFind(manifest->GetId());
    if (byId == installedPackages.constEnd()) {
        return;
    }
    const auto byVersion = byId->constFind(manifest->GetVersion());
    if (byVersion == byId->constEnd()) {
        return;
    }
    const auto byLanguage = byVersion->constFind(manifest->GetLanguage());
    if (byLanguage == byVersion->constEnd() || byLanguage->first != ComponentData::Installed) {
        return;
    }
    const QString folder = byLanguage->second;
    // The state file is read back from disk: a folder in it is checked like any folder the installer is
    // about to write below before the component takes it, and an entry whose folder fails says nothing.
    const QString refusal = folder.isEmpty() ? QString() : RefusalOfInstallationFolder(folder);
    if (!refusal.isEmpty()) {
        Core::LogWarning(
            QStringLiteral("<InstalledFilter> state of %1 is ignored: its folder '%2' is refused, %3.")
                .arg(node->GetObjectId(), folder, refusal));
        return;
    }
    MarkInstalled(node);
    if (!folder.isEmpty()) {
        TakeFolder(node, folder);
    }
}

} // namespace BramoInstaller::InstallClient
