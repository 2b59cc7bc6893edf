#pragma once

#include "core/types/ChecksumAlgorithm.h"

#include <QString>

namespace BramoInstaller::DataModel {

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

    friend class CheckSumReader;

private:
    Core::ChecksumAlgorithm algorithm = Core::ChecksumAlgorithm::sha256;
    QString value;
};

} // namespace BramoInstaller::DataModel
