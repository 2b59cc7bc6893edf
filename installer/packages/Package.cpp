/*
 * Turns a package manifest path into loaded components, product graphs, state files and a cached
 * copy. LoadContent walks the included content manifests recursively and fills the node pool;
 * CreateProductGraph looks a product up in that pool, so it finds nothing until the content is
 * loaded. LoadStateManifest fills a separate pool of recorded states that the product updates read
 * and the state writer receives. User choices about IDEs and the log file live in the package's
 * variable environment and go through PackageIDEVariables. Reading a package throws on failure,
 * whereas the state and download configuration writers report a missing package manifest as a
 * return code.
 */
#include "installer/packages/Package.h"

#include "core/constants/NameConstants.h"
#include "core/exception/IOException.h"
#include "core/exception/InvalidOperationException.h"
#include "core/installclient/IFileReceiver.h"
#include "core/log/Log.h"
#include "core/manifest/ContentManifest.h"
#include "core/manifest/DownloadConfigurationManifest.h"
#include "core/manifest/EnumNameTables.h"
#include "core/manifest/ManifestReference.h"
#include "core/manifest/PackageState.h"
#include "core/manifest/StateManifest.h"
#include "core/manifest/reader/ContentManifestReader.h"
#include "core/manifest/reader/DownloadConfigurationManifestReader.h"
#include "core/manifest/reader/PackageManifestReader.h"
#include "core/manifest/reader/StateManifestReader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/FileCopy.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "core/utils/ProtectedDirectory.h"
#include "installer/graph/GraphBuilder.h"
#include "installer/graph/GraphDumps.h"
#include "installer/graph/GraphWalks.h"
#include "installer/packages/DownloadConfigurationWriter.h"
#include "installer/packages/IDEDetection.h"
#include "installer/packages/PackageCopyList.h"
#include "installer/packages/PackageIDEVariables.h"
#include "installer/packages/Product.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::InstallClient {

namespace {

// An empty folder yields the bare file name, so the result then stays relative.
QString JoinToFolder(const QString& folder, const QString& fileName)
{
    return folder.isEmpty() ? fileName : Core::Utils::CombinePaths(folder, fileName);
}

// For files known just by their place on disk: url and checksums stay at their defaults.
ManifestReference PathOnly(const QString& path)
{
    ManifestReference reference;
    reference.path = path;
    return reference;
}

// Runs one level of the content walk; a failure reaches the user-interface list at every level it passes.
template <typename Action> void AtLevel(const Action& action)
{
    // With package → A → B, a failure while reading B passes the level of A's includes and the
    // level of the package's includes, so its message is listed twice; a failure while reading A
    // is listed once.
    try {
        action();
    } catch (const Core::CoreException& failure) {
        Core::LogUserInterfaceError(failure.GetMessage());
        // The new exception carries just the message, so callers above cannot tell the derived
        // type of the original failure.
        throw Core::CoreException(failure.GetMessage());
    }
}

struct ComponentLocation
{
    ManifestReference reference;
    qint64 manifestSize = 0;
    qint64 signatureSize = 0;
};

// Picks the manifest and its signature out of the payload list by the end of the file name and
// merges both into one reference. The path stays empty when no payload name ends in
// "manifest.json", which AddPackagesOf treats as an error.
ComponentLocation LocateComponent(const DataModel::UnifiedPackageManifest& entry, const QString& folder)
{
    ComponentLocation location;
    for (const DataModel::Payload& payload : entry.GetPayloads()) {
        const QString name = payload.GetFileName();
        // A name ending in "manifest.json.sig" does not end in "manifest.json", so the two
        // branches cannot take each other's payload.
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
        // The search ends once the path and both sizes are known. A payload with size 0 keeps it
        // running to the end of the list, and a later match then replaces the earlier one.
        if (!location.reference.path.isEmpty() && location.manifestSize != 0 && location.signatureSize != 0) {
            break;
        }
    }
    return location;
}

// For log lines: a state that has no name in the table is shown as its number.
QString InstallStateName(DataModel::InstallState state)
{
    const QString name = DataModel::InstallStateNames().key(state);
    return name.isEmpty() ? QString::number(static_cast<int>(state)) : name;
}

// The same name is the key in the state file's settings and in the package variables, which lets
// LoadStateManifest carry the value from one to the other.
const QString userLogFilePathVariable = QStringLiteral("userLogFilePath");
const QString noPackageManifest =
    QStringLiteral("packageManifest is nullptr, can't create state manifest file.");

} // namespace

// The package gets its own environment below the parent's, so values set here do not have to go
// into the parent. The state pool starts out empty rather than null because RecordedStateOf and
// WriteStateManifest dereference it even if no state was ever loaded.
Package::Package(const QString& manifestPath,
                 std::shared_ptr<MetaVariables::MetaVariablesManager> parentEnvironment)
    : environment(std::make_shared<MetaVariables::MetaVariablesManager>(std::move(parentEnvironment))),
      packageManifest(PathOnly(manifestPath), FileSizes::OfFile(manifestPath)),
      packageStates(std::make_unique<PackageStatesPool>())
{
}

// Defined here because the header only forward-declares the state and download configuration
// manifests, while destroying their wrappers may need the complete types.
Package::~Package() = default;

DataModel::PackageManifest* Package::GetPackageManifest()
{
    return packageManifest.Get();
}

// Goes through GetPackageManifest, so the first call may load the manifest and throw.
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
    // A load that threw leaves its chain of paths in the set, since the removal in
    // LoadContentManifest is skipped; without the clear a second attempt would take those
    // manifests for self-includes.
    loading.clear();
    AtLevel([this]() { LoadIncludes(GetPackageManifest()->GetIncludes(), GetPath()); });
}

// File names are relative to the manifest that includes them, so the folder changes with each
// level: "content/a.json" included from "/pkg" is "/pkg/content/a.json", and what that manifest
// includes is looked up from "/pkg/content".
void Package::LoadIncludes(const QList<std::shared_ptr<DataModel::ManifestReference>>& includes,
                           const QString& folder)
{
    for (const auto& include : includes) {
        // Null entries and includes of other types are passed over without a log line.
        if (!include || include->GetType() != DataModel::ManifestType::ContentManifest) {
            continue;
        }
        for (const DataModel::Payload& file : include->GetPayloads()) {
            ManifestReference location;
            location.path = ReceivedFilePath(JoinToFolder(folder, file.GetFileName()), file.GetUrl());
            location.url = file.GetUrl();
            location.checksums = file.GetCheckSums();
            LoadContentManifest(location);
        }
    }
}

void Package::LoadContentManifest(const ManifestReference& location)
{
    ManifestWrapper<DataModel::ContentManifest> wrapper(location, FileSizes(0, 0));
    // Has to precede the Get below, which is where the manifest is loaded.
    wrapper.SetReceiver(receiver);
    const QString path = wrapper.GetPath();
    // The set holds the current chain of includes, not everything seen so far. A → B → A stops
    // here, but a manifest D included by both B and C is processed twice; the second pass finds
    // its components already in the pool.
    if (loading.contains(path)) {
        Core::LogWarning(
            QStringLiteral("<LoadContent>: Content manifest '%1' includes itself; it is loaded once.")
                .arg(path));
        return;
    }
    // Entered before the includes are followed, otherwise a manifest that leads back to itself
    // would recurse without end.
    loading.insert(path);
    Core::LogInfo(QStringLiteral("Content recursive loading. Processing manifest: '%1'.").arg(path));
    DataModel::ContentManifest* content = wrapper.Get();
    // Includes come before the manifest's own packages. A component listed in both therefore keeps
    // the location given by the included manifest, while contentManifestOfNode ends up naming the
    // including one.
    AtLevel([&]() { LoadIncludes(content->GetIncludes(), wrapper.GetFolder()); });
    AddPackagesOf(*content, path);
    loading.remove(path);
}

void Package::AddPackagesOf(const DataModel::ContentManifest& content, const QString& path)
{
    Core::LogInfo(QStringLiteral("<LoadContent>: Processing packages of content manifest '%1' ")
                      .arg(content.GetObjectId()));
    // Component files are looked for beside the content manifest. If that manifest was itself
    // received into a folder outside the package, its components resolve there too, because
    // ReceivedFilePath leaves paths outside the package folder alone.
    const QString folder = QFileInfo(path).absolutePath();
    for (const auto& entry : content.GetPackages()) {
        Core::LogInfo(QStringLiteral("<LoadContent>: Unified packages search path is '%1'.").arg(folder));
        ComponentLocation location = LocateComponent(*entry, folder);
        location.reference.path = ReceivedFilePath(location.reference.path, location.reference.url);
        // ReceivedFilePath passes an empty path through unchanged, so this test still sees that
        // LocateComponent found no manifest.
        if (location.reference.path.isEmpty()) {
            throw Core::InvalidOperationException(QStringLiteral(
                "<LoadContent>: Missing manifest.json in package payloads in content manifest."));
        }
        Core::LogInfo(QStringLiteral("<LoadContent>: Append component '%1' with manifest path '%2'.")
                          .arg(entry->GetObjectId(), location.reference.path));
        // For an index that is already in the pool, the reference and sizes given here do not
        // replace the first ones.
        ComponentNode* node = nodes.GetOrAdd(Index{entry->GetId(), entry->GetVersion(), entry->GetLanguage()},
                                             location.reference, environment,
                                             FileSizes(location.manifestSize, location.signatureSize));
        node->GetManifestWrapper().SetReceiver(receiver);
        // Inserting replaces an earlier entry, so the node is tied to the content manifest that
        // listed it last.
        contentManifestOfNode.insert(node, path);
    }
}

// The graph points at this package's node pool and does not own the nodes, so the package must
// outlive it. Null stands for both an unknown product and a refused pre-download; the loading
// signal is emitted just in the second case.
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
    // Without a receiver the pre-downloads are skipped and the graph is still returned. They come
    // after the graph is built because ReceivePreDownloads goes by the nodes' loaded manifests and
    // detached flags.
    if (receiver != nullptr && !ReceivePreDownloads(*graph)) {
        return nullptr;
    }
    return graph;
}

// Maps a missing file with a url to the same relative place below the received-files folder. With
// package "/media/pkg" and received folder "/cache/r", "/media/pkg/c/manifest.json" becomes
// "/cache/r/c/manifest.json"; if the file exists in the package, its own path is kept.
QString Package::ReceivedFilePath(const QString& path, const QString& url) const
{
    if (receivedFilesFolder.isEmpty() || url.isEmpty() || path.isEmpty() || QFileInfo::exists(path)) {
        return path;
    }
    const QString relative = QDir(GetPath()).relativeFilePath(QFileInfo(path).absoluteFilePath());
    // A file outside the package folder has no place in the mirror. The absolute-path test covers
    // Windows, where no relative path leads from one drive to another.
    if (relative.startsWith(QLatin1String("../")) || relative == QLatin1String("..") ||
        QDir::isAbsolutePath(relative)) {
        return path;
    }
    return Core::Utils::CombinePaths(receivedFilesFolder, relative);
}

// Gathers the requests of all nodes first and hands them over in a single call, so one answer
// decides for the whole product. The receiver must not be null; CreateProductGraph checks that.
bool Package::ReceivePreDownloads(ComponentGraph& graph)
{
    QList<IFileReceiver::Request> requests;
    ForEach(graph.pool, [this, &requests](ComponentNode* node) {
        const DataModel::UnifiedPackageManifest* manifest = node->GetLoadedManifest();
        // The walk covers the whole pool, which is shared by the package's products, so detached
        // nodes and nodes whose manifest was not loaded have to be left out.
        if (node->detached || manifest == nullptr) {
            return;
        }
        for (const DataModel::Payload& payload : manifest->GetPayloads()) {
            if (payload.GetPreDownload()) {
                requests.append(
                    {ReceivedFilePath(JoinToFolder(node->GetPath(), payload.GetFileName()), payload.GetUrl()),
                     payload.GetUrl(), payload.GetCheckSums()});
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
    // In pool order, so the list does not depend on where the nodes happen to sit in memory.
    QStringList paths;
    nodes.ForEach([this, &paths](ComponentNode* node) {
        const auto found = contentManifestOfNode.constFind(node);
        // Nodes listed by a, b and a again give the list a, b. Nodes that no content manifest put
        // in the pool have no entry and add nothing.
        if (found != contentManifestOfNode.cend() && !paths.contains(*found)) {
            paths.append(*found);
        }
    });
    return paths;
}

void Package::LoadStateManifest(const QString& path)
{
    Core::LogInfo(QStringLiteral("Setting state json path to '%1'.").arg(path));
    stateManifest = std::make_unique<ManifestWrapper<DataModel::StateManifest>>(
        PathOnly(path), FileSizes(0, 0), ManifestCheck::None);
    // A new pool is made before reading, so entries of a previously loaded state file do not mix
    // with those of this one.
    packageStates = std::make_unique<PackageStatesPool>();
    try {
        const DataModel::StateManifest* state = stateManifest->Get();
        for (const DataModel::PackageState& entry : state->GetPackages()) {
            Core::LogInfo(QStringLiteral("Package '%1' status from state.json is %2")
                              .arg(entry.GetId(), InstallStateName(entry.GetInstallState())));
            packageStates->AddCopy(Index{entry.GetId(), entry.GetVersion(), entry.GetLanguage()}, entry);
        }
        const QHash<QString, QString> settings = state->GetSettings();
        // Of the settings, this one alone is carried into the environment; if the file lacks it,
        // the current value stays.
        if (settings.contains(userLogFilePathVariable)) {
            environment->SetValue(userLogFilePathVariable, settings.value(userLogFilePathVariable), {}, false,
                                  true);
        }
    } catch (const Core::CoreException& failure) {
        // Nothing of an unreadable file counts, and the file stays on disk as it is until a run writes a new
        // one.
        stateManifest.reset();
        // Entries copied before the failure are dropped as well, so the pool never holds half a
        // file.
        packageStates = std::make_unique<PackageStatesPool>();
        Core::LogError(QStringLiteral("State manifest loading failed: %1").arg(failure.GetMessage()));
    }
}

// LoadStateManifest has already done the reading, and a failed load resets the wrapper, so this
// answers null after a failure too.
DataModel::StateManifest* Package::GetStateManifest() const
{
    return stateManifest ? stateManifest->Loaded() : nullptr;
}

// Turns a load failure into null so that the writers can answer with a return code. The log gets
// the fixed text, not the message of the failure.
DataModel::PackageManifest* Package::ManifestForWriting()
{
    try {
        return GetPackageManifest();
    } catch (const Core::CoreException&) {
        Core::LogError(noPackageManifest);
        return nullptr;
    }
}

Core::ReturnCode Package::WriteStateManifest(const QString& path)
{
    Core::LogInfo(QStringLiteral("Start writing state manifest '%1'.").arg(path));
    DataModel::PackageManifest* manifest = ManifestForWriting();
    if (manifest == nullptr) {
        return Core::ReturnCode::Error;
    }
    // The previously loaded state is passed along and may be null, for instance on a first run or
    // after an unreadable file.
    return StateManifestWriter(*manifest, *environment, nodes, *packageStates, GetStateManifest())
        .Write(path);
}

// GetObjectId is called outside the handling in ManifestForWriting, so an unreadable package
// manifest throws here instead of giving an error code. For folder "/data/x/../y" and object id
// "p" the file is "/data/y/p/state.json".
Core::ReturnCode Package::WriteStateManifestToFolder(const QString& folder)
{
    const QString path =
        QDir(QDir::cleanPath(QFileInfo(JoinToFolder(folder, GetObjectId())).absoluteFilePath()))
            .filePath(QStringLiteral("state.json"));
    Core::LogInfo(QStringLiteral("Writing state manifest to '%1'.").arg(path));
    return WriteStateManifest(path);
}

void Package::SetDownloadConfigurationPath(const QString& path)
{
    Core::LogInfo(QStringLiteral("Setting download configuration file path to '%1'.").arg(path));
    downloadConfiguration = std::make_unique<ManifestWrapper<DataModel::DownloadConfigurationManifest>>(
        PathOnly(path), FileSizes(0, 0), ManifestCheck::None);
}

// After a failed read the wrapper is kept, so the next call tries again and may log the error
// again.
DataModel::DownloadConfigurationManifest* Package::GetDownloadConfigurationManifest()
{
    if (!downloadConfiguration) {
        return nullptr;
    }
    try {
        return downloadConfiguration->Get();
    } catch (const Core::CoreException& failure) {
        Core::LogError(
            QStringLiteral("Download configuration file loading failed: %1").arg(failure.GetMessage()));
        return nullptr;
    }
}

Core::ReturnCode Package::WriteDownloadConfigurationManifest(const QString& path, ComponentGraph* graph)
{
    Core::LogInfo(QStringLiteral("Start writing download only mode configuration manifest."));
    DataModel::PackageManifest* manifest = ManifestForWriting();
    if (manifest == nullptr) {
        return Core::ReturnCode::Error;
    }
    return DownloadConfigurationWriter(*manifest, graph).Write(path);
}

// The entry belongs to the pool that the next LoadStateManifest replaces, so the pointer must not
// be kept across a load. The product must not be null; both callers check it.
const DataModel::PackageState* Package::RecordedStateOf(Product* product) const
{
    return packageStates->Find(product->GetId(), product->GetVersion(), product->GetLanguage());
}

// A product without a recorded entry is left as it is, not marked as uninstalled.
void Package::UpdateProductState(Product* product)
{
    if (product == nullptr) {
        return;
    }
    Core::LogInfo(QStringLiteral("Update product '%1' state from state.json.").arg(product->GetId()));
    if (const DataModel::PackageState* entry = RecordedStateOf(product)) {
        Core::LogInfo(
            QStringLiteral("Product state is found: %1").arg(InstallStateName(entry->GetInstallState())));
        // Any recorded state other than Installed clears the flag, yet the recorded folder is
        // still taken over.
        product->SetInstalled(entry->GetInstallState() == DataModel::InstallState::Installed);
        product->SetInstallDir(entry->GetInstallDir());
    }
}

// Relies on the installed flag, so UpdateProductState has to run first when that flag is to come
// from the recorded state.
void Package::UpdateProductInstalledSize(Product* product)
{
    if (product == nullptr || !product->IsInstalled()) {
        return;
    }
    Core::LogInfo(
        QStringLiteral("Update product '%1' installed size from state.json.").arg(product->GetId()));
    if (const DataModel::PackageState* entry = RecordedStateOf(product)) {
        product->SetSize(entry->GetInstallSize());
    }
}

void Package::CreatePackageCache(const QString& cacheRoot)
{
    Core::LogInfo(QStringLiteral("Creating package cache in '%1'.").arg(cacheRoot));
    try {
        // The object id is read inside the try block, so a package manifest that fails to load
        // ends in the same cache message as a failed copy.
        CopyPackageTo(JoinToFolder(cacheRoot, GetObjectId()));
    } catch (const Core::CoreException&) {
        const QString message = QStringLiteral("Failed to create package cache.\nCheck free disk space and "
                                               "permissions on installer cache directory.");
        Core::LogUserInterfaceError(message);
        throw Core::CoreException(message);
    }
}

// Uses the same three folders as CopyPackageTo does for a cache copy; the two must stay in step,
// or the answer no longer names the place where the file was put.
QString Package::CacheCopyOf(const QString& cacheRoot, const QString& path)
{
    return PackageCopyList(GetPath(), JoinToFolder(cacheRoot, GetObjectId()), receivedFilesFolder)
        .TargetOf(path);
}

void Package::CopyPackageTo(const QString& target)
{
    // The path check comes first, so a refused target is not created.
    if (Core::Utils::IsPathMaliciousRecursive(target) ||
        !Core::Utils::CreateProtectedDirectory(target, false)) {
        throw Core::IO::IOException(QStringLiteral("Unable to create directory '%1'.").arg(target));
    }
    // Built after the directory exists, because the list resolves links in the target path and can
    // do so only for an existing one.
    PackageCopyList files(GetPath(), target, receivedFilesFolder);
    const QString manifestPath = packageManifest.GetPath();
    files.Add(manifestPath);
    files.Add(Core::Utils::GetSignatureFilePath(manifestPath));
    Core::LogInfo(QStringLiteral("Collect content manifests to copy."));
    for (const QString& content : GetUnifiedPackagesPaths()) {
        files.Add(content);
        files.Add(Core::Utils::GetSignatureFilePath(content));
    }
    // A component whose manifest cannot be read is logged and left out by AddComponent; it does
    // not stop the copy.
    nodes.ForEach([&files](ComponentNode* node) { files.AddComponent(node); });
    Core::Utils::CopyFiles(files.GetPairs(), true, true);
}

// The stored copy is read later by ResolveEmbeddedEclipsePath and SetXcodePath, so this has to be
// called before them.
void Package::SetIDEIntegrationData(const IDEIntegrationData& data)
{
    ideIntegrationData = data;
    if (environment) {
        PackageIDEVariables(*environment).Apply(data);
    }
}

// The flag handed to PackageIDEVariables chooses the product: false for Visual Studio, true for
// its Build Tools. The accessors that follow use it the same way.
QList<Core::Version> Package::GetVisualStudioVersions() const
{
    return PackageIDEVariables(*environment).GetVisualStudioVersions(false);
}

QList<Core::Version> Package::GetVisualStudioBuildToolsVersions() const
{
    return PackageIDEVariables(*environment).GetVisualStudioVersions(true);
}

bool Package::IsVisualStudioVersionSelected(const Core::Version& version) const
{
    return PackageIDEVariables(*environment).IsVisualStudioVersionSelected(version, false);
}

bool Package::IsVisualStudioBuildToolsVersionSelected(const Core::Version& version) const
{
    return PackageIDEVariables(*environment).IsVisualStudioVersionSelected(version, true);
}

// The product flag comes before the selection; both are bool, so the compiler would not notice
// them swapped.
void Package::SetVisualStudioVersionSelected(const Core::Version& version, bool selected)
{
    PackageIDEVariables(*environment).SetVisualStudioVersionSelected(version, false, selected);
}

void Package::SetVisualStudioBuildToolsVersionSelected(const Core::Version& version, bool selected)
{
    PackageIDEVariables(*environment).SetVisualStudioVersionSelected(version, true, selected);
}

QString Package::GetEclipsePath(bool ui) const
{
    return PackageIDEVariables(*environment)
        .GetText(ui ? Core::Constants::EclipseUIPath : Core::Constants::EclipsePath);
}

// An empty path clears the setting without validation. A rejected path changes no variable, and an
// accepted one is stored as the launcher path derived from it, not as the user entered it.
bool Package::SetEclipsePath(const QString& chosen, QString& error, bool alsoUI)
{
    if (!chosen.isEmpty() && !ValidateEclipsePath(chosen, error)) {
        return false;
    }
    const QString path = chosen.isEmpty() ? chosen : EclipseLauncherPath(chosen);
    PackageIDEVariables variables(*environment);
    variables.SetPersistent(Core::Constants::EclipsePath, path);
    // Without alsoUI the UI path keeps its former value, so GetEclipsePath(true) and
    // GetEclipsePath(false) can differ.
    if (alsoUI) {
        variables.SetTransient(Core::Constants::EclipseUIPath, path);
    }
    return true;
}

DataModel::EclipseSource Package::GetEclipseSource() const
{
    return PackageIDEVariables(*environment).GetEclipseSource();
}

void Package::SetEclipseSource(DataModel::EclipseSource source)
{
    PackageIDEVariables(*environment)
        .SetPersistent(Core::Constants::EclipseSource, DataModel::EclipseSourceToString(source));
}

// The path is resolved with the carrying component's variables because it may refer to names that
// the package's own environment does not know; the result is then stored at package level.
void Package::ResolveEmbeddedEclipsePath()
{
    ComponentNode* carrier = ideIntegrationData.GetEmbeddedEclipseNode();
    if (GetEclipseSource() != DataModel::EclipseSource::Embedded || carrier == nullptr) {
        return;
    }
    bool resolved = false;
    const QString path =
        carrier->metaVariables->ResolveAllNames(ideIntegrationData.GetEclipsePath(), resolved);
    // If a name remains unresolved, the Eclipse path set earlier is kept.
    if (resolved) {
        PackageIDEVariables(*environment).SetPersistent(Core::Constants::EclipsePath, path);
    }
}

QString Package::GetXcodePath() const
{
    return PackageIDEVariables(*environment).GetText(Core::Constants::XcodePath);
}

bool Package::SetXcodePath(const QString& path, QString& error)
{
    QString version;
    if (!path.isEmpty()) {
        // An empty version is the sign of rejection; the function is given error for the reason.
        version = GetSupportedXcodeVersion(path, ideIntegrationData.GetXcodeVersionRanges(), error);
        if (version.isEmpty()) {
            return false;
        }
    }
    PackageIDEVariables variables(*environment);
    // Path and version are written together, and only after the check, so they always describe the
    // same choice. An empty path clears both.
    variables.SetPersistent(Core::Constants::XcodePath, path);
    variables.SetPersistent(Core::Constants::XcodeVersion, version);
    return true;
}

DataModel::XCodeSource Package::GetXcodeSource() const
{
    return PackageIDEVariables(*environment).GetXcodeSource();
}

void Package::SetXcodeSource(DataModel::XCodeSource source)
{
    PackageIDEVariables(*environment)
        .SetPersistent(Core::Constants::XcodeSource, DataModel::XCodeSourceToString(source));
}

QString Package::GetUserLogFilePath() const
{
    return PackageIDEVariables(*environment).GetText(userLogFilePathVariable);
}

// Writes the variable that LoadStateManifest also sets, so a state file loaded afterwards that has
// this setting replaces the value.
void Package::SetUserLogFilePath(const QString& path)
{
    PackageIDEVariables(*environment).SetPersistent(userLogFilePathVariable, path);
}

} // namespace BramoInstaller::InstallClient
