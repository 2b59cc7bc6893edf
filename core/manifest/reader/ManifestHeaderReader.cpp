#include "core/manifest/reader/ManifestHeaderReader.h"

#include "core/exception/ManifestSchemaException.h"
#include "core/manifest/reader/FieldReaders.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonValueBase;

void ReadManifestHeader(Manifest& manifest, const Core::Json::JsonObject& object)
{
    enum Key
    {
        Id,
        Version,
        Type,
        Language
    };
    static const Core::Json::JsonKeys keys{"id", "version", "type", "language"};
    const Core::Json::JsonMembers members(object, keys);
    ReadJsonField(members, Id, &manifest, &Manifest::SetId, &JsonValueBase::GetString, true);
    ReadJsonField(members, Version, &manifest, &Manifest::SetVersion, &JsonValueBase::GetString, true);
    ReadJsonField(members, Type, &manifest, &Manifest::SetType, &StringToManifestType, true);
    ReadJsonField(members, Language, &manifest, &Manifest::SetLanguage, &JsonValueBase::GetString);
}

void ReadManifestHeaderOfType(Manifest& manifest, const Core::Json::JsonObject& object, ManifestType expected)
{
    ReadManifestHeader(manifest, object);
    if (manifest.GetType() != expected) {
        throw ManifestSchemaException(
            QStringLiteral("Manifest type '%1' doesn't match expected type '%2'.")
                .arg(ManifestTypeToString(manifest.GetType()), ManifestTypeToString(expected)));
    }
}

ManifestType ReadManifestType(const Core::Json::JsonObject& object)
{
    return StringToManifestType(object.At(QStringLiteral("type")).GetString());
}

Manifest DeserializeManifestObject(const Core::Json::JsonObject& object)
{
    Manifest manifest;
    ReadManifestHeader(manifest, object);
    return manifest;
}

Manifest DeserializeManifestIdentity(const Core::Json::JsonObject& object)
{
    static const QStringList required = {QStringLiteral("id"), QStringLiteral("version")};
    Manifest manifest;
    ReadJsonField(QStringLiteral("id"), &manifest, object, &Manifest::SetId, &JsonValueBase::GetString,
                  required);
    ReadJsonField(QStringLiteral("version"), &manifest, object, &Manifest::SetVersion,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("language"), &manifest, object, &Manifest::SetLanguage,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("type"), &manifest, object, &Manifest::SetType, &StringToManifestType,
                  required);
    return manifest;
}

} // namespace BramoInstaller::DataModel
