#pragma once

#include "core/manifest/CheckSum.h"
#include "core/manifest/Payload.h"
#include "core/types/ChecksumAlgorithm.h"

#include <QCryptographicHash>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

namespace BramoInstaller::Core::Utils {

/// The checksum with the greatest algorithm (the earlier one on a tie); nullptr for an empty list.
const DataModel::CheckSum* GetStrongestCheckSum(const QList<DataModel::CheckSum>& checksums);

/// The file's digest as lower-case hexadecimal. Throws IO::FileNotFoundException for a missing file,
/// IO::IOException when it cannot be read and CoreException for an algorithm other than SHA-2.
QString CalculateFileHash(const QString& path, QCryptographicHash::Algorithm algorithm);

/// Compares a digest already computed of the file at path with the expected text, ignoring letter case,
/// and logs both (debug).
bool CompareDigest(const QString& path, const QString& actual, const QString& expected);

/// Hashes the file with the algorithm and compares with the expected text, ignoring letter case. Throws.
bool CompareFileChecksum(const QString& path, ChecksumAlgorithm algorithm, const QString& expected);

/// Checks the file against the strongest listed checksum; an empty list passes. Never throws.
/// Passing an empty list is only sound where the caller then requires a detached signature (manifests);
/// a file that is about to be run or imported goes through VerifyRequiredFileChecksum.
bool VerifyFileChecksum(const QString& path, const QList<DataModel::CheckSum>& checksums);

/// VerifyFileChecksum over a file already open for reading, read from its start (path only names it in the
/// log): the caller can go on reading exactly the bytes that were checked. Never throws.
bool VerifyOpenFileChecksum(const QString& path, QIODevice& file,
                            const QList<DataModel::CheckSum>& checksums);

/// As VerifyFileChecksum, but an empty list fails: the file is about to be run or imported and nothing
/// else vouches for it. Never throws.
bool VerifyRequiredFileChecksum(const QString& path, const QList<DataModel::CheckSum>& checksums);

/// Checks each of paths that is one of the payloads' files (file names taken relative to baseDirectory,
/// compared as cleaned absolute paths, letter case counting) against that payload's checksums; a listed
/// file without checksums fails. Paths that no payload lists are not checked. Never throws.
bool VerifyFilesIntegrity(const QString& baseDirectory, const QList<DataModel::Payload>& payloads,
                          const QStringList& paths);

/// For a file that is about to be loaded, run or imported: true only when one of the payloads lists it
/// (compared as VerifyFilesIntegrity does) and it matches that payload's strongest checksum. A file that no
/// payload lists, or that is listed without checksums, fails with a line in the log. Never throws.
bool VerifyPayloadFile(const QString& baseDirectory, const QList<DataModel::Payload>& payloads,
                       const QString& path);

/// VerifyFileChecksum over bytes already read from the file at path (path only names it in the log).
bool VerifyDataChecksum(const QString& path, const QByteArray& data,
                        const QList<DataModel::CheckSum>& checksums);

} // namespace BramoInstaller::Core::Utils
