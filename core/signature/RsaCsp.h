#pragma once

#include "core/signature/Digest.h"
#include "core/signature/OpenSslHandles.h"

#include <string>

namespace BramoInstaller::SignClient {

/// RSA signature verification with a public key, in PKCS#1 v1.5 or PSS form. The form is told by the
/// signature itself: a raw decryption starting 00 01 FF FF is a v1.5 block of type 1, anything else is
/// checked as PSS with the salt length read from the signature.
class RsaCsp
{
public:
    /// Takes a reference of its own to the key.
    explicit RsaCsp(EVP_PKEY* publicKey);
    virtual ~RsaCsp();
    RsaCsp(const RsaCsp&) = delete;
    RsaCsp& operator=(const RsaCsp&) = delete;

    /// 1 when the signature is valid for the digest, 0 otherwise (see GetErrorText).
    virtual int Verify(int nid, const unsigned char* digest, size_t digestLength,
                       const unsigned char* signature, size_t signatureLength);
    virtual int VerifyPkcs1(int nid, const unsigned char* digest, size_t digestLength,
                            const unsigned char* signature, size_t signatureLength);
    virtual int VerifyPss(DigestType type, const unsigned char* digest, size_t digestLength,
                          const unsigned char* signature, size_t signatureLength);

    /// OpenSSL's texts for the last failure.
    const std::string& GetErrorText() const { return errorText; }

private:
    bool DecryptRaw(const unsigned char* signature, size_t signatureLength);
    int Fail();

    PkeyPtr key;
    std::string errorText;
    std::unique_ptr<unsigned char[]> rawBlock;
    size_t rawBlockLength = 0;
};

} // namespace BramoInstaller::SignClient
