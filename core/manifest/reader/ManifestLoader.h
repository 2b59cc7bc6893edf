#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/CheckSum.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace BramoInstaller::DataModel {

/// The family deserializer of a manifest record type; each family's reader specializes it.
template <typename T> std::unique_ptr<T> DeserializeManifestFamily(const Core::Json::JsonObject& root);

namespace Detail {

/// The file's bytes; empty and false when it cannot be read.
bool ReadManifestBytes(const QString& path, QByteArray& data);
/// Reads the file into data; throws ChecksumException unless the bytes match the strongest checksum.
void VerifyManifestChecksum(const QString& path, QByteArray& data, const QList<CheckSum>& checksums);
/// Reads the file into data; throws SignatureException unless the bytes verify against the detached
/// signature "<path>.sig", whose checked bytes go to signature when it is given.
void VerifyManifestSignature(const QString& path, QByteArray& data, QByteArray* signature = nullptr);

/// Parses the bytes, in place: they are taken over and overwritten. Calls back with the root object, which
/// lives as long as the call.
void ParseManifestBytes(const QString& path, QByteArray&& data,
                        const std::function<void(const Core::Json::JsonObject&)>& consume);

template <typename T> std::unique_ptr<T> LoadManifestBytes(const QString& path, QByteArray&& data)
{
    std::unique_ptr<T> record;
    ParseManifestBytes(path, std::move(data), [&record](const Core::Json::JsonObject& root) {
        record = DeserializeManifestFamily<T>(root);
    });
    return record;
}

} // namespace Detail

// The loaders read a manifest file once, check those bytes and parse the very same bytes, so a file
// swapped between the check and the parse can never be trusted.

/// Loads without an integrity check.
template <typename T> std::unique_ptr<T> LoadManifest(const QString& path)
{
    QByteArray data;
    Detail::ReadManifestBytes(path, data);
    return Detail::LoadManifestBytes<T>(path, std::move(data));
}

/// Checks the checksum when the list is not empty, otherwise the detached signature, then loads.
template <typename T>
std::unique_ptr<T> LoadVerifiedManifest(const QString& path, const QList<CheckSum>& checksums)
{
    QByteArray data;
    if (!checksums.isEmpty()) {
        Detail::VerifyManifestChecksum(path, data, checksums);
    } else {
        Detail::VerifyManifestSignature(path, data);
    }
    return Detail::LoadManifestBytes<T>(path, std::move(data));
}

/// Checks the detached signature, then loads.
template <typename T> std::unique_ptr<T> LoadSignedManifest(const QString& path)
{
    QByteArray data;
    Detail::VerifyManifestSignature(path, data);
    return Detail::LoadManifestBytes<T>(path, std::move(data));
}

} // namespace BramoInstaller::DataModel
