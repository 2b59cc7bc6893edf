#pragma once

#include "core/manifest/ManifestType.h"
#include "core/version/Version.h"

#include <QString>

namespace BramoInstaller::Core::Json {
class JsonObject;
} // namespace BramoInstaller::Core::Json

namespace BramoInstaller::DataModel {

class Manifest;
void ReadManifestHeader(Manifest& manifest, const Core::Json::JsonObject& object);
Manifest DeserializeManifestIdentity(const Core::Json::JsonObject& object);

/// The common header of every manifest: id, language, version and type. The object id built from it,
/// "<id>,v=<version>[,l=<language>]", is the key under which the system looks products, packages and
/// installed components up. Filled by the manifest readers.
class Manifest
{
public:
    Manifest() = default;

    QString GetId() const { return id; }
    QString GetLanguage() const { return language; }
    Core::Version GetVersion() const { return version; }
    ManifestType GetType() const { return type; }
    QString GetObjectId() const;

    static QString GenerateObjectId(const QString& id, const QString& version, const QString& language);
    /// These three warn and return an empty text for a malformed object id; GetVersionFromObjectId lets the
    /// version parser's exception through for a version part that is not a version.
    static QString GetIdFromObjectId(const QString& objectId);
    static QString GetVersionFromObjectId(const QString& objectId);
    static QString GetLanguageFromObjectId(const QString& objectId);

protected:
    /// Checked with ValidateId.
    void SetId(const QString& newId);
    /// Parsed as a version; a rejected text throws and keeps the stored version.
    void SetVersion(const QString& text);
    void SetType(const ManifestType& newType) { type = newType; }
    /// Stored normalised (see NormalizeLanguage).
    void SetLanguage(const QString& text);

private:
    friend void ReadManifestHeader(Manifest& manifest, const Core::Json::JsonObject& object);
    friend Manifest DeserializeManifestIdentity(const Core::Json::JsonObject& object);

    QString id;
    QString language;
    Core::Version version;
    ManifestType type = ManifestType::Component;
};

} // namespace BramoInstaller::DataModel
