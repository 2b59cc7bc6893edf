#include "installer/filters/SizeFilter.h"

#include "core/archive/FileArchiveIterator.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/PackageManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/platform/FileSystem.h"
#include "core/utils/FileQueries.h"
#include "core/utils/PathUtils.h"
#include "installer/filters/NodeSizeSet.h"
#include "installer/graph/GraphWalks.h"
#include "installer/packages/PackageCopyList.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <mutex>
#include <unordered_map>
#include <vector>

namespace BramoInstaller::InstallClient {

namespace {

using Core::Utils::CombinePaths;

const QString packageManifestFile = QStringLiteral("packagemanifest.json");
const QString componentManifestFile = QStringLiteral("manifest.json");
const QString signatureSuffix = QStringLiteral(".sig");
const QString installDirPath = QStringLiteral("[%1]").arg(QStringLiteral("InstallDir"));

bool IsSelected(const ComponentNode* node)
{
    return node->selectionState == ComponentData::Selected;
}

// A node the walk enters: it has its manifest and is enabled. Others contribute nothing.
bool Counts(const ComponentNode* node)
{
    return node != nullptr && node->GetLoadedManifest() != nullptr &&
           node->disabledState == ComponentData::Enabled;
}

// The child entries whose sizes reach the parent.
bool Follows(const ComponentNode::Edge& entry)
{
    return entry.first != nullptr && entry.second && entry.second->enabled && !entry.second->ignored &&
           Counts(entry.first);
}

bool Differs(const QString& target, qint64 expected)
{
    const QFileInfo file(target);
    return !file.exists() || file.size() != expected;
}

const QString fileListFile = QStringLiteral("filelist.json");

// The sizes of the file list and its signature that a CUP archive holds at its top, as its package copy
// takes them out; nothing when the archive cannot be read.
FileSizes ReadFileListIn(const QString& archive)
{
    FileSizes sizes;
    bool fileSeen = false;
    bool signatureSeen = false;
    try {
        Core::Archive::FileArchiveIterator entries(archive);
        while (!(fileSeen && signatureSeen) && entries.Next()) {
            const QString name = entries.GetEntryName();
            if (name == fileListFile) {
                sizes.fileSize = entries.GetEntrySize();
                fileSeen = true;
            } else if (name == fileListFile + signatureSuffix) {
                sizes.signatureFileSize = entries.GetEntrySize();
                signatureSeen = true;
            }
        }
    } catch (const Core::CoreException& exception) {
        Core::LogWarning(QStringLiteral("<SizeFilter> Cannot read the file list of '%1': %2")
                             .arg(archive, exception.GetMessage()));
        return {};
    }
    return sizes;
}

// The sizes are computed again after every change of the selection: an archive is read once for as long as
// it stays the same file, since reading a compressed one means decompressing it up to its entries.
FileSizes FileListIn(const QString& archive)
{
    struct Known
    {
        qint64 size = -1;
        QDateTime modified;
        FileSizes sizes;
    };
    static std::mutex mutex;
    static QHash<QString, Known> known;
    const QFileInfo file(archive);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto found = known.constFind(archive);
        if (found != known.constEnd() && found->size == file.size() &&
            found->modified == file.lastModified()) {
            return found->sizes;
        }
    }
    const FileSizes sizes = ReadFileListIn(archive);
    const std::lock_guard<std::mutex> lock(mutex);
    known.insert(archive, Known{file.size(), file.lastModified(), sizes});
    return sizes;
}

// The folder "<root>/<object id>" that holds a component's files in one of the caches. Whether it exists is
// asked once per component: most components are in no cache yet, and then none of their files is looked at.
class ComponentFolder
{
public:
    ComponentFolder(const QString& root, const QString& objectId)
        : path(root.isEmpty() ? QString() : CombinePaths(root, objectId)),
          present(!path.isEmpty() && QFileInfo(path).isDir())
    {
    }

    /// Whether the file is there with exactly this size.
    bool Holds(const QString& fileName, qint64 size) const
    {
        return present && !Differs(CombinePaths(path, fileName), size);
    }

private:
    QString path;
    bool present;
};

// The numbers the walk gives the nodes it will enter and how many followed entries lead to each: a node's
// subtree set is kept only until the last of them has taken it.
struct WalkIndex
{
    std::unordered_map<const ComponentNode*, std::uint32_t> number;
    std::vector<ComponentNode*> nodes;
    std::vector<std::uint32_t> pendingParents;

    explicit WalkIndex(ComponentNode* root)
    {
        Number(root);
        for (std::size_t next = 0; next < nodes.size(); ++next) {
            for (const ComponentNode::Edge& entry : nodes[next]->children) {
                if (Follows(entry)) {
                    ++pendingParents[Number(entry.first)];
                }
            }
        }
    }

    std::uint32_t Number(ComponentNode* node)
    {
        const auto found = number.emplace(node, static_cast<std::uint32_t>(nodes.size()));
        if (found.second) {
            nodes.push_back(node);
            pendingParents.push_back(0);
        }
        return found.first->second;
    }
};

} // namespace

SizeFilter::SizeFilter(ComponentGraph* graph, Core::InstallMode mode, const QString& installerCachePath,
                       const QString& packageCachePath, const QString& downloadPath,
                       const QString& packagePath, const QList<QString>& packageFiles,
                       DataModel::PackageManifest* packageManifest)
    : BaseFilter(graph), mode(mode), installerCachePath(installerCachePath),
      packageCachePath(packageCachePath), downloadPath(downloadPath), packagePath(packagePath),
      packageFiles(packageFiles), packageManifest(packageManifest)
{
    name = QStringLiteral("SizeFilter");
}

SizeFilter::~SizeFilter() = default;

void SizeFilter::Execute()
{
    Execute(graph, false);
}

QHash<QString, qint64> SizeFilter::CalculateDirectorySizes()
{
    installerCacheSize = 0;
    installerCacheSizeKnown = false;
    processedNodes.clear();
    directorySizes.clear();
    blockSizes.clear();
    Execute(graph, true);
    return directorySizes;
}

void SizeFilter::SetDownloadPath(const QString& path)
{
    if (path == downloadPath) {
        return;
    }
    processedNodes.clear();
    downloadPath = path;
}

void SizeFilter::SetMode(Core::InstallMode newMode)
{
    mode = newMode;
}

void SizeFilter::SetReceivedFilesFolder(const QString& folder)
{
    if (folder != receivedFilesFolder) {
        receivedFilesFolder = folder;
        installerCacheSizeKnown = false;
        installerCacheSize = 0;
    }
}

void SizeFilter::Execute(ComponentGraph* target, bool calculateDirectorySizes)
{
    if (target == nullptr || target->root == nullptr) {
        return;
    }
    target->downloadSize = 0;
    target->installationSize = 0;
    qint64 logReserve = 10 * LogSizePerComponent;
    Walk(target->root, calculateDirectorySizes, logReserve);

    ComponentNode* root = target->root;
    if (IsSelected(root) || root->IsInstalledToCurrentDir(false)) {
        target->installationSize += UpdateInstallerCacheSize(calculateDirectorySizes);
        if (mode == Core::InstallMode::Download) {
            target->downloadSize += BootstrapperDownloadSize();
        }
        const QString logFile = Core::Log::GetLogFilePath(false);
        const QString logFolder = logFile.isEmpty() ? QString() : QFileInfo(logFile).absolutePath();
        if (calculateDirectorySizes && !logFolder.isEmpty()) {
            directorySizes[logFolder] += logReserve;
        }
    }
    Core::LogInfo(QStringLiteral("<SizeFilter> Graph: downloadSize '%1', installationSize '%2'")
                      .arg(target->downloadSize)
                      .arg(target->installationSize));
}

// Each entered node gets one set: itself when selected and the selected nodes below it along followed
// entries, with the sums of their own sizes. A parent unites its children's sets as they finish, so a
// descendant reached along several paths counts once. The sets are keyed by the walk's dense node numbers
// and stored as words of 64 members; a finished set lives only until the last parent entry that leads to
// it has taken it (the last one takes it over rather than copying it), so a chain keeps one set in all and
// a layered graph about two layers of sets, never one set per node at once.
void SizeFilter::Walk(ComponentNode* root, bool calculateDirectorySizes, qint64& logReserve)
{
    if (!Counts(root)) {
        return;
    }
    WalkIndex index(root);
    enum class State : unsigned char
    {
        NotEntered,
        Entered,
        Finished,
    };
    std::vector<State> state(index.nodes.size(), State::NotEntered);
    NodeSizeSet::Members memberSizes(index.nodes.size());
    std::vector<NodeSizeSet> finished(index.nodes.size());
    struct Frame
    {
        std::uint32_t number;
        std::list<ComponentNode::Edge>::iterator next;
        NodeSizeSet subtree;
    };
    std::vector<Frame> stack;

    const auto enter = [&](std::uint32_t number) {
        ComponentNode* node = index.nodes[number];
        Enter(node, calculateDirectorySizes, logReserve);
        state[number] = State::Entered;
        Frame frame{number, node->children.begin(), {}};
        if (IsSelected(node)) {
            memberSizes[number] = {node->downloadSize, node->installationSizeOwn};
            frame.subtree.Insert(number, memberSizes[number]);
        }
        stack.push_back(std::move(frame));
    };
    const auto take = [&](NodeSizeSet& into, std::uint32_t child) {
        if (state[child] != State::Finished) {
            --index.pendingParents[child]; // a cycle back into the walk adds nothing
        } else if (--index.pendingParents[child] == 0) {
            into.Absorb(std::move(finished[child]), memberSizes);
        } else {
            into.Unite(finished[child], memberSizes);
        }
    };

    enter(index.number.at(root));
    while (!stack.empty()) {
        Frame& top = stack.back();
        ComponentNode* node = index.nodes[top.number];
        if (top.next != node->children.end()) {
            const ComponentNode::Edge& entry = *top.next++;
            if (!Follows(entry)) {
                continue;
            }
            const std::uint32_t child = index.number.at(entry.first);
            if (state[child] == State::NotEntered) {
                enter(child);
            } else {
                take(top.subtree, child);
            }
            continue;
        }
        const NodeSizeSet::Sizes& own = memberSizes[top.number];
        const NodeSizeSet::Sizes& sums = top.subtree.Sums();
        node->downloadSizeOwnPlusChildren = node->downloadSize + sums.download - own.download;
        node->installationSizeOwnPlusChildren =
            node->installationSizeOwn + sums.installation - own.installation;
        Core::LogInfo(
            QStringLiteral("<SizeFilter> Component %1: downloadSize '%2', downloadSizeOwnPlusChildren "
                           "'%3', installationSizeOwn '%4', installationSizeOwnPlusChildren '%5'")
                .arg(node->GetObjectId())
                .arg(node->downloadSize)
                .arg(node->downloadSizeOwnPlusChildren)
                .arg(node->installationSizeOwn)
                .arg(node->installationSizeOwnPlusChildren));
        const std::uint32_t done = top.number;
        state[done] = State::Finished;
        finished[done] = std::move(top.subtree);
        stack.pop_back();
        if (!stack.empty()) {
            take(stack.back().subtree, done);
        }
    }
}

void SizeFilter::Enter(ComponentNode* node, bool calculateDirectorySizes, qint64& logReserve)
{
    if (processedNodes.count(node) == 0) {
        node->downloadSize = 0;
        node->installationSizeOwn = 0;
        ComputeOwnSizes(node, calculateDirectorySizes);
        processedNodes.insert(node);
    }
    const bool installedHere = node->IsInstalledToCurrentDir(true);
    if (IsSelected(node)) {
        logReserve += LogSizePerComponent;
        graph->downloadSize += node->downloadSize;
        if (!installedHere) {
            graph->installationSize += node->installationSizeOwn;
        }
    } else if (installedHere) {
        // Deselected but installed here: it is going to be removed.
        logReserve += LogSizePerComponent;
        graph->installationSize -= node->installationSizeOwn;
    }
}

void SizeFilter::ComputeOwnSizes(ComponentNode* node, bool calculateDirectorySizes)
{
    const DataModel::UnifiedPackageManifest& manifest = *node->GetLoadedManifest();
    if (mode != Core::InstallMode::Remove) {
        AddSize(node, installDirPath, manifest.GetInstallationDirectorySize(), true, calculateDirectorySizes);
        for (const DataModel::InstallationSize& size : manifest.GetAdditionalDirectorySizes()) {
            AddSize(node, size.GetLocation(), size.GetSize(), true, calculateDirectorySizes);
        }
    }
    const QString objectId = node->GetObjectId();
    const FileSizes recorded = node->GetManifestFileSizes();
    const ComponentFolder inPackageCache(packageCachePath, objectId);
    const ComponentFolder inDownloads(downloadPath, objectId);
    for (const auto& [folder, files] :
         {std::pair{packageCachePath, &inPackageCache}, {downloadPath, &inDownloads}}) {
        if (folder.isEmpty()) {
            continue;
        }
        if (!files->Holds(componentManifestFile, recorded.fileSize)) {
            AddSize(node, folder, recorded.fileSize, true, calculateDirectorySizes);
        }
        if (!files->Holds(componentManifestFile + signatureSuffix, recorded.signatureFileSize)) {
            AddSize(node, folder, recorded.signatureFileSize, true, calculateDirectorySizes);
        }
    }
    const QString payloadFolder = node->GetPayloadPath();
    for (const DataModel::Payload& payload : manifest.GetPayloads()) {
        const qint64 size = payload.GetSize();
        const bool inPayloadFolder =
            !payloadFolder.isEmpty() && !Differs(CombinePaths(payloadFolder, payload.GetFileName()), size);
        const bool downloaded = inDownloads.Holds(payload.GetFileName(), size);
        if (payload.GetCache() && !packageCachePath.isEmpty() &&
            !inPackageCache.Holds(payload.GetFileName(), size)) {
            AddSize(node, packageCachePath, size, true, calculateDirectorySizes);
        }
        if (!downloaded) {
            // What can be copied from the payload folder takes room only; the rest must be fetched.
            AddSize(node, downloadPath, size, inPayloadFolder, calculateDirectorySizes);
        }
    }
    AddCupFileList(node, manifest, calculateDirectorySizes);
    if (calculateDirectorySizes) {
        ChargeUnsizedInstallation(node, manifest);
    }
}

// The package manager keeps a CUP package's file list and its signature, taken out of the archive, beside the
// package's copy in the package cache. Their sizes are the archive's to tell, read wherever it lies on disk;
// an archive still to be downloaded cannot tell them yet.
void SizeFilter::AddCupFileList(ComponentNode* node, const DataModel::UnifiedPackageManifest& manifest,
                                bool calculateDirectorySizes)
{
    if (manifest.GetType() != DataModel::ManifestType::Cup || packageCachePath.isEmpty()) {
        return;
    }
    for (const DataModel::Payload& payload : manifest.GetPayloads()) {
        if (!payload.GetFileName().endsWith(QLatin1String(".cup"), Qt::CaseInsensitive)) {
            continue;
        }
        const QString objectId = node->GetObjectId();
        const ComponentFolder inPackageCache(packageCachePath, objectId);
        QString archive;
        for (const QString& folder :
             {node->GetPayloadPath(), CombinePaths(packageCachePath, objectId),
              downloadPath.isEmpty() ? QString() : CombinePaths(downloadPath, objectId)}) {
            const QString candidate =
                folder.isEmpty() ? QString() : CombinePaths(folder, payload.GetFileName());
            if (!candidate.isEmpty() && !Differs(candidate, payload.GetSize())) {
                archive = candidate;
                break;
            }
        }
        if (archive.isEmpty()) {
            return;
        }
        const FileSizes fileList = FileListIn(archive);
        if (!inPackageCache.Holds(fileListFile, fileList.fileSize)) {
            AddSize(node, packageCachePath, fileList.fileSize, true, calculateDirectorySizes);
        }
        if (!inPackageCache.Holds(fileListFile + signatureSuffix, fileList.signatureFileSize)) {
            AddSize(node, packageCachePath, fileList.signatureFileSize, true, calculateDirectorySizes);
        }
        return;
    }
}

void SizeFilter::ChargeUnsizedInstallation(ComponentNode* node,
                                           const DataModel::UnifiedPackageManifest& manifest)
{
    // A manifest that names no size for its installation folder still fills it with its payloads: their
    // bytes stand for what it writes there, so that the folder's own volume is checked for them. Only the
    // free-space check sees them; the sizes shown are the manifest's.
    if (mode == Core::InstallMode::Remove || mode == Core::InstallMode::Download ||
        manifest.GetInstallationDirectorySize() != 0 || !node->metaVariables) {
        return;
    }
    bool resolved = false;
    node->metaVariables->ResolveAllNames(installDirPath, resolved);
    if (!resolved) {
        return;
    }
    for (const DataModel::Payload& payload : manifest.GetPayloads()) {
        if (payload.GetSize() != 0) {
            ChargeBySelection(node, installDirPath, payload.GetSize(), true);
        }
    }
}

qint64 SizeFilter::UpdateInstallerCacheSize(bool calculateDirectorySizes)
{
    if (graph == nullptr || installerCacheSizeKnown || installerCachePath.isEmpty()) {
        return installerCacheSize;
    }
    installerCacheSizeKnown = true;
    if (packagePath.isEmpty()) {
        AddComponentsToInstallerCache(calculateDirectorySizes);
    } else {
        AddPackageCopy(calculateDirectorySizes);
    }
    return installerCacheSize;
}

// What the package's copy into the installer cache writes and the cache does not hold yet: each file goes to
// the place it has below the package folder (or the folder its missing files were received in), as the
// package's own copy lays it out, and a cached payload only when the copy has it to take. Every component
// goes there, selected or not. A file counts once however many lists name it.
void SizeFilter::AddPackageCopy(bool calculateDirectorySizes)
{
    const PackageCopyList copy(packagePath, installerCachePath, receivedFilesFolder);
    QSet<QString> counted;
    const auto add = [&](ComponentNode* node, const QString& source, qint64 size) {
        const QString target = copy.TargetOf(source);
        if (!target.isEmpty() && !counted.contains(target)) {
            counted.insert(target);
            AddToInstallerCache(node, target, size, calculateDirectorySizes);
        }
    };
    const QString manifestPath = CombinePaths(packagePath, packageManifestFile);
    const FileSizes sizes = FileSizes::OfFile(manifestPath);
    add(graph->root, manifestPath, sizes.fileSize);
    add(graph->root, manifestPath + signatureSuffix, sizes.signatureFileSize);
    for (const QString& file : packageFiles) {
        const FileSizes fileSizes = FileSizes::OfFile(file);
        add(graph->root, file, fileSizes.fileSize);
        add(graph->root, file + signatureSuffix, fileSizes.signatureFileSize);
    }
    ForEach(graph->pool, [&](ComponentNode* node) {
        const DataModel::UnifiedPackageManifest* manifest = node->GetLoadedManifest();
        if (manifest == nullptr) {
            return;
        }
        const FileSizes recorded = node->GetManifestFileSizes();
        add(node, node->GetManifestPath(), recorded.fileSize);
        add(node, node->GetManifestPath() + signatureSuffix, recorded.signatureFileSize);
        for (const DataModel::Payload& payload : manifest->GetPayloads()) {
            const QString source = CombinePaths(node->GetPath(), payload.GetFileName());
            if (payload.GetCache() && QFileInfo::exists(source)) {
                add(node, source, payload.GetSize());
            }
        }
    });
}

// Without a package folder: every component's manifest, its signature and its cached payloads in a folder
// of the cache named after the component.
void SizeFilter::AddComponentsToInstallerCache(bool calculateDirectorySizes)
{
    ForEach(graph->pool, [&](ComponentNode* node) {
        const DataModel::UnifiedPackageManifest* manifest = node->GetLoadedManifest();
        if (manifest == nullptr) {
            return;
        }
        const ComponentFolder cached(installerCachePath, node->GetObjectId());
        const FileSizes recorded = node->GetManifestFileSizes();
        if (!cached.Holds(componentManifestFile, recorded.fileSize)) {
            AddSize(node, installerCachePath, recorded.fileSize, true, calculateDirectorySizes);
        }
        if (!cached.Holds(componentManifestFile + signatureSuffix, recorded.signatureFileSize)) {
            AddSize(node, installerCachePath, recorded.signatureFileSize, true, calculateDirectorySizes);
        }
        for (const DataModel::Payload& payload : manifest->GetPayloads()) {
            if (payload.GetCache() && !cached.Holds(payload.GetFileName(), payload.GetSize())) {
                AddSize(node, installerCachePath, payload.GetSize(), true, calculateDirectorySizes);
            }
        }
    });
}

void SizeFilter::AddToInstallerCache(ComponentNode* node, const QString& target, qint64 size,
                                     bool calculateDirectorySizes)
{
    if (Differs(target, size)) {
        AddSize(node, installerCachePath, size, true, calculateDirectorySizes);
    }
}

qint64 SizeFilter::BootstrapperDownloadSize() const
{
    if (packageManifest == nullptr) {
        return 0;
    }
    qint64 size = 0;
    // The last bootstrapper include counts, as the run takes its archive from the last one too.
    for (const auto& include : packageManifest->GetIncludes()) {
        if (!include || include->GetType() != DataModel::ManifestType::Bootstrapper) {
            continue;
        }
        const QList<DataModel::Payload> payloads = include->GetPayloads();
        if (payloads.isEmpty()) {
            size = 0;
            continue;
        }
        const DataModel::Payload& archive = payloads.first();
        // A package folder that holds the archive beside its manifest gives it without a download.
        const bool local = !packagePath.isEmpty() && !archive.GetFileName().isEmpty() &&
                           QFileInfo(CombinePaths(packagePath, archive.GetFileName())).isFile();
        size = local ? 0 : archive.GetSize();
    }
    return size;
}

void SizeFilter::AddSize(ComponentNode* node, const QString& path, qint64 size, bool installation,
                         bool calculateDirectorySizes)
{
    if (path.isEmpty() || size == 0) {
        return;
    }
    const bool toInstallerCache = path == installerCachePath;
    if (!installation) {
        node->downloadSize += size;
    } else if (toInstallerCache) {
        installerCacheSize += size;
    } else {
        node->installationSizeOwn += size;
    }
    if (calculateDirectorySizes) {
        ChargeBySelection(node, path, size, installation);
    }
}

void SizeFilter::ChargeBySelection(ComponentNode* node, const QString& path, qint64 size, bool installation)
{
    if (path == installerCachePath) {
        ChargeDirectory(node, path, size);
        return;
    }
    const bool selected = node != nullptr && IsSelected(node);
    const bool installedHere = node != nullptr && node->IsInstalledToCurrentDir(true);
    if (selected && (!installation || !installedHere)) {
        ChargeDirectory(node, path, size);
    } else if (!selected && installation && installedHere) {
        ChargeDirectory(node, path, -size);
    }
}

void SizeFilter::ChargeDirectory(ComponentNode* node, const QString& path, qint64 size)
{
    if (node == nullptr || !node->metaVariables) {
        throw Core::CoreException(
            QStringLiteral("Can't resolve installation path, because metavariables manager is nullptr."));
    }
    bool resolved = false;
    const QString directory = node->metaVariables->ResolveAllNames(path, resolved);
    if (!resolved) {
        throw Core::CoreException(QStringLiteral("Can't resolve installation path: %1").arg(path));
    }
    // Files are given whole blocks of their volume, and one that goes gives as much back. A size that a
    // manifest gives for a whole folder is rounded as one file's, the least that the folder's files can take.
    directorySizes[directory] += Platform::SpaceTakenOnVolume(size, BlockSizeOf(directory));
}

qint64 SizeFilter::BlockSizeOf(const QString& directory)
{
    auto found = blockSizes.constFind(directory);
    if (found == blockSizes.cend()) {
        found = blockSizes.insert(directory, Core::Utils::GetVolumeBlockSize(directory));
    }
    return found.value();
}

} // namespace BramoInstaller::InstallClient
