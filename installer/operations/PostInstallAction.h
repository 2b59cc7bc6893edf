#pragma once

#include "installer/operations/IPostOperationAction.h"

namespace BramoInstaller::InstallClient::Operations {

/// A successful install marks the node Installed; a successful rollback of it marks it NotInstalled.
class PostInstallAction : public IPostOperationAction
{
public:
    using IPostOperationAction::IPostOperationAction;

    void OnOperationFinished(bool failed) override;
    void OnRollbackFinished(int status) override;
};

} // namespace BramoInstaller::InstallClient::Operations
