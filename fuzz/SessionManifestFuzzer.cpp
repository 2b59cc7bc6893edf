#include "core/packagemanager/manifest/SessionManifestReader.h"
#include "core/packagemanager/manifest/SessionManifestWriter.h"
#include "fuzz/support/ManifestReaderFuzz.h"

// The session manifest reader over any JSON text; what it accepts is written and must read back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace BramoInstaller;
    return Fuzz::FuzzManifestReader(
        data, size, DataModel::DeserializeSessionManifest,
        [](const DataModel::SessionManifest& record, Core::Json::JsonDocument& document) {
            document.SetObject();
            DataModel::SerializeSessionManifest(record, document);
            return true;
        });
}
