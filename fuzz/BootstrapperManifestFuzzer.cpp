#include "core/manifest/reader/BootstrapperManifestReader.h"
#include "fuzz/support/ManifestReaderFuzz.h"

// The bootstrapper manifest reader over any JSON text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return BramoInstaller::Fuzz::FuzzManifestReader(
        data, size, BramoInstaller::DataModel::DeserializeBootstrapperManifest);
}
