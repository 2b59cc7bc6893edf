#include "core/manifest/reader/CheckSumReader.h"

#include <utility>

namespace BramoInstaller::DataModel {

QList<CheckSum> DeserializeCheckSums(const Core::Json::JsonObject& object)
{
    using Core::ChecksumAlgorithm;
    static const std::pair<QString, ChecksumAlgorithm> keys[] = {
        {QStringLiteral("sha256"), ChecksumAlgorithm::sha256},
        {QStringLiteral("sha384"), ChecksumAlgorithm::sha384},
        {QStringLiteral("sha512"), ChecksumAlgorithm::sha512},
    };
    QList<CheckSum> checkSums;
    for (const auto& [key, algorithm] : keys) {
        if (!object.HasMember(key)) {
            continue;
        }
        CheckSum checkSum;
        checkSum.SetAlgorithm(algorithm);
        checkSum.SetValue(object.At(key).GetString());
        checkSums.append(checkSum);
    }
    return checkSums;
}

} // namespace BramoInstaller::DataModel
