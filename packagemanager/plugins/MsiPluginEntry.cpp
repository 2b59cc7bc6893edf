// The entry of libPelkoMsi.so, the only symbol it exports.
#include "packagemanager/plugins/MsiPluginEntry.h"

extern "C" __attribute__((visibility("default"))) const BramoInstaller::Platform::MsiApi* PelkoMsiApi()
{
    return BramoInstaller::Platform::MsiApi::Get(nullptr);
}
