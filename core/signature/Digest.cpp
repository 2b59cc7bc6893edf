/*
 * Computes message digests through OpenSSL EVP and maps digest types to names, sizes and NIDs, all
 * from one table. A Digest is constructed, fed through Update, then finished once by GetValue or
 * Final; GetValue keeps its result, Final does not. The functions at the end decide which digests
 * a signature may rest on, a narrower set than the class can compute.
 */
#include "core/signature/Digest.h"

#include "core/signature/SignClientExceptions.h"

#include <openssl/evp.h>
#include <openssl/obj_mac.h>

#include <algorithm>

namespace BramoInstaller::SignClient {

namespace {

// One row per computable algorithm. rsaNid is the plain hash identifier and signatureNid the
// combined hash-with-RSA one; NidToDigestType accepts either, while DigestTypeToNid gives back
// only rsaNid.
struct DigestInfo
{
    DigestType type;
    const char* name;
    const EVP_MD* (*algorithm)();
    int size;
    int rsaNid;
    int signatureNid;
};

// Rows are found by their type field, not by position, so their order need not follow the enum.
// PeHeaderHash and None have no row, which is why constructing a Digest of either type throws.
const DigestInfo digestTable[] = {
    {DigestType::Sha1, "SHA1", EVP_sha1, 20, NID_sha1, NID_sha1WithRSAEncryption},
    {DigestType::Md5, "MD5", EVP_md5, 16, NID_md5, NID_md5WithRSAEncryption},
    {DigestType::Sha224, "SHA224", EVP_sha224, 28, NID_sha224, NID_sha224WithRSAEncryption},
    {DigestType::Sha256, "SHA256", EVP_sha256, 32, NID_sha256, NID_sha256WithRSAEncryption},
    {DigestType::Sha384, "SHA384", EVP_sha384, 48, NID_sha384, NID_sha384WithRSAEncryption},
    {DigestType::Sha512, "SHA512", EVP_sha512, 64, NID_sha512, NID_sha512WithRSAEncryption},
};

// Answers null for a type without a row, so that callers choose the exception: Require throws
// DigestException, DigestTypeToNid throws NotSupportedFileFormatException.
const DigestInfo* Find(DigestType type)
{
    for (const DigestInfo& info : digestTable) {
        if (info.type == type) {
            return &info;
        }
    }
    return nullptr;
}

const DigestInfo& Require(DigestType type)
{
    const DigestInfo* info = Find(type);
    if (info == nullptr) {
        throw DigestException("Undefined type of digest");
    }
    return *info;
}

} // namespace

// Defined here because the header only forward-declares the OpenSSL context and does not know how
// to free it.
void Digest::ContextDeleter::operator()(evp_md_ctx_st* context) const
{
    EVP_MD_CTX_free(context);
}

// Once the constructor returns, the context is initialised and ready for Update. A failure at any
// stage throws, and a context already allocated is then freed by its unique_ptr.
Digest::Digest(DigestType digestType) : type(digestType)
{
    const DigestInfo& info = Require(type);
    algorithm = info.algorithm();
    if (algorithm == nullptr) {
        throw DigestException("Cannot create " + std::string(info.name) + " digest type");
    }
    context.reset(EVP_MD_CTX_new());
    if (!context) {
        throw DigestException("Cannot create " + std::string(info.name) + " digest context");
    }
    if (EVP_DigestInit_ex(context.get(), algorithm, nullptr) != 1) {
        throw DigestException("Cannot initialize " + std::string(info.name) + " digest context");
    }
}

Digest::~Digest() = default;

// Builds a fresh digest and overwrites its context with this one's running state, after which the
// two go on independently. A value already kept by GetValue is not carried over.
std::unique_ptr<Digest> Digest::Clone() const
{
    auto copy = std::make_unique<Digest>(type);
    if (!context || EVP_MD_CTX_copy_ex(copy->context.get(), context.get()) != 1) {
        throw DigestException("Cannot copy " + GetName() + " digest state");
    }
    return copy;
}

void Digest::Update(const void* data, size_t length)
{
    if (!context) {
        throw DigestException("Wrong digest context");
    }
    if (EVP_DigestUpdate(context.get(), data, length) != 1) {
        throw DigestException("Error while " + GetName() + " digest update");
    }
}

int Digest::GetSize() const
{
    return GetSize(type);
}

// EVP finalisation ends the running state and cannot simply be repeated, hence the kept value. It
// is stored only after Final succeeds, so a throw leaves no half-filled buffer behind.
const unsigned char* Digest::GetValue()
{
    if (!value) {
        auto buffer = std::make_unique<unsigned char[]>(static_cast<size_t>(GetSize()));
        Final(buffer.get());
        value = std::move(buffer);
    }
    return value.get();
}

void Digest::Final(unsigned char* out)
{
    if (!context) {
        throw DigestException("Using digest within not initialized context");
    }
    // Finalised into a buffer of the largest size EVP can produce, so a length that differs from
    // the table's is caught before anything is written to out.
    unsigned char result[EVP_MAX_MD_SIZE];
    unsigned int produced = 0;
    if (EVP_DigestFinal_ex(context.get(), result, &produced) != 1) {
        throw DigestException("Cannot get value of " + GetName() + " digest");
    }
    const int size = GetSize();
    if (static_cast<int>(produced) != size) {
        throw DigestException("Wrong length of the digest value. Expected: " + std::to_string(size) +
                              ", got: " + std::to_string(produced));
    }
    std::copy(result, result + produced, out);
}

std::string Digest::GetName(DigestType type)
{
    // Answered before the table lookup, because Require would throw for this type.
    if (type == DigestType::PeHeaderHash) {
        return "PE Header Hash";
    }
    return Require(type).name;
}

int Digest::GetSize(DigestType type)
{
    return Require(type).size;
}

// Both identifiers of a row lead to the same type: NID_sha256 and NID_sha256WithRSAEncryption each
// give Sha256.
DigestType NidToDigestType(int nid)
{
    for (const DigestInfo& info : digestTable) {
        if (info.rsaNid == nid || info.signatureNid == nid) {
            return info.type;
        }
    }
    throw NotSupportedFileFormatException("Unknown object Numerical Identifier (NID) for hash algorithm");
}

int DigestTypeToNid(DigestType type)
{
    const DigestInfo* info = Find(type);
    if (info == nullptr) {
        throw NotSupportedFileFormatException(
            "The signature is built on a digest calculated with not supported hash algorithm");
    }
    return info->rsaNid;
}

bool IsAcceptedSignatureDigest(DigestType type)
{
    // Named one by one because the enum order is no measure of strength: a test for Sha256 or
    // above would also admit PeHeaderHash and None.
    return type == DigestType::Sha256 || type == DigestType::Sha384 || type == DigestType::Sha512;
}

void RequireAcceptedSignatureDigest(DigestType type)
{
    if (!IsAcceptedSignatureDigest(type)) {
        throw NotSupportedFileFormatException(
            "The signature is built on a digest calculated with not supported hash algorithm " +
            Digest::GetName(type) + " (SHA256 or stronger is required)");
    }
}

} // namespace BramoInstaller::SignClient
