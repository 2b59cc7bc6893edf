#pragma once

#include "core/types/ChecksumAlgorithm.h"

#include <QList>
#include <QString>

namespace BramoInstaller::Core::Json {
class JsonObject;
class JsonValueBase;
} // namespace BramoInstaller::Core::Json

namespace BramoInstaller::DataModel {

class CheckSum;
QList<CheckSum> DeserializeCheckSums(const Core::Json::JsonObject& object);
CheckSum DeserializeCheckSum(Core::ChecksumAlgorithm algorithm, const Core::Json::JsonValueBase& value);

/// One digest of a file, with its algorithm. Filled by the manifest readers.
class CheckSum
{
public:
    CheckSum() = default;

    Core::ChecksumAlgorithm GetAlgorithm() const { return algorithm; }
    QString GetValue() const { return value; }

protected:
    void SetAlgorithm(const Core::ChecksumAlgorithm& newAlgorithm) { algorithm = newAlgorithm; }
    /// Accepts letters and digits only; anything else throws LogicErrorException "Incorrect checkSum format:
    /// ".
    void SetValue(const QString& newValue);

private:
    friend CheckSum DeserializeCheckSum(Core::ChecksumAlgorithm algorithm,
                                        const Core::Json::JsonValueBase& value);

    Core::ChecksumAlgorithm algorithm = Core::ChecksumAlgorithm::sha256;
    QString value;
};

} // namespace BramoInstaller::DataModel
