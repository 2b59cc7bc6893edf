#include "installer/graph/GraphWalks.h"

#include "installer/packages/UnifiedObjectsPool.h"

namespace BramoInstaller::InstallClient {

namespace {

// An explicit stack instead of recursion: a chain of ten thousand components must not exhaust the stack.
struct Frame
{
    ComponentNode* node;
    std::list<ComponentNode::Edge>::iterator next;
};

void Walk(ComponentNode* start, const NodeVisitor& visitor, const std::function<bool()>* stop,
          bool visitBeforeChildren, NodeMarks& marks, const EdgeFilter* follow = nullptr)
{
    if (!visitor) {
        throw std::bad_function_call();
    }
    if (start == nullptr) {
        return;
    }
    const auto enter = [&](ComponentNode* node, std::vector<Frame>& stack) {
        marks.Mark(node);
        if (stop != nullptr && (*stop)()) {
            return;
        }
        if (visitBeforeChildren) {
            visitor(node);
        }
        stack.push_back(Frame{node, node->children.begin()});
    };
    std::vector<Frame> stack;
    enter(start, stack);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.node->children.end()) {
            ComponentNode* done = top.node;
            stack.pop_back();
            if (!visitBeforeChildren) {
                visitor(done);
            }
            continue;
        }
        const ComponentNode::Edge& entry = *top.next++;
        ComponentNode* child = entry.first;
        if (child != nullptr && !marks.IsMarked(child) && (follow == nullptr || (*follow)(entry))) {
            enter(child, stack);
        }
    }
}

} // namespace

void VisitDepthFirst(ComponentNode* start, const NodeVisitor& visitor, bool visitBeforeChildren)
{
    NodeMarks marks;
    VisitDepthFirst(start, visitor, visitBeforeChildren, marks);
}

void VisitDepthFirst(ComponentNode* start, const NodeVisitor& visitor, bool visitBeforeChildren,
                     NodeMarks& marks)
{
    Walk(start, visitor, nullptr, visitBeforeChildren, marks);
}

void VisitDepthFirstUntil(ComponentNode* start, const NodeVisitor& visitor, const std::function<bool()>& stop,
                          bool visitBeforeChildren)
{
    NodeMarks marks;
    VisitDepthFirstUntil(start, visitor, stop, visitBeforeChildren, marks);
}

void VisitDepthFirstUntil(ComponentNode* start, const NodeVisitor& visitor, const std::function<bool()>& stop,
                          bool visitBeforeChildren, NodeMarks& marks)
{
    if (!stop) {
        throw std::bad_function_call();
    }
    Walk(start, visitor, &stop, visitBeforeChildren, marks);
}

void VisitDepthFirstAlong(ComponentNode* start, const NodeVisitor& visitor, const EdgeFilter& follow,
                          bool visitBeforeChildren)
{
    if (!follow) {
        throw std::bad_function_call();
    }
    NodeMarks marks;
    Walk(start, visitor, nullptr, visitBeforeChildren, marks, &follow);
}

void VisitGraph(ComponentGraph* graph, ComponentNode* start, const NodeVisitor& visitor,
                bool visitBeforeChildren)
{
    VisitDepthFirst(start, visitor, visitBeforeChildren);
    ResetNodesFlags(graph->pool);
}

void ForEach(ComponentNodePool* pool, const NodeVisitor& visitor)
{
    if (pool != nullptr) {
        pool->ForEach(visitor);
    }
}

void ResetNodesFlags(ComponentNodePool* pool)
{
    ForEach(pool, [](ComponentNode* node) { node->sequenceFlags = 0; });
}

} // namespace BramoInstaller::InstallClient
