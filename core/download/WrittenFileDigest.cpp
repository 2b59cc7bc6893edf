/*
 * Digests a growing file in order by reading its gap-free start back through a handle of its own.
 * Rewriting is to be called before bytes are overwritten and Written after the gap-free part has
 * grown; both compare with hashed, the count of bytes already digested. A failure sets spoiled,
 * which stops the hashing until Restart and makes Finish return an empty string. There is no
 * locking here.
 */
#include "core/download/WrittenFileDigest.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"

#include <algorithm>

namespace BramoInstaller::Core::DownloadManager {

namespace {

// Hashed from the processor's cache just after it was written and read back.
constexpr qint64 blockSize = Utils::PageAlignedBuffer::CacheSizedBlock;

} // namespace

WrittenFileDigest::WrittenFileDigest(const QString& path, ChecksumAlgorithm algorithm)
    : path(path), digest(algorithm), reader(path)
{
}

void WrittenFileDigest::Restart()
{
    reader.close();
    hashed = 0;
    // Cleared before the reset, so a failure there can spoil the digest anew and be logged.
    spoiled = false;
    try {
        digest.Reset();
    } catch (const CoreException& e) {
        Spoil(e.GetMessage());
    }
}

void WrittenFileDigest::Rewriting(qint64 offset)
{
    if (offset < hashed) {
        Spoil(QStringLiteral("bytes from %1 on are written again").arg(offset));
    }
}

void WrittenFileDigest::Written(qint64 end)
{
    if (!spoiled && end - hashed >= blockSize) {
        // Rounds down to whole blocks counted from hashed: with blocks of 100, hashed 200 and end
        // 450, it hashes up to 400.
        HashUpTo(end - (end - hashed) % blockSize);
    }
}

QString WrittenFileDigest::Finish(qint64 size)
{
    if (!spoiled) {
        HashUpTo(size);
    }
    reader.close();
    // The sizes also differ when more than size bytes were hashed, as HashUpTo then does nothing.
    if (spoiled || hashed != size) {
        return {};
    }
    try {
        return digest.Result();
    } catch (const CoreException& e) {
        Spoil(e.GetMessage());
    }
    return {};
}

void WrittenFileDigest::HashUpTo(qint64 end)
{
    if (end <= hashed) {
        return;
    }
    if (!reader.isOpen() && !reader.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        Spoil(QStringLiteral("it cannot be opened for reading"));
        return;
    }
    if (!reader.seek(hashed)) {
        Spoil(QStringLiteral("it cannot be read at %1").arg(hashed));
        return;
    }
    try {
        // Page-aligned: the kernel copies into it several times faster than into an ordinary allocation.
        if (!block) {
            block = std::make_unique<Utils::PageAlignedBuffer>(blockSize);
        }
        while (hashed < end) {
            const qint64 count = reader.read(block->Data(), std::min(blockSize, end - hashed));
            // Zero means the file ends early; going on would loop forever.
            if (count <= 0) {
                Spoil(QStringLiteral("it cannot be read at %1").arg(hashed));
                return;
            }
            digest.Add(block->Data(), count);
            hashed += count;
        }
    } catch (const CoreException& e) {
        Spoil(e.GetMessage());
    }
}

void WrittenFileDigest::Spoil(const QString& reason)
{
    if (!spoiled) {
        spoiled = true;
        LogInfo(
            QStringLiteral("Digest of '%1' is not computed while downloading: %2; the file is hashed after "
                           "its download.")
                .arg(path, reason));
    }
}

} // namespace BramoInstaller::Core::DownloadManager
