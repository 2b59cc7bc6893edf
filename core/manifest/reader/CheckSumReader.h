#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/CheckSum.h"

#include <QList>

namespace BramoInstaller::DataModel {

/// The digests of a payload or file object: one checksum for each of "sha256", "sha384" and "sha512" that
/// is present, always in that order whatever the order of the keys. A digest of anything but letters and
/// digits throws LogicErrorException "Incorrect checkSum format: <text>".
QList<CheckSum> DeserializeCheckSums(const Core::Json::JsonObject& object);

/// The keys of the digests, in the order DeserializeCheckSums reads them, with their algorithms; for readers
/// that look the digests up together with their own keys.
inline constexpr const char* checkSumKeys[] = {"sha256", "sha384", "sha512"};
inline constexpr Core::ChecksumAlgorithm checkSumAlgorithms[] = {
    Core::ChecksumAlgorithm::sha256, Core::ChecksumAlgorithm::sha384, Core::ChecksumAlgorithm::sha512};

/// One digest of the algorithm, read from a string value (the same checks as DeserializeCheckSums).
CheckSum DeserializeCheckSum(Core::ChecksumAlgorithm algorithm, const Core::Json::JsonValueBase& value);

} // namespace BramoInstaller::DataModel
