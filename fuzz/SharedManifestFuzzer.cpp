#include "core/packagemanager/manifest/SharedManifestReader.h"
#include "core/packagemanager/manifest/SharedManifestWriter.h"
#include "fuzz/support/ManifestReaderFuzz.h"

// The shared manifest reader over any JSON text; what it accepts is written and must read back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace BramoInstaller;
    return Fuzz::FuzzManifestReader(
        data, size, DataModel::DeserializeSharedManifest,
        [](const DataModel::SharedManifest& record, Core::Json::JsonDocument& document) {
            document.SetObject();
            DataModel::SerializeSharedManifest(record, document);
            return true;
        });
}
