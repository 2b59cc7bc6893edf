#pragma once

#include "core/types/ChecksumAlgorithm.h"
#include "core/utils/PageAlignedBuffer.h"
#include "core/utils/StreamDigest.h"

#include <QFile>
#include <QString>

#include <memory>

namespace BramoInstaller::Core::DownloadManager {

/// The digest of a file that is being written in ranges, computed while it is written: whatever has been
/// written without a gap from the start of the file on is read back, in blocks small enough to stay in the
/// processor's cache right after the write, and hashed in file order. A range written again after part of it
/// was hashed spoils the digest: the file then has none and is hashed in one pass after its download.
class WrittenFileDigest
{
public:
    WrittenFileDigest(const QString& path, ChecksumAlgorithm algorithm);

    /// Forgets everything hashed: the file is written anew from its start.
    void Restart();
    /// The bytes from offset on are about to be written again.
    void Rewriting(qint64 offset);
    /// The file holds its bytes without a gap up to end (exclusive); hashes them once a block is ready.
    void Written(qint64 end);
    /// The file is complete with size bytes: the digest of them all as lower-case hexadecimal, or empty
    /// when it could not be computed in order.
    QString Finish(qint64 size);

private:
    void HashUpTo(qint64 end);
    void Spoil(const QString& reason);

    QString path;
    Utils::StreamDigest digest;
    QFile reader;
    std::unique_ptr<Utils::PageAlignedBuffer> block; // made on first use
    qint64 hashed = 0;
    bool spoiled = false;
};

} // namespace BramoInstaller::Core::DownloadManager
