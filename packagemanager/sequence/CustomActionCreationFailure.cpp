#include "packagemanager/sequence/CustomActionCreationFailure.h"

#include "core/exception/CustomActionStepPrepareException.h"
#include "core/log/Log.h"
#include "packagemanager/DataManager.h"

namespace BramoInstaller::PackageManager::Sequence {

void HandleCustomActionCreationFailure(const Core::CoreException& error, DataManager* data)
{
    if (!data->IsIgnoreErrors()) {
        throw Core::CustomActionStepPrepareException(error.GetMessage());
    }
    Core::LogError(QStringLiteral("Fail create custom action, ignore exception %1").arg(error.GetMessage()));
}

} // namespace BramoInstaller::PackageManager::Sequence
