/*
 * Walks the component graph from the root, parents before children, and settles the folder of each
 * node in its metavariables. Before a child is entered, ShareDirectory copies the parent's folder
 * and lock to it if their directory ids match, so Place finds a folder and returns early.
 * Otherwise Place tries LockFromDatabase and falls back on SetDefaultDirectory. Folders found in
 * the database stay in lockedDirectories as long as the filter lives. A folder that is refused or
 * not absolute ends the walk with a CoreException, and nodes placed before it keep what they were
 * given.
 */
#include "installer/filters/LockInstallationDirectoryFilter.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/PathValidation.h"
#include "installer/filters/InstallationFolder.h"
#include "installer/graph/GraphWalks.h"

#include <QDir>

#include <vector>

namespace BramoInstaller::InstallClient {

namespace {

const QString InstallDir = QStringLiteral("InstallDir");
const QString ProductLockDirectory = QStringLiteral("ProductLockDirectory");

QString DirectoryIdOf(ComponentNode* node)
{
    const DataModel::UnifiedPackageManifest* manifest = node->GetManifest();
    return manifest != nullptr ? manifest->GetInstallationDirectory().GetId() : QString();
}

// A node without metavariables gives an invalid QVariant, which the callers read as an empty
// string.
QVariant Lookup(ComponentNode* node, const QString& name)
{
    return node->metaVariables ? node->metaVariables->GetValue(name, true) : QVariant();
}

void Set(ComponentNode* node, const QString& name, const QVariant& value)
{
    if (!node->metaVariables) {
        return;
    }
    // An invalid value removes the variable, so when ShareDirectory copies a lock for which the
    // parent's lookup gave nothing valid, the child's old one is cleared too.
    if (value.isValid()) {
        node->metaVariables->SetValue(name, value);
    } else {
        node->metaVariables->UnsetValue(name);
    }
}

[[noreturn]] void ThrowIncorrectDirectory(ComponentNode* node, const QString& absolute)
{
    throw Core::CoreException(QStringLiteral("Incorrect value of default installation directory for node "
                                             "'%1': '%2'")
                                  .arg(node->GetObjectId(), absolute));
}

// A child that shares the node's directory takes its folder, its lock and the product that holds the lock.
void ShareDirectory(ComponentNode* node, ComponentNode* child)
{
    if (child == nullptr || DirectoryIdOf(child) != DirectoryIdOf(node)) {
        return;
    }
    // The lock is only ever added here: a child that is locked already stays locked under a parent
    // that is not.
    child->installDirLocked = child->installDirLocked || node->installDirLocked;
    Set(child, InstallDir, QDir::cleanPath(Lookup(node, InstallDir).toString()));
    Set(child, ProductLockDirectory, Lookup(node, ProductLockDirectory));
}

} // namespace

LockInstallationDirectoryFilter::LockInstallationDirectoryFilter(
    ComponentGraph* graph, PackageManagerCommon::DB::CacheDatabase* database,
    MetaVariables::MetaVariablesManager* variables)
    : BaseFilter(graph), database(database), variables(variables)
{
    name = QStringLiteral("LockInstallationDirectoryFilter");
}

void LockInstallationDirectoryFilter::Execute()
{
    if (graph == nullptr || graph->root == nullptr) {
        return;
    }
    const ScopedNodesFlagsReset clearFlags(graph->pool);
    NodeMarks marks;
    struct Frame
    {
        ComponentNode* node;
        std::list<ComponentNode::Edge>::iterator next;
    };
    // Pre-order on a stack of its own: long chains of components must not exhaust the call stack.
    std::vector<Frame> stack;
    // The mark lets a node in once, so a second edge to it, or a cycle, ends here. A node without
    // a manifest is placed, but its children are not walked.
    const auto enter = [&](ComponentNode* node, bool isRoot) {
        if (node == nullptr || !marks.Mark(node)) {
            return;
        }
        Place(node, isRoot);
        if (node->GetManifest() != nullptr) {
            stack.push_back(Frame{node, node->children.begin()});
        }
    };
    enter(graph->root, true);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.node->children.end()) {
            stack.pop_back();
            continue;
        }
        // Node and child are read, and the iterator is advanced, before enter is called: its
        // push_back may move the frames and leave top dangling.
        ComponentNode* node = top.node;
        ComponentNode* child = (top.next++)->first;
        // Has to precede enter, since Place would otherwise look up a folder of its own for a
        // child that shares its parent's. It runs for each edge, also for one that leads to a
        // child placed earlier.
        ShareDirectory(node, child);
        enter(child, false);
    }
}

void LockInstallationDirectoryFilter::Place(ComponentNode* node, bool isRoot)
{
    const QVariant current = Lookup(node, InstallDir);
    // toBool is false for a string that is empty, "0" or "false", so an "InstallDir" that is set
    // but empty is still worked out below.
    if (current.isValid() && current.toBool()) {
        return;
    }
    if (!LockFromDatabase(node)) {
        SetDefaultDirectory(node, isRoot);
    }
    // Read back from the node whichever source supplied it, so a recorded folder must be absolute
    // as well as a default one.
    const QString absolute = Core::Utils::GetAbsoluteNativePath(Lookup(node, InstallDir).toString());
    if (absolute.isEmpty() || QDir::isRelativePath(absolute)) {
        ThrowIncorrectDirectory(node, absolute);
    }
}

bool LockInstallationDirectoryFilter::LockFromDatabase(ComponentNode* node)
{
    const QString id = DirectoryIdOf(node);
    auto found = lockedDirectories.constFind(id);
    if (found == lockedDirectories.constEnd()) {
        if (database == nullptr) {
            return false;
        }
        const PackageManagerCommon::DB::InstallDir record = database->GetInstallDirById(id);
        // Record id 0 is taken as "not recorded", and the caller goes on to the default folder.
        // Such a miss is not remembered: the next node with this id asks the database again.
        if (record.GetRecordId() == 0) {
            return false;
        }
        const QList<PackageManagerCommon::DB::Product> products = database->GetProductsInInstallDir(record);
        // With several products in the folder, the first one listed holds the lock. With none the
        // id is an empty QString, which still makes a valid QVariant, so Set stores it instead of
        // removing the variable.
        const QString productId = products.isEmpty() ? QString() : products.first().GetId();
        found = lockedDirectories.insert(id, qMakePair(record.GetPath(), productId));
    }
    node->installDirLocked = true;
    Set(node, InstallDir, QDir::cleanPath(found->first));
    Set(node, ProductLockDirectory, found->second);
    return true;
}

void LockInstallationDirectoryFilter::SetDefaultDirectory(ComponentNode* node, bool isRoot)
{
    QString addition;
    // Only the root's own default gets the suffix, for example "-2" for the instance "2"; a child
    // with the same directory id receives it through ShareDirectory.
    if (isRoot && variables != nullptr) {
        const QString instanceId = variables->GetValue(QStringLiteral("InstanceId"), false).toString();
        if (!instanceId.isEmpty()) {
            addition = QLatin1Char('-') + instanceId;
        }
    }
    Core::LogDebug(QStringLiteral("Installation directory addition: '%1")
                       .arg(addition.isEmpty() ? QStringLiteral("No addition") : addition));
    const DataModel::UnifiedPackageManifest* manifest = node->GetManifest();
    const QString path =
        manifest != nullptr ? ValueForCurrentRole(manifest->GetInstallationDirectory().GetPath()) : QString();
    // Starts as false so that a node without metavariables, for which nothing is resolved, fails
    // below just as an unresolved name does.
    bool resolved = false;
    const QString text =
        node->metaVariables ? node->metaVariables->ResolveAllNames(path, resolved) : QString();
    if (!resolved) {
        throw Core::CoreException(
            QStringLiteral("Failed to set default installation directory for node '%1'.")
                .arg(node->GetObjectId()));
    }
    // Cleaned before the addition, so a folder written with a trailing separator still becomes
    // "<folder>-<instance>" rather than a subfolder "-<instance>" of it.
    const QString absolute =
        Core::Utils::GetAbsoluteNativePath(QDir::toNativeSeparators(QDir::cleanPath(text)) + addition);
    // A manifest's folder is checked like any folder the installer is about to write below, before any
    // component takes it, and must stay where products are installed. The text is judged before
    // cleaning: "[SystemDrive]/../x" must not become a plain "/x".
    QString refusal;
    // An empty result skips the checks and is stored as it is; Place then throws on it.
    if (!absolute.isEmpty()) {
        if (Core::Utils::ClimbsOutOfItsFolder(text)) {
            refusal = QStringLiteral("a '..' in it climbs out of the folder it names");
        } else {
            refusal = RefusalOfInstallationFolder(absolute);
        }
        if (refusal.isEmpty() && Core::Utils::LiesOutsideSystemRoot(absolute)) {
            refusal = QStringLiteral("it lies outside the system root");
        }
    }
    if (!refusal.isEmpty()) {
        // The exception carries only the node and the folder, so the reason has to be logged
        // before it is thrown.
        Core::LogWarning(QStringLiteral("Default installation directory '%1' of node '%2' is refused: %3.")
                             .arg(absolute, node->GetObjectId(), refusal));
        ThrowIncorrectDirectory(node, absolute);
    }
    Set(node, InstallDir, absolute);
}

} // namespace BramoInstaller::InstallClient
