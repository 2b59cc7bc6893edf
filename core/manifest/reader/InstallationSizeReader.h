#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/InstallationSize.h"

#include <QList>

namespace BramoInstaller::DataModel {

/// The sizes of the "additionalDirs" object of an install-size object, one per member in the object's
/// order, the member name as location; a location named twice yields two entries. None without the key.
QList<InstallationSize> DeserializeAdditionalDirectorySizes(const Core::Json::JsonObject& installSize);

} // namespace BramoInstaller::DataModel
