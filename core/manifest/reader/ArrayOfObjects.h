#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/ManifestType.h"

#include <QString>

#include <functional>
#include <initializer_list>

namespace BramoInstaller::DataModel {

/// Calls read for each element of the key's value, first to last, when the key is present and holds a
/// JSON array; an absent key or another JSON type is skipped without a message. An element that is no
/// object fails with the JSON wrapper's error.
void ForEachArrayObject(const Core::Json::JsonObject& object, const QString& key,
                        const std::function<void(const Core::Json::JsonObject&)>& read);

/// Throws ManifestSchemaException with the message unless the element's "type" names one of the allowed
/// manifest types; a "type" that names no manifest type fails with the type conversion's error.
void RequireManifestTypeOf(const Core::Json::JsonObject& element, std::initializer_list<ManifestType> allowed,
                           const QString& message);

} // namespace BramoInstaller::DataModel
