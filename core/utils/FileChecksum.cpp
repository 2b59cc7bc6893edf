/*
 * Hashes files, open devices and byte arrays with SHA-2 and decides whether they match the
 * checksums of a manifest. The checks of a path, an open device and plain bytes all pass through
 * VerifyAgainstStrongest, which picks one checksum, runs the comparison handed to it and turns a
 * CoreException into a logged false. VerifyRequiredFileChecksum puts a refusal of empty lists in
 * front of that, and the two payload functions first match cleaned absolute paths to find the list
 * that applies. Files and devices are hashed block by block in HashDevice, so a large file needs
 * no more memory than a small one.
 */
#include "core/utils/FileChecksum.h"

#include "core/exception/FileNotFoundException.h"
#include "core/log/Log.h"
#include "core/platform/FileSystem.h"
#include "core/utils/PageAlignedBuffer.h"
#include "core/utils/StreamDigest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <functional>
#include <optional>

namespace BramoInstaller::Core::Utils {

namespace {

constexpr qint64 readBlockSize = PageAlignedBuffer::CacheSizedBlock;

// The digest of a Qt algorithm value; only the SHA-2 ones are computed.
std::optional<ChecksumAlgorithm> FromQtHashAlgorithm(QCryptographicHash::Algorithm algorithm)
{
    switch (algorithm) {
    case QCryptographicHash::Sha256:
        return ChecksumAlgorithm::sha256;
    case QCryptographicHash::Sha384:
        return ChecksumAlgorithm::sha384;
    case QCryptographicHash::Sha512:
        return ChecksumAlgorithm::sha512;
    default:
        return std::nullopt;
    }
}

QCryptographicHash::Algorithm AsQtHashAlgorithm(ChecksumAlgorithm algorithm)
{
    switch (algorithm) {
    case ChecksumAlgorithm::sha256:
        return QCryptographicHash::Sha256;
    case ChecksumAlgorithm::sha384:
        return QCryptographicHash::Sha384;
    case ChecksumAlgorithm::sha512:
        return QCryptographicHash::Sha512;
    }
    // Reached for a value outside the three cases. Inside a verification VerifyAgainstStrongest
    // catches this, logs it and fails the file.
    throw CoreException(QStringLiteral("<AsQtHashAlgorithm>: Checksum algorithm %1 is not supported.")
                            .arg(static_cast<int>(algorithm)));
}

QString CleanAbsolutePath(const QString& baseDirectory, const QString& path)
{
    // With the base /opt/app, both "bin/../run.sh" and "/opt/app/run.sh" become "/opt/app/run.sh",
    // because QFileInfo ignores the directory when the path is absolute. The cleaning works on the
    // text alone: links are not resolved and the file need not exist.
    return QDir::cleanPath(QFileInfo(QDir(baseDirectory), path).absoluteFilePath());
}

} // namespace

const DataModel::CheckSum* GetStrongestCheckSum(const QList<DataModel::CheckSum>& checksums)
{
    const DataModel::CheckSum* strongest = nullptr;
    for (const DataModel::CheckSum& checksum : checksums) {
        // The ranking rests on the numeric order of the ChecksumAlgorithm enumerators, so
        // reordering them changes which checksum decides.
        if (strongest == nullptr ||
            static_cast<int>(checksum.GetAlgorithm()) > static_cast<int>(strongest->GetAlgorithm())) {
            // The pointer aims into the caller's list and is valid only as long as that list lives
            // unchanged.
            strongest = &checksum;
        }
    }
    return strongest;
}

namespace {

// Reads from the device's current position to its end, so a caller that may have read from it
// before has to seek back first.
QString HashDevice(QIODevice& file, QCryptographicHash::Algorithm algorithm)
{
    const std::optional<ChecksumAlgorithm> sha2 = FromQtHashAlgorithm(algorithm);
    if (!sha2) {
        throw CoreException(QStringLiteral("Unknown hash calculation error."));
    }
    StreamDigest digest(*sha2);
    // Only a file on disk gets the read-ahead hint; for another device, such as a QBuffer, the
    // cast gives nullptr and the hint is left out.
    if (const auto* onDisk = qobject_cast<const QFileDevice*>(&file)) {
        Platform::AdviseSequentialRead(*onDisk);
    }
    const PageAlignedBuffer buffer(readBlockSize);
    for (;;) {
        const qint64 count = file.read(buffer.Data(), readBlockSize);
        // A negative count is an error and zero is the end. Were both to end the loop, a read that
        // failed halfway would yield the digest of a truncated file instead of an exception.
        if (count < 0) {
            throw CoreException(QStringLiteral("Unknown hash calculation error."));
        }
        if (count == 0) {
            break;
        }
        digest.Add(buffer.Data(), count);
    }
    return digest.Result();
}

} // namespace

QString CalculateFileHash(const QString& path, QCryptographicHash::Algorithm algorithm)
{
    if (!QFileInfo::exists(path)) {
        throw IO::FileNotFoundException(QStringLiteral("Cannot check checksum of non-existing file."), path);
    }
    QFile file(path);
    // HashDevice brings its own large block, so QFile's internal buffer would only add a second
    // copy of the data.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        throw IO::IOException(
            QStringLiteral("Checksum calculation failed. Unable to open file for reading."));
    }
    return HashDevice(file, algorithm);
}

bool CompareDigest(const QString& path, const QString& actual, const QString& expected)
{
    LogDebug(QStringLiteral("<VerifyFileChecksum>: '%1' checksum is '%2', expected checksum: '%3'.")
                 .arg(path, actual, expected));
    return actual.toLower() == expected.toLower();
}

bool CompareFileChecksum(const QString& path, ChecksumAlgorithm algorithm, const QString& expected)
{
    return CompareDigest(path, CalculateFileHash(path, AsQtHashAlgorithm(algorithm)), expected);
}

namespace {

// The common frame of both verifications: the strongest checksum decides, an empty list passes, and every
// outcome is logged under the file's path. compare answers whether the content matches, or throws.
bool VerifyAgainstStrongest(const QString& path, const QList<DataModel::CheckSum>& checksums,
                            const std::function<bool(const DataModel::CheckSum&)>& compare)
{
    const DataModel::CheckSum* strongest = GetStrongestCheckSum(checksums);
    if (strongest == nullptr) {
        LogWarning(QStringLiteral("<VerifyFileChecksum>: Cannot verify checksum for '%1': no integrity "
                                  "checkers present in manifest.")
                       .arg(path));
        return true;
    }
    try {
        if (compare(*strongest)) {
            LogInfo(QStringLiteral("<VerifyFileChecksum>: Checksum of the file '%1' is correct.").arg(path));
            return true;
        }
        LogWarning(
            QStringLiteral("<VerifyFileChecksum>: Checksum of the file '%1' is not correct.").arg(path));
    } catch (const CoreException& e) {
        LogError(
            QStringLiteral("File '%1' checksum verification failed. Reason: %2").arg(path, e.GetMessage()));
    }
    return false;
}

} // namespace

bool VerifyFileChecksum(const QString& path, const QList<DataModel::CheckSum>& checksums)
{
    // Answers a missing file with a warning before CalculateFileHash would throw for it. With an
    // empty list the file is not looked at, because VerifyAgainstStrongest settles that case
    // without opening it.
    if (!checksums.isEmpty() && !QFileInfo::exists(path)) {
        LogWarning(QStringLiteral("<VerifyFileChecksum>: file '%1' does not exist.").arg(path));
        return false;
    }
    return VerifyAgainstStrongest(path, checksums, [&path](const DataModel::CheckSum& strongest) {
        return CompareFileChecksum(path, strongest.GetAlgorithm(), strongest.GetValue());
    });
}

bool VerifyOpenFileChecksum(const QString& path, QIODevice& file, const QList<DataModel::CheckSum>& checksums)
{
    return VerifyAgainstStrongest(path, checksums, [&](const DataModel::CheckSum& strongest) {
        // Makes the digest cover the whole file whatever the caller read before. After the hashing
        // the device stands at its end, so the caller must seek again before it reads the content.
        if (!file.seek(0)) {
            throw IO::IOException(QStringLiteral("Checksum calculation failed. Unable to read the file."));
        }
        return CompareDigest(path, HashDevice(file, AsQtHashAlgorithm(strongest.GetAlgorithm())),
                             strongest.GetValue());
    });
}

bool VerifyRequiredFileChecksum(const QString& path, const QList<DataModel::CheckSum>& checksums)
{
    if (checksums.isEmpty()) {
        LogError(
            QStringLiteral("<VerifyFileChecksum>: Cannot verify checksum for '%1': no integrity checkers "
                           "present in manifest.")
                .arg(path));
        return false;
    }
    return VerifyFileChecksum(path, checksums);
}

bool VerifyFilesIntegrity(const QString& baseDirectory, const QList<DataModel::Payload>& payloads,
                          const QStringList& paths)
{
    try {
        QHash<QString, QList<DataModel::CheckSum>> listed;
        for (const DataModel::Payload& payload : payloads) {
            // An equal key replaces the earlier value: when two payloads name the same file, the
            // checksums of the later one count here, whereas VerifyPayloadFile takes the first
            // match.
            listed.insert(CleanAbsolutePath(baseDirectory, payload.GetFileName()), payload.GetCheckSums());
        }
        if (listed.isEmpty()) {
            return true;
        }
        for (const QString& path : paths) {
            const auto found = listed.constFind(CleanAbsolutePath(baseDirectory, path));
            // The key is the cleaned absolute path, so the file that gets hashed is the one that
            // was looked up, independent of the process's working directory.
            if (found != listed.constEnd() && !VerifyRequiredFileChecksum(found.key(), found.value())) {
                return false;
            }
        }
        return true;
    } catch (const std::exception& e) {
        LogError(QStringLiteral("<VerifyFilesIntegrity>: verification failed. Reason: %1")
                     .arg(QString::fromUtf8(e.what())));
        return false;
    }
}

bool VerifyPayloadFile(const QString& baseDirectory, const QList<DataModel::Payload>& payloads,
                       const QString& path)
{
    try {
        const QString wanted = CleanAbsolutePath(baseDirectory, path);
        for (const DataModel::Payload& payload : payloads) {
            if (CleanAbsolutePath(baseDirectory, payload.GetFileName()) == wanted) {
                // The first payload with this path settles the answer; after a mismatch no further
                // entry for the same file is tried.
                return VerifyRequiredFileChecksum(wanted, payload.GetCheckSums());
            }
        }
        // An empty payload list ends here as well and fails, while VerifyFilesIntegrity passes it.
        LogError(QStringLiteral("<VerifyPayloadFile>: '%1' is not a payload of the package.").arg(wanted));
    } catch (const std::exception& e) {
        LogError(QStringLiteral("<VerifyPayloadFile>: verification failed. Reason: %1")
                     .arg(QString::fromUtf8(e.what())));
    }
    return false;
}

bool VerifyDataChecksum(const QString& path, const QByteArray& data,
                        const QList<DataModel::CheckSum>& checksums)
{
    return VerifyAgainstStrongest(path, checksums, [&data](const DataModel::CheckSum& strongest) {
        const QByteArray actual =
            QCryptographicHash::hash(data, AsQtHashAlgorithm(strongest.GetAlgorithm())).toHex();
        // toHex writes lower-case digits, so only the manifest's text has to be folded.
        return QString::fromLatin1(actual) == strongest.GetValue().toLower();
    });
}

} // namespace BramoInstaller::Core::Utils
