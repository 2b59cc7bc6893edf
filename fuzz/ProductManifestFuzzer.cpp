#include "core/manifest/reader/PackageManifestReader.h"
#include "fuzz/support/ManifestReaderFuzz.h"

// The product (package) manifest reader over any JSON text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return BramoInstaller::Fuzz::FuzzManifestReader(data, size,
                                                    BramoInstaller::DataModel::DeserializePackageManifest);
}
