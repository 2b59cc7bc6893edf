// The engine's Windows Installer stack: libPelkoMsi.so, which links libmsi and libgcab, is loaded when the
// first package database is opened, so a run that reads none loads none of the stack.
#include "core/platform/MsiApi.h"
#include "packagemanager/plugins/MsiPluginEntry.h"
#include "packagemanager/plugins/PluginLibrary.h"

namespace BramoInstaller::Platform {

namespace {

struct LoadedApi
{
    const MsiApi* api = nullptr;
    QString error;
};

LoadedApi Load()
{
    LoadedApi loaded;
    const auto entry = reinterpret_cast<PelkoMsiApiEntry>(PackageManager::PluginLibrary::Resolve(
        QStringLiteral(PELKO_MSI_LIBRARY), PELKO_MSI_ENTRY, &loaded.error));
    if (entry != nullptr) {
        loaded.api = entry();
    }
    return loaded;
}

} // namespace

const MsiApi* MsiApi::Get(QString* error)
{
    static const LoadedApi loaded = Load();
    if (loaded.api == nullptr && error != nullptr) {
        *error = loaded.error;
    }
    return loaded.api;
}

} // namespace BramoInstaller::Platform
