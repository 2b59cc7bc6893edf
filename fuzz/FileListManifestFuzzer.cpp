#include "core/manifest/reader/FileListManifestReader.h"
#include "fuzz/support/ManifestReaderFuzz.h"

// The file list manifest reader over any JSON text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return BramoInstaller::Fuzz::FuzzManifestReader(data, size,
                                                    BramoInstaller::DataModel::DeserializeFileListManifest);
}
