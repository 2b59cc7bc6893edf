/*
 * Passes the outcome of an install or its rollback on to MarkNode; a rollback status other than
 * Success, SuccessWithFail included, leaves the node unmarked.
 */
#include "installer/operations/PostInstallAction.h"

#include "installer/operations/OperationCompletionStatus.h"

namespace BramoInstaller::InstallClient::Operations {

void PostInstallAction::OnOperationFinished(bool failed)
{
    if (!failed) {
        MarkNode(ComponentData::Installed);
    }
}

void PostInstallAction::OnRollbackFinished(int status)
{
    if (status == static_cast<int>(OperationCompletionStatus::Success)) {
        MarkNode(ComponentData::NotInstalled);
    }
}

} // namespace BramoInstaller::InstallClient::Operations
