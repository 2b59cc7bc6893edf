/*
 * Decides whether bytes form exactly one DER object by decoding the length in the header and
 * comparing it with the total size. ReadDerLength throws on truncated or unsupported headers;
 * IsDerObject and IsDerFile turn those exceptions into false.
 */
#include "core/signature/DerFile.h"

#include "core/signature/LocalFile.h"
#include "core/signature/SignClientExceptions.h"

namespace BramoInstaller::SignClient {

DerLength ReadDerLength(const unsigned char* header, int available)
{
    if (available < 2) {
        throw InvalidFileStructureException("DER header is truncated");
    }
    const unsigned char first = header[1];
    DerLength result;
    // Short form: the byte is itself the length, and lengthBytes stays 0.
    if (first < 0x80) {
        result.length = first;
        return result;
    }
    if (first == 0x80) {
        throw NotSupportedException("ASN.1 tags with indefinite length are not supported.");
    }
    // Long form: the low seven bits count the length bytes that follow.
    const int count = first & 0x7F;
    if (count > 4) {
        throw NotSupportedException("ASN.1 tags with size more that 4 bytes are not supported");
    }
    if (available < 2 + count) {
        throw InvalidFileStructureException("DER header is truncated");
    }
    // Most significant byte first: 0x82 0x01 0x00 gives length 256 with lengthBytes 2, so the
    // object takes 2 + 2 + 256 = 260 bytes.
    for (int i = 0; i < count; ++i) {
        result.length = (result.length << 8) | header[2 + i];
    }
    result.lengthBytes = count;
    return result;
}

bool IsDerObject(const unsigned char* header, int available, uint64_t size)
{
    try {
        const DerLength der = ReadDerLength(header, available);
        return size == 2 + static_cast<uint64_t>(der.lengthBytes) + der.length;
    } catch (const NotSupportedException&) {
        return false;
    } catch (const InvalidFileStructureException&) {
        return false;
    }
}

bool IsDerFile(LocalFile& file)
{
    try {
        // Room for the tag, the first length byte and the four more that ReadDerLength accepts at
        // most.
        unsigned char header[6] = {};
        const int read = file.ReadAt(header, 0, sizeof header);
        return IsDerObject(header, read, static_cast<uint64_t>(LocalFile::Size(file.GetPath())));
    } catch (const NotSupportedException&) {
        return false;
    } catch (const InvalidFileStructureException&) {
        return false;
    } catch (const Pkcs7InnerException&) {
        return false;
    }
}

} // namespace BramoInstaller::SignClient
