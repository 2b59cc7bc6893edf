#include "core/manifest/reader/DownloadConfigurationManifestReader.h"
#include "fuzz/support/ManifestReaderFuzz.h"

// The download configuration manifest reader over any JSON text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return BramoInstaller::Fuzz::FuzzManifestReader(
        data, size, BramoInstaller::DataModel::DeserializeDownloadConfigurationManifest);
}
