#include "core/manifest/reader/PackageManagerManifestReader.h"
#include "fuzz/support/ManifestReaderFuzz.h"

// The package-manager manifest reader over any JSON text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return BramoInstaller::Fuzz::FuzzManifestReader(
        data, size, BramoInstaller::DataModel::DeserializePackageManagerManifest);
}
