#pragma once

#include "core/installclient/ComponentGraph.h"

namespace BramoInstaller::InstallClient::Operations {

/// Keeps the component graph true to the machine once the package manager ended: told whether the step
/// failed, and (for an install) how its rollback ended. May throw Core::CoreException.
class IPostOperationAction
{
public:
    /// The node is not owned; with null nothing is marked.
    explicit IPostOperationAction(ComponentNode* node) : node(node) {}
    virtual ~IPostOperationAction() = default;
    IPostOperationAction(const IPostOperationAction&) = delete;
    IPostOperationAction& operator=(const IPostOperationAction&) = delete;

    virtual void OnOperationFinished(bool failed) = 0;
    /// status: the OperationCompletionStatus value of the rollback.
    virtual void OnRollbackFinished(int status) = 0;

protected:
    /// Sets the node's installed state and logs it; nothing without a node.
    void MarkNode(int installState);

    ComponentNode* node;
};

} // namespace BramoInstaller::InstallClient::Operations
