#include "core/manifest/writer/ManifestHeaderWriter.h"

namespace BramoInstaller::DataModel {

void SerializeManifestHeader(const Manifest& manifest, Core::Json::JsonValueBase& object)
{
    object.InsertMember(QStringLiteral("id"), manifest.GetId());
    object.InsertMember(QStringLiteral("version"), manifest.GetVersion().ToString());
    object.InsertMember(QStringLiteral("type"), ManifestTypeToString(manifest.GetType()));
    if (!manifest.GetLanguage().isEmpty()) {
        object.InsertMember(QStringLiteral("language"), manifest.GetLanguage());
    }
}

} // namespace BramoInstaller::DataModel
