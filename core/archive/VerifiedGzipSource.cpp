/*
 * Inflates gzip data with zlib and hands the plain bytes to libarchive, which calls Read through a
 * callback until it returns 0 or -1. Read draws compressed input through Refill only when zlib has
 * used up the last block, and the ended flag carries over between calls whether the last member's
 * trailer has been passed. Each block returned lies in the one output buffer and holds until the
 * next Read.
 */
#include "core/archive/VerifiedGzipSource.h"

#include <archive.h>

#include <cerrno>

namespace BramoInstaller::Core::Archive {

namespace {

constexpr qsizetype inputBlock = 64 * 1024;
constexpr qsizetype outputBlock = 256 * 1024;

la_ssize_t ReadCallback(archive* reader, void* source, const void** buffer)
{
    return static_cast<VerifiedGzipSource*>(source)->Read(reader, buffer);
}

la_ssize_t Refuse(archive* reader, const char* reason)
{
    archive_set_error(reader, EIO, "gzip data is damaged: %s", reason);
    return -1;
}

} // namespace

VerifiedGzipSource::VerifiedGzipSource(std::unique_ptr<QIODevice> source)
    : device(std::move(source)), input(inputBlock), output(outputBlock, Qt::Uninitialized)
{
    // 16 + window bits: the gzip wrapper, whose trailer inflate checks.
    inflateInit2(&stream, 16 + MAX_WBITS);
}

VerifiedGzipSource::~VerifiedGzipSource()
{
    inflateEnd(&stream);
}

bool VerifiedGzipSource::IsGzip(QIODevice& device)
{
    // Peeking leaves the two bytes in the device, so inflate still sees the whole header.
    return device.peek(2) == QByteArray("\x1f\x8b", 2);
}

int VerifiedGzipSource::OpenReader(archive* reader)
{
    return archive_read_open(reader, this, nullptr, &ReadCallback, nullptr);
}

bool VerifiedGzipSource::Refill()
{
    const qint64 count = device->read(input.Data(), input.Size());
    stream.next_in = reinterpret_cast<Bytef*>(input.Data());
    stream.avail_in = static_cast<uInt>(qMax<qint64>(count, 0));
    return count > 0;
}

long VerifiedGzipSource::Read(archive* reader, const void** buffer)
{
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    // Goes on until there is at least one byte, since returning 0 would tell libarchive that the
    // data is over; a gzip header alone, for one, yields no output.
    while (stream.avail_out == static_cast<uInt>(output.size())) {
        if (stream.avail_in == 0 && !Refill()) {
            return ended ? 0 : Refuse(reader, "it ends before its trailer");
        }
        if (ended) {
            // Another member may follow; other bytes after a trailer are padding, as gzip itself treats them.
            if (*stream.next_in != 0x1f) {
                return 0;
            }
            inflateReset(&stream);
            ended = false;
        }
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            // inflate reports the end only after the trailer's CRC-32 and length have matched; a
            // mismatch comes back as an error below.
            ended = true;
        } else if (result != Z_OK && result != Z_BUF_ERROR) {
            return Refuse(reader, stream.msg ? stream.msg : "inflate failed");
        }
    }
    *buffer = output.constData();
    // With 200000 of the 262144 bytes still free, the block is 62144 bytes long.
    return static_cast<long>(output.size() - stream.avail_out);
}

} // namespace BramoInstaller::Core::Archive
