#pragma once

#include "installer/operations/IPostOperationAction.h"

namespace BramoInstaller::InstallClient::Operations {

/// A successful removal marks the node NotInstalled.
class PostRemoveAction : public IPostOperationAction
{
public:
    using IPostOperationAction::IPostOperationAction;

    void OnOperationFinished(bool failed) override;
    void OnRollbackFinished(int) override {}
};

} // namespace BramoInstaller::InstallClient::Operations
