#include "core/manifest/reader/ManifestReferenceReader.h"

#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/ManifestHeaderReader.h"
#include "core/manifest/reader/PayloadReader.h"

namespace BramoInstaller::DataModel {

std::unique_ptr<ManifestReference> DeserializeManifestReference(const Core::Json::JsonObject& object)
{
    auto reference = std::make_unique<ManifestReference>();
    ReadManifestHeader(*reference, object);
    ReadJsonArrayField(QStringLiteral("payloads"), object, reference.get(),
                       &ManifestReference::PushBackPayload, &DeserializePayload, QStringList());
    // Only a channel offers a range of package versions; other references match every version.
    if (reference->GetType() == ManifestType::ChannelManifest) {
        ReadJsonField(QStringLiteral("packageVersion"), reference.get(), object,
                      &ManifestReference::SetPackageVersion, &Core::Json::JsonValueBase::GetString,
                      QStringList());
    }
    return reference;
}

} // namespace BramoInstaller::DataModel
