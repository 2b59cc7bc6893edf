#pragma once

#include "core/utils/PageAlignedBuffer.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

#include <zlib.h>

struct archive;

namespace BramoInstaller::Core::Archive {

/// Feeds a reader with the decompressed bytes of gzip data, checking each member's CRC-32 and length,
/// which libarchive's own gzip filter skips: damaged data then fails the read instead of being
/// extracted as if it were sound.
class VerifiedGzipSource
{
public:
    explicit VerifiedGzipSource(std::unique_ptr<QIODevice> device);
    ~VerifiedGzipSource();
    VerifiedGzipSource(const VerifiedGzipSource&) = delete;
    VerifiedGzipSource& operator=(const VerifiedGzipSource&) = delete;

    /// True when the device's data begins with the gzip signature.
    static bool IsGzip(QIODevice& device);

    /// Opens the reader over this source, which must outlive the reader's use of it.
    int OpenReader(archive* reader);

    /// The next decompressed block; 0 at the end; -1 with the reader's error set when the data is damaged.
    long Read(archive* reader, const void** buffer);

private:
    bool Refill();

    std::unique_ptr<QIODevice> device;
    z_stream stream{};
    Utils::PageAlignedBuffer input;
    QByteArray output;
    bool ended = false;
};

} // namespace BramoInstaller::Core::Archive
