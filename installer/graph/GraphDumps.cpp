#include "installer/graph/GraphDumps.h"

#include "core/log/Log.h"
#include "core/utils/PathUtils.h"
#include "installer/graph/GraphWalks.h"
#include "installer/graph/NodeVisibility.h"
#include "installer/packages/UnifiedObjectsPool.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace BramoInstaller::InstallClient {

namespace {

const QString separator(100, QLatin1Char('-'));

// Label lines are escaped one by one and joined with DOT's own line break, the two characters \n.
QString DotLabel(const QStringList& lines)
{
    QStringList escaped;
    for (const QString& line : lines) {
        escaped.append(DotQuoted(line).mid(1).chopped(1));
    }
    return QLatin1Char('"') + escaped.join(QStringLiteral("\\n")) + QLatin1Char('"');
}

QString NodeStatement(ComponentNode* node)
{
    const DataModel::UnifiedPackageManifest* manifest = node->GetManifest();
    QStringList labels{QStringLiteral("id: %1").arg(manifest->GetId()),
                       QStringLiteral("ver: %1").arg(manifest->GetVersion().ToString())};
    if (!manifest->GetLanguage().isEmpty()) {
        labels.append(QStringLiteral("lang: %1").arg(manifest->GetLanguage()));
    }
    const QString title = manifest->GetDisplay().GetCurrentLocalizedResource().GetTitle();
    if (!title.isEmpty()) {
        labels.append(QStringLiteral("name: %1").arg(title));
    }
    QString color;
    for (const DataModel::Upgrade& upgrade : manifest->GetCoexistence().GetUpgrades()) {
        if ((upgrade.GetId().isEmpty() || upgrade.GetId() == manifest->GetId()) &&
            !upgrade.GetVersion().IsNull() && upgrade.GetAction() == DataModel::CoexistenceAction::Remove) {
            labels.append(QStringLiteral("upgrade: %1").arg(upgrade.GetVersion().ToString()));
            color = QStringLiteral("orange");
        }
    }
    QStringList attributes{QStringLiteral("label=") + DotLabel(labels)};
    if (!color.isEmpty()) {
        attributes.append(QStringLiteral("color=%1").arg(color));
    }
    if (!IsNodeVisible(node)) {
        attributes.append(QStringLiteral("style=dotted"));
    }
    return DotQuoted(node->GetObjectId()) +
           QStringLiteral(" [%1]").arg(attributes.join(QStringLiteral(", ")));
}

QString EdgeStatement(ComponentNode* node, const ComponentNode::Edge& entry)
{
    const DependencyData& edge = *entry.second;
    QStringList attributes;
    if (edge.type == DataModel::DependencyType::Required) {
        attributes.append(QStringLiteral("color=red"));
    } else if (edge.type == DataModel::DependencyType::Optional) {
        attributes.append(QStringLiteral("color=gray"));
    }
    if (!EdgeShowsChild(edge, entry.first)) {
        attributes.append(QStringLiteral("style=dotted"));
    }
    if (!edge.range.IsNull()) {
        attributes.append(QStringLiteral("label=") + DotQuoted(edge.range.ToString()));
    }
    const QString tooltip = DotQuoted(node->GetObjectId());
    attributes.append(QStringLiteral("edgetooltip=") + tooltip);
    attributes.append(QStringLiteral("labeltooltip=") + tooltip);
    return DotQuoted(node->GetObjectId()) + QStringLiteral(" -> ") + DotQuoted(entry.first->GetObjectId()) +
           QStringLiteral(" [%1]").arg(attributes.join(QStringLiteral(", ")));
}

bool IsDrawn(const ComponentNode::Edge& entry)
{
    return entry.second->enabled && !entry.second->ignored &&
           entry.first->disabledState == ComponentData::Enabled;
}

QString InstalledText(const ComponentNode* node)
{
    if (node->installState == ComponentData::Installed) {
        return QStringLiteral("Installed");
    }
    return node->IsInstalledToCurrentDir(true) ? QStringLiteral("Installed To Current InstallDir")
                                               : QStringLiteral("Not Installed");
}

} // namespace

QString DotQuoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    escaped.replace(QLatin1Char('\r'), QLatin1Char(' '));
    escaped.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

void WriteDotNode(ComponentNode* node, QTextStream& stream)
{
    if (node == nullptr || node->disabledState != ComponentData::Enabled) {
        return;
    }
    // Each node statement is written once, when the walk enters the node; a leaf reached from several
    // parents is not repeated.
    VisitDepthFirstAlong(
        node,
        [&stream](ComponentNode* current) {
            stream << NodeStatement(current) << '\n';
            for (const ComponentNode::Edge& entry : current->children) {
                if (IsDrawn(entry)) {
                    stream << EdgeStatement(current, entry) << '\n';
                }
            }
        },
        &IsDrawn, true);
}

void DumpGraphToDotFile(ComponentGraph* graph, const QString& suffix)
{
    if (graph == nullptr || graph->root == nullptr) {
        Core::LogError(QStringLiteral("Graph passed to dump is nullptr"));
        return;
    }
    const ScopedNodesFlagsReset clearFlags(graph->pool);
    const QString logFile = Core::Log::GetLogFilePath(false);
    const QString path =
        logFile.isEmpty()
            ? QString()
            : Core::Utils::CombinePaths(QFileInfo(logFile).absolutePath(),
                                        graph->root->GetObjectId() + suffix + QStringLiteral(".dot"));
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        Core::LogError(QStringLiteral("Cannot open dump file for writing."));
        return;
    }
    QTextStream stream(&file);
    stream << "digraph Components {\n"
           << "edge[decorate=true]\n"
           << "node[shape=box]\n"
           << "nodesep=0.5\n"
           << "ranksep=5\n"
           << "rankdir=LR\n";
    WriteDotNode(graph->root, stream);
    stream << "}";
    stream.flush();
    if (stream.status() != QTextStream::Ok || !file.commit()) {
        Core::LogError(QStringLiteral("Cannot write dump file '%1'.").arg(path));
    }
}

void WriteNodeState(ComponentNode* node, QTextStream& stream)
{
    if (node == nullptr) {
        return;
    }
    VisitDepthFirst(
        node,
        [&stream](ComponentNode* current) {
            stream << current->GetObjectId() << ", "
                   << (current->disabledState != ComponentData::Enabled ? "Disabled" : "Enabled") << ", "
                   << (current->selectionState == ComponentData::Selected ? "Selected" : "Not Selected")
                   << ", " << InstalledText(current) << '\n';
        },
        true);
}

void DumpGraphState(ComponentGraph* graph, bool toUserLog)
{
    if (graph == nullptr || graph->root == nullptr || graph->pool == nullptr) {
        Core::LogError(QStringLiteral("Graph passed to dump is nullptr"));
        return;
    }
    const ScopedNodesFlagsReset clearFlags(graph->pool);
    QString text;
    text.reserve(128 * graph->pool->GetCount());
    QTextStream stream(&text);
    stream << "Graph State Dump.\n" << separator << '\n';
    WriteNodeState(graph->root, stream);
    stream << separator << '\n';
    stream.flush();
    if (toUserLog) {
        Core::Log::Instance().Write(Core::LogLevel::Info, true, text);
    }
    Core::Log::Instance().Write(Core::LogLevel::Info, false, text);
}

} // namespace BramoInstaller::InstallClient
