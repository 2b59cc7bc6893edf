#include "core/manifest/reader/ArrayOfObjects.h"

#include "core/exception/ManifestSchemaException.h"
#include "core/json/JsonValueBase.h"
#include "core/manifest/reader/ManifestHeaderReader.h"

#include <algorithm>

namespace BramoInstaller::DataModel {

void ForEachArrayObject(const Core::Json::JsonObject& object, const QString& key,
                        const std::function<void(const Core::Json::JsonObject&)>& read)
{
    if (!object.HasMember(key)) {
        return;
    }
    const Core::Json::JsonValueBase array = object.At(key);
    if (!array.IsArray()) {
        return;
    }
    const unsigned size = array.ArraySize();
    for (unsigned i = 0; i < size; ++i) {
        read(array.At(i).GetJsonObject());
    }
}

void RequireManifestTypeOf(const Core::Json::JsonObject& element, std::initializer_list<ManifestType> allowed,
                           const QString& message)
{
    const ManifestType type = ReadManifestType(element);
    if (std::find(allowed.begin(), allowed.end(), type) == allowed.end()) {
        throw ManifestSchemaException(message);
    }
}

} // namespace BramoInstaller::DataModel
