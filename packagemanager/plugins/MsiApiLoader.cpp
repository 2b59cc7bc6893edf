// The engine's Windows Installer stack: libPelkoMsi.so, which links libmsi and libgcab, is loaded when the
// first package database is opened, so a run that reads none loads none of the stack.
#include "core/platform/MsiApi.h"
#include "packagemanager/plugins/MsiPluginEntry.h"
#include "packagemanager/plugins/PluginLibrary.h"

namespace BramoInstaller::Platform {

const MsiApi* MsiApi::Get(QString* error)
{
    static const auto loaded = PackageManager::PluginLibrary::Load<PelkoMsiApiEntry>(
        QStringLiteral(PELKO_MSI_LIBRARY), PELKO_MSI_ENTRY);
    if (loaded.value == nullptr && error != nullptr) {
        *error = loaded.error;
    }
    return loaded.value;
}

} // namespace BramoInstaller::Platform
