/*
 * Checks an RSA signature against a digest with OpenSSL and answers 1 or 0. Verify first opens the
 * signature with the public key through DecryptRaw, reads the padding form off the leading bytes
 * and passes on to VerifyPkcs1 or VerifyPss, where OpenSSL does the full check. Failures go
 * through Fail, which collects OpenSSL's errors in errorText.
 */
#include "core/signature/RsaCsp.h"

#include <openssl/err.h>
#include <openssl/rsa.h>

#include <algorithm>

namespace BramoInstaller::SignClient {

namespace {

PkeyContextPtr NewVerifyContext(EVP_PKEY* key)
{
    PkeyContextPtr context(EVP_PKEY_CTX_new(key, nullptr));
    if (context && EVP_PKEY_verify_init(context.get()) != 1) {
        context.reset();
    }
    return context;
}

const EVP_MD* DigestOfNid(int nid)
{
    return EVP_get_digestbynid(DigestTypeToNid(NidToDigestType(nid)));
}

} // namespace

RsaCsp::RsaCsp(EVP_PKEY* publicKey)
{
    // The key is stored only once the extra reference is taken; otherwise the destructor would
    // release one that belongs to the caller. A null key leaves the object empty, and verification
    // then fails.
    if (publicKey != nullptr && EVP_PKEY_up_ref(publicKey) == 1) {
        key.reset(publicKey);
    }
}

RsaCsp::~RsaCsp() = default;

// Returns 0 so that callers can end with it. The text may be empty, as a missing key raises no
// OpenSSL error.
int RsaCsp::Fail()
{
    BioPtr memory(BIO_new(BIO_s_mem()));
    errorText.clear();
    if (memory) {
        ERR_print_errors(memory.get());
        char* data = nullptr;
        const long length = BIO_get_mem_data(memory.get(), &data);
        if (length > 0) {
            errorText.assign(data, static_cast<size_t>(length));
        }
    }
    ERR_clear_error();
    return 0;
}

bool RsaCsp::DecryptRaw(const unsigned char* signature, size_t signatureLength)
{
    rawBlock.reset();
    rawBlockLength = 0;
    if (!key) {
        return false;
    }
    // Without padding removal the whole block comes back, 256 bytes for a 2048-bit key, with the
    // leading bytes that Verify looks at.
    PkeyContextPtr context(EVP_PKEY_CTX_new(key.get(), nullptr));
    if (!context || EVP_PKEY_verify_recover_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_NO_PADDING) != 1) {
        return false;
    }
    size_t length = static_cast<size_t>(EVP_PKEY_get_size(key.get()));
    auto block = std::make_unique<unsigned char[]>(length);
    if (EVP_PKEY_verify_recover(context.get(), block.get(), &length, signature, signatureLength) != 1) {
        return false;
    }
    rawBlock = std::move(block);
    rawBlockLength = length;
    return true;
}

int RsaCsp::Verify(int nid, const unsigned char* digest, size_t digestLength, const unsigned char* signature,
                   size_t signatureLength)
{
    if (!DecryptRaw(signature, signatureLength)) {
        return Fail();
    }
    static const unsigned char pkcs1Start[] = {0x00, 0x01, 0xFF, 0xFF};
    // These bytes only choose the branch: 00 01 FF FF goes to v1.5, while a block starting 5A 3C
    // goes to PSS.
    if (rawBlockLength >= 4 && std::equal(pkcs1Start, pkcs1Start + 4, rawBlock.get())) {
        return VerifyPkcs1(nid, digest, digestLength, signature, signatureLength);
    }
    return VerifyPss(NidToDigestType(nid), digest, digestLength, signature, signatureLength);
}

int RsaCsp::VerifyPkcs1(int nid, const unsigned char* digest, size_t digestLength,
                        const unsigned char* signature, size_t signatureLength)
{
    const EVP_MD* algorithm = DigestOfNid(nid);
    PkeyContextPtr context = key ? NewVerifyContext(key.get()) : PkeyContextPtr();
    // With a signature digest set, OpenSSL checks the DigestInfo that wraps the digest.
    if (algorithm == nullptr || !context ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_CTX_set_signature_md(context.get(), algorithm) != 1 ||
        EVP_PKEY_verify(context.get(), signature, signatureLength, digest, digestLength) != 1) {
        return Fail();
    }
    return 1;
}

int RsaCsp::VerifyPss(DigestType type, const unsigned char* digest, size_t digestLength,
                      const unsigned char* signature, size_t signatureLength)
{
    // Also stops a missing key, so key is set when NewVerifyContext gets it below.
    if (!DecryptRaw(signature, signatureLength)) {
        return Fail();
    }
    const EVP_MD* algorithm = EVP_get_digestbynid(DigestTypeToNid(type));
    PkeyContextPtr context = NewVerifyContext(key.get());
    // Padding comes first because OpenSSL refuses the MGF1 and salt settings outside PSS mode. One
    // digest serves both the message and MGF1, so a signature that mixes two is refused.
    if (algorithm == nullptr || !context ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PSS_PADDING) != 1 ||
        EVP_PKEY_CTX_set_signature_md(context.get(), algorithm) != 1 ||
        EVP_PKEY_CTX_set_rsa_mgf1_md(context.get(), algorithm) != 1 ||
        EVP_PKEY_CTX_set_rsa_pss_saltlen(context.get(), RSA_PSS_SALTLEN_AUTO) != 1 ||
        EVP_PKEY_verify(context.get(), signature, signatureLength, digest, digestLength) != 1) {
        return Fail();
    }
    return 1;
}

} // namespace BramoInstaller::SignClient
