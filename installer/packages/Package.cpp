#include "installer/packages/Package.h"

#include "core/exception/InvalidOperationException.h"
#include "core/installclient/IFileReceiver.h"
#include "core/log/Log.h"
#include "core/manifest/ContentManifest.h"
#include "core/manifest/ManifestReference.h"
#include "core/manifest/reader/ContentManifestReader.h"
#include "core/manifest/reader/PackageManifestReader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/PathUtils.h"
#include "installer/graph/GraphBuilder.h"
#include "installer/graph/GraphDumps.h"
#include "installer/graph/GraphWalks.h"

#include <QFileInfo>

namespace BramoInstaller::InstallClient {

namespace {

QString JoinToFolder(const QString& folder, const QString& fileName)
{
    return folder.isEmpty() ? fileName : Core::Utils::CombinePaths(folder, fileName);
}

ManifestReference PathOnly(const QString& path)
{
    ManifestReference reference;
    reference.path = path;
    return reference;
}

// Runs one level of the content walk; a failure reaches the user-interface list at every level it passes.
template <typename Action> void AtLevel(const Action& action)
{
    try {
        action();
    } catch (const Core::CoreException& failure) {
        Core::LogUserInterfaceError(failure.GetMessage());
        throw Core::CoreException(failure.GetMessage());
    }
}

struct ComponentLocation
{
    ManifestReference reference;
    qint64 manifestSize = 0;
    qint64 signatureSize = 0;
};

ComponentLocation LocateComponent(const DataModel::UnifiedPackageManifest& entry, const QString& folder)
{
    ComponentLocation location;
    for (const DataModel::Payload& payload : entry.GetPayloads()) {
        const QString name = payload.GetFileName();
        if (name.endsWith(QStringLiteral("manifest.json"))) {
            location.reference.path = JoinToFolder(folder, name);
            location.reference.url = payload.GetUrl();
            location.reference.checksums = payload.GetCheckSums();
            location.manifestSize = payload.GetSize();
        } else if (name.endsWith(QStringLiteral("manifest.json.sig"))) {
            location.reference.signatureUrl = payload.GetUrl();
            location.reference.signatureChecksums = payload.GetCheckSums();
            location.signatureSize = payload.GetSize();
        }
        if (!location.reference.path.isEmpty() && location.manifestSize != 0 && location.signatureSize != 0) {
            break;
        }
    }
    return location;
}

} // namespace

Package::Package(const QString& manifestPath, std::shared_ptr<MetaVariables::MetaVariablesManager> parentEnvironment)
    : environment(std::make_shared<MetaVariables::MetaVariablesManager>(std::move(parentEnvironment))),
      packageManifest(PathOnly(manifestPath), FileSizes::OfFile(manifestPath))
{
}

Package::~Package() = default;

DataModel::PackageManifest* Package::GetPackageManifest()
{
    return packageManifest.Get();
}

Index Package::GetIndex()
{
    const DataModel::PackageManifest* manifest = GetPackageManifest();
    return Index{manifest->GetId(), manifest->GetVersion(), manifest->GetLanguage()};
}

QString Package::GetObjectId()
{
    return GetPackageManifest()->GetObjectId();
}

QList<std::shared_ptr<DataModel::UnifiedPackageManifest>> Package::GetPackages()
{
    return GetPackageManifest()->GetPackages();
}

void Package::LoadContent()
{
    loading.clear();
    AtLevel([this]() { LoadIncludes(GetPackageManifest()->GetIncludes(), GetPath()); });
}

void Package::LoadIncludes(const QList<std::shared_ptr<DataModel::ManifestReference>>& includes,
                           const QString& folder)
{
    for (const auto& include : includes) {
        if (!include || include->GetType() != DataModel::ManifestType::ContentManifest) {
            continue;
        }
        for (const DataModel::Payload& file : include->GetPayloads()) {
            ManifestReference location;
            location.path = JoinToFolder(folder, file.GetFileName());
            location.url = file.GetUrl();
            location.checksums = file.GetCheckSums();
            LoadContentManifest(location);
        }
    }
}

void Package::LoadContentManifest(const ManifestReference& location)
{
    ManifestWrapper<DataModel::ContentManifest> wrapper(location, FileSizes(0, 0));
    wrapper.SetReceiver(receiver);
    const QString path = wrapper.GetPath();
    if (loading.contains(path)) {
        Core::LogWarning(QStringLiteral("<LoadContent>: Content manifest '%1' includes itself; it is loaded once.")
                             .arg(path));
        return;
    }
    loading.insert(path);
    Core::LogInfo(QStringLiteral("Content recursive loading. Processing manifest: '%1'.").arg(path));
    DataModel::ContentManifest* content = wrapper.Get();
    AtLevel([&]() { LoadIncludes(content->GetIncludes(), wrapper.GetFolder()); });
    AddPackagesOf(*content, path);
    loading.remove(path);
}

void Package::AddPackagesOf(const DataModel::ContentManifest& content, const QString& path)
{
    Core::LogInfo(
        QStringLiteral("<LoadContent>: Processing packages of content manifest '%1' ").arg(content.GetObjectId()));
    const QString folder = QFileInfo(path).absolutePath();
    for (const auto& entry : content.GetPackages()) {
        Core::LogInfo(QStringLiteral("<LoadContent>: Unified packages search path is '%1'.").arg(folder));
        const ComponentLocation location = LocateComponent(*entry, folder);
        if (location.reference.path.isEmpty()) {
            throw Core::InvalidOperationException(
                QStringLiteral("<LoadContent>: Missing manifest.json in package payloads in content manifest."));
        }
        Core::LogInfo(QStringLiteral("<LoadContent>: Append component '%1' with manifest path '%2'.")
                          .arg(entry->GetObjectId(), location.reference.path));
        ComponentNode* node =
            nodes.GetOrAdd(Index{entry->GetId(), entry->GetVersion(), entry->GetLanguage()}, location.reference,
                           environment, FileSizes(location.manifestSize, location.signatureSize));
        node->GetManifestWrapper().SetReceiver(receiver);
        contentManifestOfNode.insert(node, path);
    }
}

std::unique_ptr<ComponentGraph> Package::CreateProductGraph(const QString& id, const Core::Version& version,
                                                            const QString& language)
{
    ComponentNode* root = nodes.Find(id, version, language);
    if (root == nullptr) {
        return nullptr;
    }
    Core::LogInfo(QStringLiteral("Create product graph id '%1', version '%2', language '%3'.")
                      .arg(id, version.ToString(), language));
    Q_EMIT ProductDataLoadingStarted();
    auto graph = std::make_unique<ComponentGraph>();
    graph->root = root;
    graph->pool = &nodes;
    BuildGraph(graph.get(), root);
    DumpGraphToDotFile(graph.get(), QString());
    LinkMutuallyExclusiveNodes(graph.get());
    if (receiver != nullptr && !ReceivePreDownloads(*graph)) {
        return nullptr;
    }
    return graph;
}

bool Package::ReceivePreDownloads(ComponentGraph& graph)
{
    QList<IFileReceiver::Request> requests;
    ForEach(graph.pool, [&requests](ComponentNode* node) {
        const DataModel::UnifiedPackageManifest* manifest = node->GetLoadedManifest();
        if (node->detached || manifest == nullptr) {
            return;
        }
        for (const DataModel::Payload& payload : manifest->GetPayloads()) {
            if (payload.GetPreDownload()) {
                requests.append({JoinToFolder(node->GetPath(), payload.GetFileName()), payload.GetUrl(),
                                 payload.GetCheckSums()});
            }
        }
    });
    Core::LogInfo(QStringLiteral("Dump for pre-download files:"));
    for (const IFileReceiver::Request& request : requests) {
        Core::LogInfo(QStringLiteral("'%1' -> '%2'").arg(request.target, request.url));
    }
    return receiver->ReceiveFiles(requests);
}

QStringList Package::GetUnifiedPackagesPaths() const
{
    QStringList paths;
    for (const QString& path : contentManifestOfNode) {
        if (!paths.contains(path)) {
            paths.append(path);
        }
    }
    return paths;
}

} // namespace BramoInstaller::InstallClient
