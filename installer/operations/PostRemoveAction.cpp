/*
 * Records a removal on its node; a failed one skips MarkNode altogether.
 */
#include "installer/operations/PostRemoveAction.h"

namespace BramoInstaller::InstallClient::Operations {

void PostRemoveAction::OnOperationFinished(bool failed)
{
    if (!failed) {
        MarkNode(ComponentData::NotInstalled);
    }
}

} // namespace BramoInstaller::InstallClient::Operations
