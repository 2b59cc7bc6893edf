/*
 * Checks data against a detached PKCS#7 signature, from files or from memory. Both ways take the
 * same path: make sure the signature is one DER object, parse it, hash the data, hand the digest
 * to the Pkcs7Signature and let that verify. The hashing has to come after the parsing, because
 * the signature names the algorithm. Translated wraps both ways and turns exceptions into a result
 * and a text in details.
 */
#include "core/signature/LinuxDetachedSigner.h"

#include "core/signature/DerFile.h"
#include "core/signature/Digest.h"
#include "core/signature/Pkcs7Signature.h"
#include "core/signature/SignClientExceptions.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace BramoInstaller::SignClient {

namespace {

// Large reads keep the digest, not the system calls, the bottleneck.
constexpr int hashBlockSize = 1 << 20;

// The size is taken once: bytes appended later are left out, and an end of file before that size
// throws. An empty file gives an empty vector without any read.
std::vector<unsigned char> ReadWhole(LocalFile& file)
{
    const int64_t size = LocalFile::Size(file.GetPath());
    std::vector<unsigned char> content(static_cast<size_t>(size));
    int64_t offset = 0;
    while (offset < size) {
        // A read may return fewer bytes than asked, so the next one starts at the offset really
        // reached. The block limit also keeps the count within the int that ReadAt takes.
        const int count = file.ReadAt(content.data() + offset, offset,
                                      static_cast<int>(std::min<int64_t>(hashBlockSize, size - offset)));
        if (count == 0) {
            throw FileIoException("Unexpected end of file " + file.GetPath());
        }
        offset += count;
    }
    return content;
}

void HashFile(LocalFile& file, Digest& digest)
{
    const int64_t size = LocalFile::Size(file.GetPath());
    std::vector<unsigned char> buffer(hashBlockSize);
    int64_t offset = 0;
    while (offset < size) {
        const int wanted = static_cast<int>(std::min<int64_t>(hashBlockSize, size - offset));
        // The data file stays open between calls, so the first block has to seek back to the
        // start; otherwise a second Verify would begin where the last one ended. Later blocks
        // follow on from the file position and need no seek.
        const int count =
            offset == 0 ? file.ReadAt(buffer.data(), 0, wanted) : file.Read(buffer.data(), wanted);
        // A file that shrinks while it is hashed cannot match its signature.
        if (count == 0) {
            throw FileIoException("Unexpected end of file " + file.GetPath());
        }
        digest.Update(buffer.data(), static_cast<size_t>(count));
        offset += count;
    }
}

/// Verify's translation of what a check throws.
template <typename Check> VerificationResult Translated(Check check, std::string& details)
{
    // Handlers are tried in order, so the specific one stands first; the general one would take
    // any type derived from std::exception and answer Error.
    try {
        return check();
    } catch (const Pkcs7NotSignedException& e) {
        details = e.what();
        return VerificationResult::InvalidSignature;
    } catch (const std::exception& e) {
        details = e.what();
        return VerificationResult::Error;
    }
}

} // namespace

LinuxDetachedSigner::LinuxDetachedSigner(const std::string& dataPath, const std::string& signature)
    : signaturePath(signature)
{
    // Kept open for the life of the signer, while the signature file is opened anew by each
    // Verify.
    dataFile.Open(dataPath);
}

LinuxDetachedSigner::~LinuxDetachedSigner() = default;

VerificationResult LinuxDetachedSigner::Verify(bool checkChain, std::string& details)
{
    return Translated([&] { return VerifyOrThrow(checkChain, details); }, details);
}

VerificationResult LinuxDetachedSigner::VerifyData(const unsigned char* data, size_t size,
                                                   const unsigned char* signatureBytes, size_t signatureSize,
                                                   bool checkChain, std::string& details)
{
    return Translated(
        [&] {
            // The limit of six is applied before the cast, so a huge signatureSize cannot overflow
            // the int. The full size goes in separately, and bytes after the DER object make the
            // test fail.
            if (!IsDerObject(signatureBytes, static_cast<int>(std::min<size_t>(signatureSize, 6)),
                             static_cast<uint64_t>(signatureSize))) {
                throw NotSupportedFileFormatException("Signature file is not a valid DER-encrypted file");
            }
            Pkcs7Signature signature(signatureBytes, signatureSize);
            auto digest = std::make_unique<Digest>(signature.GetDigestType());
            digest->Update(data, size);
            // The digest is handed over still running; nothing here finalises it.
            signature.SetDigest(0, std::move(digest));
            return signature.Verify(checkChain, details);
        },
        details);
}

VerificationResult LinuxDetachedSigner::VerifyOrThrow(bool checkChain, std::string& details)
{
    if (!LocalFile::Exists(signaturePath)) {
        details = "Signature file does not exist";
    }
    LocalFile signatureFile;
    signatureFile.Open(signaturePath);
    if (!IsDerFile(signatureFile)) {
        throw NotSupportedFileFormatException("Signature file is not a valid DER-encrypted file");
    }
    // Loaded only after the DER test, so a file of another kind is turned down after reading six
    // bytes at most.
    const std::vector<unsigned char> signatureBytes = ReadWhole(signatureFile);
    Pkcs7Signature signature(signatureBytes.data(), signatureBytes.size());
    auto digest = std::make_unique<Digest>(signature.GetDigestType());
    HashFile(dataFile, *digest);
    signature.SetDigest(0, std::move(digest));
    return signature.Verify(checkChain, details);
}

} // namespace BramoInstaller::SignClient
