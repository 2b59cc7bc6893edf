#pragma once

#include "core/json/JsonObject.h"
#include "core/version/VersionRange.h"

#include <QString>

namespace BramoInstaller::DataModel {

class PluginDependency;
PluginDependency DeserializePluginDependency(const Core::Json::JsonObject& object);

/// Another IDE plug-in by id, with the range of its versions that is meant.
class PluginDependency
{
public:
    PluginDependency() = default;

    QString GetId() const { return id; }
    Core::VersionRange GetVersion() const { return version; }

protected:
    /// Letters, digits, braces, dot, underscore, hyphen; otherwise "Incorrect id format: '<id>'".
    void SetId(const QString& newId);
    void SetVersion(const QString& text);

private:
    friend PluginDependency DeserializePluginDependency(const Core::Json::JsonObject& object);

    QString id;
    Core::VersionRange version;
};

/// The identifier rule of IDE plug-ins; throws LogicErrorException "Incorrect id format: '<id>'".
void ValidatePluginId(const QString& id);

} // namespace BramoInstaller::DataModel
