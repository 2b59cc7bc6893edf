#pragma once

#include <unordered_set>

namespace BramoInstaller::InstallClient {

/// The nodes one graph walk has passed. Each walk owns its marks rather than writing flags into the nodes,
/// so two walks never read each other's marks, a cycle ends where the walk meets a marked node, and a node
/// shared by many paths is entered once.
template <typename Node> class WalkMarks
{
public:
    bool IsMarked(const Node* node) const { return marked.count(node) != 0; }
    /// True when the node was not marked before.
    bool Mark(const Node* node) { return marked.insert(node).second; }
    void Unmark(const Node* node) { marked.erase(node); }
    std::size_t Count() const { return marked.size(); }

private:
    std::unordered_set<const Node*> marked;
};

} // namespace BramoInstaller::InstallClient
