#pragma once

#include "core/installclient/ComponentGraph.h"

#include <QString>
#include <QTextStream>

namespace BramoInstaller::InstallClient {

/// Writes the graph as a Graphviz file "<root object id><suffix>.dot" beside the main log file. Disabled
/// components are left out with what only they reach, and so are switched-off edges. The file is written
/// through a temporary file and renamed into place; every id and label is quoted and escaped.
void DumpGraphToDotFile(ComponentGraph* graph, const QString& suffix);
/// The node statements and edge statements of the node and of everything it reaches along drawn edges.
void WriteDotNode(ComponentNode* node, QTextStream& stream);
/// Writes one line per reachable component with its enabled, selected and installed states to the main
/// log, and first to the user log when asked.
void DumpGraphState(ComponentGraph* graph, bool toUserLog);
/// The state lines of the node and of everything it reaches.
void WriteNodeState(ComponentNode* node, QTextStream& stream);
/// The text as a quoted DOT string: backslashes and double quotes escaped, line ends as spaces.
QString DotQuoted(const QString& text);

} // namespace BramoInstaller::InstallClient
