/*
 * Turns the JSON object of a shared manifest into a SharedManifest. The header is read first, then
 * each shortcut is built with its path and the packages that refer to it, and is added to the
 * manifest once complete. Nested packages go through the general manifest reader after a check of
 * their own.
 */
#include "core/packagemanager/manifest/SharedManifestReader.h"

#include "core/log/Log.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/ManifestHeaderReader.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::ShortcutReference)
BRAMO_SCHEMA_TYPE_NAME(DataModel::SharedManifest)

namespace BramoInstaller::DataModel {

namespace {

using Core::Json::JsonObject;
using Core::Json::JsonValueBase;

// A referencing package is a full manifest header; its "type" is required like its other keys.
Manifest DeserializeReferencingPackage(const JsonObject& object)
{
    // An object without "type" stops here, before DeserializeManifestObject sees it; a "type" that
    // is present is passed on whatever its value.
    const QString type = QStringLiteral("type");
    if (!object.HasMember(type)) {
        Detail::ThrowMissing<Manifest>(type);
    }
    return DeserializeManifestObject(object);
}

ShortcutReference DeserializeShortcutReference(const JsonObject& object)
{
    // "packages" is not in this list and is read with an empty one, so a shortcut without packages
    // is accepted.
    static const QStringList required = {QStringLiteral("id"), QStringLiteral("path")};
    ShortcutReference reference;
    ReadJsonField(QStringLiteral("id"), &reference, object, &ShortcutReference::SetId,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("path"), &reference, object, &ShortcutReference::SetPath,
                  &JsonValueBase::GetString, required);
    ReadJsonArrayField(QStringLiteral("packages"), object, &reference, &ShortcutReference::PushBackPackage,
                       &DeserializeReferencingPackage, QStringList());
    return reference;
}

} // namespace

std::unique_ptr<SharedManifest> DeserializeSharedManifest(const JsonObject& object)
{
    Core::LogInfo(QStringLiteral("Deserializing Shared Manifest from JSON"));
    auto manifest = std::make_unique<SharedManifest>();
    // Refuses another manifest type before any shortcut is read.
    ReadManifestHeaderOfType(*manifest, object, ManifestType::SharedManifest);
    ReadJsonArrayField(QStringLiteral("shortcuts"), object, manifest.get(), &SharedManifest::PushBackShortcut,
                       &DeserializeShortcutReference, QStringList());
    Core::LogInfo(QStringLiteral("Deserializing Shared Manifest from JSON - done."));
    return manifest;
}

} // namespace BramoInstaller::DataModel
