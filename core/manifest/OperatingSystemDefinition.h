#pragma once

#include "core/manifest/ManifestEnums.h"
#include "core/version/VersionRange.h"

#include <QString>

namespace BramoInstaller::Core::Json {
class JsonObject;
} // namespace BramoInstaller::Core::Json

namespace BramoInstaller::DataModel {

class OperatingSystemDefinition;
OperatingSystemDefinition DeserializeOperatingSystemDefinition(const Core::Json::JsonObject& object);

/// One operating system, with the range of its versions, that a prerequisite or an installation condition
/// accepts or refuses. Filled by the manifest readers.
class OperatingSystemDefinition
{
public:
    OperatingSystemDefinition() = default;

    OperatingSystem GetOperatingSystem() const { return operatingSystem; }
    OperatingSystemType GetOperatingSystemType() const { return operatingSystemType; }
    Core::VersionRange GetVersion() const { return version; }

    /// "Ubuntu", "macOS", "Windows Client" ...; "Unknown" while no system is set.
    QString GetOperatingSystemString() const;
    /// "Linux", "macOS", "Windows" or "Unknown".
    QString GetOperatingSystemTypeString() const;
    /// The display text, "-" and the range text: "Ubuntu-[20.4,22.4]".
    QString ToString() const;

protected:
    /// Any letter case of a manifest text ("ubuntu", "macos" ...) sets the system and its type; another text
    /// sets both to Unknown and throws LogicErrorException "Incorrect OS: <text>".
    void SetOperatingSystem(const QString& text);
    /// Parses a range. For macOS the old 10.16 and later numbering of releases 11 and later is mapped to the
    /// marketing numbers (10.16 is 11.0, 10.17 is 12.0); the type set at the time of the call decides.
    void SetVersion(const QString& text);

private:
    friend OperatingSystemDefinition
    DeserializeOperatingSystemDefinition(const Core::Json::JsonObject& object);

    OperatingSystem operatingSystem = OperatingSystem::Unknown;
    OperatingSystemType operatingSystemType = OperatingSystemType::Unknown;
    Core::VersionRange version;
};

} // namespace BramoInstaller::DataModel
