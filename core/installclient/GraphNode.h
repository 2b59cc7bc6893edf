#pragma once

#include <QList>

namespace BramoInstaller::InstallClient {

/// One node of a component graph: its data, its child edges in insertion order and the "explored" mark
/// that walks set. Nodes are owned by their graph; the child list only points at other nodes of it.
template <typename Data> class GraphNode
{
public:
    explicit GraphNode(Data data) : data(std::move(data)) {}
    GraphNode(const GraphNode&) = delete;
    GraphNode& operator=(const GraphNode&) = delete;

    Data& GetData() { return data; }
    const Data& GetData() const { return data; }
    /// The node's manifest, for data that carries one.
    auto GetManifest() const { return data.GetManifest(); }

    const QList<GraphNode*>& GetChildren() const { return children; }
    void AddChild(GraphNode* child) { children.append(child); }

    bool IsExplored() const { return explored; }
    void SetExplored(bool value) { explored = value; }

private:
    Data data;
    QList<GraphNode*> children;
    bool explored = false;
};

} // namespace BramoInstaller::InstallClient
