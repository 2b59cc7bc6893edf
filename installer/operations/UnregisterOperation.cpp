#include "installer/operations/UnregisterOperation.h"

#include "installer/operations/RemoveOperation.h"

namespace BramoInstaller::InstallClient::Operations {

UnregisterOperation::UnregisterOperation(RemoveOperation& removal)
    : UnifiedPackageOperationBase(removal.GetId(), nullptr, nullptr)
{
    TakeOverSettingsOf(removal);
}

PackageVerbTexts UnregisterOperation::Texts() const
{
    return {QStringLiteral("unregister"),
            QStringLiteral("Unregister %1"),
            QStringLiteral("Unregistering"),
            QStringLiteral("Unregistering of '%1'."),
            QStringLiteral("Remove process finished with status %1 and exit code %2."),
            QStringLiteral(
                "Removal of component has failed.\nFailed to remove component from installer database. "
                "Component id: %1, name: %2, version: %3."),
            QStringLiteral("UnregisterOperation")};
}

} // namespace BramoInstaller::InstallClient::Operations
