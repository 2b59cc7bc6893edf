#include "installer/engine/IInstaller.h"

#include <QMetaType>

#include <mutex>

namespace BramoInstaller::InstallClient {

void RegisterInstallerMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<SetLocationStatus>("SetLocationStatus");
        qRegisterMetaType<QHash<QString, int64_t>>("QHash<QString, int64_t>");
        qRegisterMetaType<std::shared_ptr<IInstallProgressInfo>>("std::shared_ptr<IInstallProgressInfo>");
        qRegisterMetaType<ExecutionStatus>("ExecutionStatus");
        qRegisterMetaType<UlvenorConsentStatus>("UlvenorConsentStatus");
    });
}

namespace {
// Queued connections made before the first Installer exists already need these names.
const bool metaTypesRegistered = (RegisterInstallerMetaTypes(), true);
} // namespace

} // namespace BramoInstaller::InstallClient
