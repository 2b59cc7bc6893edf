#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/CheckSum.h"

#include <QList>

namespace BramoInstaller::DataModel {

/// The digests of a payload or file object: one checksum for each of "sha256", "sha384" and "sha512" that
/// is present, always in that order whatever the order of the keys. A digest of anything but letters and
/// digits throws LogicErrorException "Incorrect checkSum format: <text>".
QList<CheckSum> DeserializeCheckSums(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
