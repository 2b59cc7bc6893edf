/*
 * Parses a DER PKCS#7 block and turns the outcome of its check into a result code with a text. The
 * caller hands in the digest calculated over the file under key 0, then calls Verify, which parses
 * on demand through GetDigestType and passes the digest to the Pkcs7Validator. GetDigestType can
 * also run first, to learn which digest to calculate; the validator it builds is then kept for
 * Verify.
 */
#include "core/signature/Pkcs7Signature.h"

#include "core/signature/OpenSslHandles.h"
#include "core/signature/SignClientExceptions.h"

#include <openssl/objects.h>

#include <climits>

namespace BramoInstaller::SignClient {

namespace {

// Adds to what is already there: when CheckSigner sets details and then throws, the reader gets
// both texts, separated by one space.
void AppendDetail(std::string& details, const char* text)
{
    if (!details.empty()) {
        details += ' ';
    }
    details += text;
}

} // namespace

Pkcs7Signature::Pkcs7Signature(const unsigned char* signatureData, size_t signatureLength)
    : data(signatureData), length(signatureLength)
{
}

Pkcs7Signature::~Pkcs7Signature() = default;

void Pkcs7Signature::CreateValidator()
{
    // BIO_new_mem_buf takes an int length and treats a negative one as a request to measure a C
    // string, so a larger size has to stop before the cast.
    if (length > static_cast<size_t>(INT_MAX)) {
        throw InvalidFileStructureException("Cannot read pkcs7 data");
    }
    BioPtr input(BIO_new_mem_buf(data, static_cast<int>(length)));
    if (!input) {
        throw InvalidFileStructureException("Cannot read pkcs7 data");
    }
    Pkcs7Ptr parsed(d2i_PKCS7_bio(input.get(), nullptr));
    if (!parsed) {
        throw Pkcs7InnerException("Pkcs7 is corrupted:" + TakeOpenSslErrorText());
    }
    // Must precede building the validator, which reads the d.sign member of a union that is only
    // meaningful for signed data.
    if (OBJ_obj2nid(parsed->type) != NID_pkcs7_signed) {
        throw Pkcs7NotSignedException("Data provided is not a signature");
    }
    validator = std::make_unique<pkcs7internal::Pkcs7Validator>(std::move(parsed));
}

DigestType Pkcs7Signature::GetDigestType()
{
    try {
        CreateValidator();
        STACK_OF(PKCS7_SIGNER_INFO)* signers = PKCS7_get_signer_info(validator->GetPkcs7());
        if (signers == nullptr || sk_PKCS7_SIGNER_INFO_num(signers) <= 0) {
            throw InvalidFileStructureException(
                "Signature is corrupted. Signature does not contain any signer information");
        }
        PKCS7_SIGNER_INFO* first = sk_PKCS7_SIGNER_INFO_value(signers, 0);
        const DigestType type = NidToDigestType(OBJ_obj2nid(first->digest_alg->algorithm));
        RequireAcceptedSignatureDigest(type);
        validator->SetDigestType(type);
        return type;
    } catch (const Pkcs7NotSignedException&) {
        throw;
    } catch (const InvalidFileStructureException&) {
        throw;
    } catch (const Pkcs7InnerException&) {
        throw;
    } catch (const std::exception& other) {
        // Any other std::exception is rewrapped, so that callers need to handle just the three
        // types rethrown above.
        throw Pkcs7InnerException(other.what());
    }
}

void Pkcs7Signature::SetDigest(int key, std::unique_ptr<Digest> digest)
{
    digests[key] = std::move(digest);
}

Digest* Pkcs7Signature::GetDigest(int key) const
{
    const auto found = digests.find(key);
    return found != digests.end() ? found->second.get() : nullptr;
}

VerificationResult Pkcs7Signature::Verify(bool checkChain, std::string& details)
{
    Digest* digest = GetDigest(0);
    if (digest == nullptr) {
        details = "Calculated digest is not passed for PKCS#7 verification";
        return VerificationResult::Error;
    }
    try {
        if (!validator) {
            GetDigestType();
        }
        const unsigned char* value = digest->GetValue();
        const bool valid =
            validator->Validate(value, static_cast<size_t>(digest->GetSize()), checkChain, details);
        // A false answer can come from the RSA check or from the certificate chain; both give
        // InvalidHash, and details tells them apart.
        return valid ? VerificationResult::Signed : VerificationResult::InvalidHash;
    } catch (const DigestMismatchException& e) {
        AppendDetail(details, e.what());
        return VerificationResult::InvalidHash;
    } catch (const Pkcs7NotSignedException& e) {
        AppendDetail(details, e.what());
        return VerificationResult::InvalidSignature;
    } catch (const InvalidFileStructureException& e) {
        AppendDetail(details, e.what());
        return VerificationResult::InvalidSignature;
    } catch (const std::exception& e) {
        // Pkcs7InnerException ends up here, so a structure that cannot be parsed is an Error, not
        // an InvalidSignature.
        AppendDetail(details, e.what());
        return VerificationResult::Error;
    }
}

} // namespace BramoInstaller::SignClient
