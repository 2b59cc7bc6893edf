#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct evp_md_st;
struct evp_md_ctx_st;

namespace BramoInstaller::SignClient {

/// Digest algorithms a signature may name. PeHeaderHash is a name only and cannot be computed.
enum class DigestType : int
{
    Sha1 = 0,
    Md5 = 1,
    Sha224 = 2,
    Sha256 = 3,
    Sha384 = 4,
    Sha512 = 5,
    PeHeaderHash = 6,
    None = 7,
};

/// A running message digest over OpenSSL EVP. Failures throw DigestException.
class Digest
{
public:
    explicit Digest(DigestType type);
    virtual ~Digest();
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    /// A new digest of the same type carrying a copy of the running state; the caller owns it.
    virtual std::unique_ptr<Digest> Clone() const;
    virtual void Update(const void* data, size_t length);
    virtual int GetSize() const;
    /// Finalises on the first call and keeps the value; later calls return the same buffer, which lives
    /// as long as the digest.
    virtual const unsigned char* GetValue();
    /// Finalises into out, which must hold GetSize() bytes.
    virtual void Final(unsigned char* out);

    DigestType GetType() const { return type; }
    std::string GetName() const { return GetName(type); }

    static std::string GetName(DigestType type);
    static int GetSize(DigestType type);

private:
    struct ContextDeleter
    {
        void operator()(evp_md_ctx_st* context) const;
    };

    DigestType type;
    const evp_md_st* algorithm = nullptr;
    std::unique_ptr<evp_md_ctx_st, ContextDeleter> context;
    std::unique_ptr<unsigned char[]> value;
};

/// The digest type of a signature's digest-algorithm NID (plain or "withRSAEncryption" form).
/// Anything else throws NotSupportedFileFormatException.
DigestType NidToDigestType(int nid);

/// The NID that RSA verification receives for a digest type; throws NotSupportedFileFormatException
/// for types without one.
int DigestTypeToNid(DigestType type);

/// Whether a signature built on this digest is strong enough to be trusted (SHA-256 or stronger).
bool IsAcceptedSignatureDigest(DigestType type);

/// Throws NotSupportedFileFormatException naming the digest when IsAcceptedSignatureDigest is false.
void RequireAcceptedSignatureDigest(DigestType type);

} // namespace BramoInstaller::SignClient
