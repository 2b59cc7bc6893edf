#pragma once

#include "core/manifest/CheckSum.h"
#include "core/types/ChecksumAlgorithm.h"

#include <QCryptographicHash>
#include <QList>
#include <QString>

namespace BramoInstaller::Core::Utils {

/// The checksum with the greatest algorithm (the earlier one on a tie); nullptr for an empty list.
const DataModel::CheckSum* GetStrongestCheckSum(const QList<DataModel::CheckSum>& checksums);

/// The file's digest as lower-case hexadecimal. Throws IO::FileNotFoundException for a missing file,
/// IO::IOException when it cannot be read and CoreException for an algorithm other than SHA-2.
QString CalculateFileHash(const QString& path, QCryptographicHash::Algorithm algorithm);

/// Hashes the file with the algorithm and compares with the expected text, ignoring letter case. Throws.
bool CompareFileChecksum(const QString& path, ChecksumAlgorithm algorithm, const QString& expected);

/// Checks the file against the strongest listed checksum; an empty list passes. Never throws.
bool VerifyFileChecksum(const QString& path, const QList<DataModel::CheckSum>& checksums);

} // namespace BramoInstaller::Core::Utils
