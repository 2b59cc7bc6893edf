#include "core/manifest/reader/ManifestLoader.h"

#include "core/exception/ChecksumException.h"
#include "core/exception/JsonParseException.h"
#include "core/exception/SignatureException.h"
#include "core/json/JsonDocument.h"
#include "core/log/Log.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"

#include <QFile>
#include <QFileInfo>

namespace BramoInstaller::DataModel::Detail {

namespace {

QString CorruptedMessage(const QString& path)
{
    return QStringLiteral(
               "Failed to load manifest file.\nCannot read JSON document %1, it is corrupted or has "
               "wrong format.")
        .arg(path);
}

[[noreturn]] void ThrowSignatureFailure(const QString& path)
{
    throw Core::SignatureException(
        QStringLiteral(
            "Failed to load manifest file.\nCannot validate digital signature of JSON document %1, "
            "signature is incorrect or signature file is missing.")
            .arg(path));
}

} // namespace

bool ReadManifestBytes(const QString& path, QByteArray& data)
{
    data.clear();
    QFile file(Core::Utils::ToLongPath(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    data = file.readAll();
    return file.error() == QFileDevice::NoError;
}

void VerifyManifestChecksum(const QString& path, QByteArray& data, const QList<CheckSum>& checksums)
{
    Core::LogInfo(QStringLiteral("Loading manifest file '%1. Verifying checksum.'").arg(path));
    if (!QFileInfo::exists(path)) {
        Core::LogWarning(QStringLiteral("<VerifyFileChecksum>: file '%1' does not exist.").arg(path));
    }
    if (!ReadManifestBytes(path, data) || !Core::Utils::VerifyDataChecksum(path, data, checksums)) {
        throw Core::ChecksumException(
            QStringLiteral(
                "Failed to load manifest file.\nCannot validate integrity of JSON document %1, checksum "
                "is incorrect or file is missing.")
                .arg(path));
    }
}

void VerifyManifestSignature(const QString& path, QByteArray& data, QByteArray* checkedSignature)
{
    Core::LogInfo(QStringLiteral("Loading manifest file '%1. Checking signature.'").arg(path));
    const QString signaturePath = Core::Utils::GetSignatureFilePath(path);
    QByteArray signature;
    if (!QFileInfo::exists(path)) {
        Core::LogWarning(QStringLiteral("File '%1' does not exist.").arg(path));
        ThrowSignatureFailure(path);
    }
    if (!QFileInfo::exists(signaturePath)) {
        Core::LogError(QStringLiteral("Signature file '%1' does not exist").arg(signaturePath));
        ThrowSignatureFailure(path);
    }
    if (!ReadManifestBytes(path, data) || !ReadManifestBytes(signaturePath, signature)) {
        ThrowSignatureFailure(path);
    }
    // The bytes verified are the bytes that will be parsed: nobody can change them in between.
    if (!Core::Utils::RunSignatureVerificationOfData(path, data, signature)) {
        ThrowSignatureFailure(path);
    }
    if (checkedSignature) {
        *checkedSignature = signature;
    }
}

void ParseManifestBytes(const QString& path, QByteArray&& data,
                        const std::function<void(const Core::Json::JsonObject&)>& consume)
{
    Core::LogInfo(QStringLiteral("Loading manifest file '%1'").arg(path));
    Core::Json::JsonDocument document;
    if (!QFileInfo::exists(path) ||
        document.ParseJsonBuffer(std::move(data), path) != Core::ReturnCode::Success ||
        !document.IsObject()) {
        throw Core::Json::JsonParseException(CorruptedMessage(path));
    }
    Core::LogInfo(QStringLiteral("Deserialize JSON to manifest data model."));
    consume(document.GetJsonObject());
}

} // namespace BramoInstaller::DataModel::Detail
