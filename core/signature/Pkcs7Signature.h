#pragma once

#include "core/signature/Digest.h"
#include "core/signature/Pkcs7Validator.h"
#include "core/signature/VerificationResult.h"

#include <map>
#include <memory>
#include <string>

namespace BramoInstaller::SignClient {

/// A DER-encoded PKCS#7 SignedData over bytes held by the caller, verified against digests handed in.
/// Signing is not part of this library.
class Pkcs7Signature
{
public:
    /// The bytes are borrowed and must outlive the object.
    Pkcs7Signature(const unsigned char* data, size_t length);
    virtual ~Pkcs7Signature();
    Pkcs7Signature(const Pkcs7Signature&) = delete;
    Pkcs7Signature& operator=(const Pkcs7Signature&) = delete;

    /// Parses the signature and answers the digest type its first signer names. Throws
    /// Pkcs7NotSignedException when it is not SignedData, InvalidFileStructureException without signers
    /// and Pkcs7InnerException for anything else.
    virtual DigestType GetDigestType();

    /// Hands over the digest calculated over the data file; key 0 is the one verification uses.
    void SetDigest(int key, std::unique_ptr<Digest> digest);
    Digest* GetDigest(int key) const;

    /// Checks the signers against digest 0 and, with checkChain, their certificates against the trust
    /// roots. Never throws: failures become the result, with the reason in details.
    virtual VerificationResult Verify(bool checkChain, std::string& details);

private:
    void CreateValidator();

    const unsigned char* data;
    size_t length;
    std::map<int, std::unique_ptr<Digest>> digests;
    std::unique_ptr<pkcs7internal::Pkcs7Validator> validator;
};

} // namespace BramoInstaller::SignClient
