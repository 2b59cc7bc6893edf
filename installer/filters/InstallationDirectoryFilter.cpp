#include "installer/filters/InstallationDirectoryFilter.h"

#include "core/log/Log.h"
#include "core/utils/PathUtils.h"
#include "installer/filters/InstallationFolder.h"
#include "installer/graph/GraphWalks.h"

#include <vector>

namespace BramoInstaller::InstallClient {

namespace {

// A node being visited: its manifest, the next child entry and the restrictions gathered so far.
struct Frame
{
    DataModel::UnifiedPackageManifest* manifest;
    std::list<ComponentNode::Edge>::iterator next;
    std::list<ComponentNode::Edge>::iterator end;
    QString merged;
};

// The id a child with a path of its own but no directory id gets: its object id, so two components never
// share a directory by accident.
QString DirectoryIdOf(ComponentNode* node)
{
    return QString::fromLatin1(node->GetObjectId().toUtf8().toBase64(QByteArray::Base64UrlEncoding |
                                                                     QByteArray::OmitTrailingEquals));
}

// Gives the child what it takes from the parent's directory, or its own id; adds the child's restrictions
// to the parent's merged ones when they share the directory.
void MatchChild(const DataModel::UnifiedPackageManifest& parent, ComponentNode* child, QString& merged)
{
    DataModel::UnifiedPackageManifest* manifest = child->GetManifest();
    if (manifest == nullptr) {
        return;
    }
    DataModel::InstallationDirectory directory = manifest->GetInstallationDirectory();
    const QString path = ValueForCurrentRole(directory.GetPath());
    if (directory.GetId().isEmpty() && path.isEmpty()) {
        Core::Utils::AppendMissingChars(merged, directory.GetPathRestrictions());
        manifest->SetInstallationDirectory(parent.GetInstallationDirectory());
        return;
    }
    if (path.isEmpty()) {
        return;
    }
    if (directory.GetId().isEmpty()) {
        directory.SetId(DirectoryIdOf(child));
        manifest->SetInstallationDirectory(directory);
        const QString restrictions = directory.GetPathRestrictions();
        if (Core::Utils::ContainsAnyChar(path, restrictions)) {
            Core::LogUserWarning(
                QStringLiteral("Component '%1' contains not allowed symbols '%2' in the path '%3'")
                    .arg(manifest->GetId(), restrictions, path));
        }
    } else if (directory.GetId() == parent.GetInstallationDirectory().GetId()) {
        Core::Utils::AppendMissingChars(merged, directory.GetPathRestrictions());
    }
}

} // namespace

InstallationDirectoryFilter::InstallationDirectoryFilter(ComponentGraph* graph) : BaseFilter(graph)
{
    name = QStringLiteral("InstallationDirectoryFilter");
}

void InstallationDirectoryFilter::Execute()
{
    if (graph == nullptr || graph->root == nullptr) {
        return;
    }
    const ScopedNodesFlagsReset clearFlags(graph->pool);
    NodeMarks marks;
    // Depth first and pre-order, on a stack of its own so that long chains of components cannot exhaust
    // the call stack; a node's merged restrictions are stored once all its children are done.
    std::vector<Frame> stack;
    const auto enter = [&](ComponentNode* node) {
        if (node == nullptr || !marks.Mark(node)) {
            return;
        }
        DataModel::UnifiedPackageManifest* manifest = node->GetManifest();
        if (manifest == nullptr) {
            return;
        }
        stack.push_back(Frame{manifest, node->children.begin(), node->children.end(),
                              manifest->GetInstallationDirectory().GetPathRestrictions()});
    };
    enter(graph->root);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.end) {
            DataModel::InstallationDirectory directory = top.manifest->GetInstallationDirectory();
            directory.SetPathRestrictions(top.merged);
            top.manifest->SetInstallationDirectory(directory);
            stack.pop_back();
            continue;
        }
        ComponentNode* child = (top.next++)->first;
        if (child == nullptr) {
            continue;
        }
        MatchChild(*top.manifest, child, top.merged);
        enter(child);
    }
}

} // namespace BramoInstaller::InstallClient
