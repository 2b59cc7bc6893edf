#pragma once

#include "core/signature/Digest.h"
#include "core/signature/OpenSslHandles.h"

#include <string>
#include <vector>

namespace BramoInstaller::SignClient::pkcs7internal {

/// Checks a parsed PKCS#7 SignedData against the digest calculated over the data file: every signer's
/// message digest and RSA signature, then every signer's certificate chain to the trust roots, its
/// extended key usage and the accepted-signers list.
class Pkcs7Validator
{
public:
    /// Takes ownership of the parsed structure.
    explicit Pkcs7Validator(Pkcs7Ptr pkcs7);
    virtual ~Pkcs7Validator();
    Pkcs7Validator(const Pkcs7Validator&) = delete;
    Pkcs7Validator& operator=(const Pkcs7Validator&) = delete;

    /// True when every signer verifies (and, with checkChain, chains to a trusted root). A failure that
    /// is a verdict rather than an error sets details and answers false; errors throw.
    virtual bool Validate(const unsigned char* digest, size_t digestLength, bool checkChain,
                          std::string& details);

    PKCS7* GetPkcs7() const { return pkcs7.get(); }
    DigestType GetDigestType() const { return digestType; }
    void SetDigestType(DigestType type) { digestType = type; }

protected:
    /// Runs before the signers are checked.
    virtual void Prepare() {}

private:
    bool CheckSigners(std::string& details);
    bool CheckSigner(PKCS7_SIGNER_INFO* signer, std::string& details);
    bool CheckCertificateChain(std::string& details);
    STACK_OF(PKCS7_SIGNER_INFO) * RequireSigners(const char* message) const;
    X509* FindCertificate(PKCS7_SIGNER_INFO* signer) const;

    Pkcs7Ptr pkcs7;
    DigestType digestType = DigestType::None;
    std::vector<unsigned char> fileDigest;
};

} // namespace BramoInstaller::SignClient::pkcs7internal
