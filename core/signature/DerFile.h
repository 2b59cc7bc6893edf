#pragma once

#include <cstdint>

namespace BramoInstaller::SignClient {

class LocalFile;

/// The length announced by a DER header and how many length bytes follow its second byte.
struct DerLength
{
    uint64_t length = 0;
    int lengthBytes = 0;
};

/// Reads the length from a DER header (at least two bytes, up to six). Indefinite lengths and lengths
/// of more than four bytes throw NotSupportedException.
DerLength ReadDerLength(const unsigned char* header, int available);

/// True when the file is exactly one DER object: its size equals the header plus the announced length.
/// The tag is not examined. Unsupported or unreadable headers answer false.
bool IsDerFile(LocalFile& file);

/// The rule of IsDerFile for a header of which available bytes were read and the total size of the bytes
/// it starts.
bool IsDerObject(const unsigned char* header, int available, uint64_t size);

} // namespace BramoInstaller::SignClient
