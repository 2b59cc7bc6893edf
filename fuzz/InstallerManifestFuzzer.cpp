#include "core/manifest/reader/InstallerManifestReader.h"
#include "fuzz/support/ManifestReaderFuzz.h"

// The installer manifest reader over any JSON text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return BramoInstaller::Fuzz::FuzzManifestReader(data, size,
                                                    BramoInstaller::DataModel::DeserializeInstallerManifest);
}
