/*
 * Decides whether a parsed PKCS#7 SignedData vouches for a file digest. Validate stores the
 * digest, compares any attached content with it, then has CheckSigners test the attributes and RSA
 * signature signer by signer, and last, if asked, CheckCertificateChain follows the signers'
 * certificates to the roots of the current TrustStore. The digest type must be set before
 * Validate, because CheckSigner reads it. A bad RSA signature or a refused chain comes back as
 * false with details filled, while a digest mismatch or a malformed structure throws.
 */
#include "core/signature/Pkcs7Validator.h"

#include "core/signature/RsaCsp.h"
#include "core/signature/SignClientExceptions.h"
#include "core/signature/TrustStore.h"

#include <openssl/objects.h>
#include <openssl/x509v3.h>

#include <algorithm>

namespace BramoInstaller::SignClient::pkcs7internal {

namespace {

const char noSignersMessage[] = "Signature is corrupted. Signature does not contain any signer information";
const char chainFailed[] = "Signature certificate verification failed.";

// Pkcs7Signature::GetDigestType made this check for the first signer; here it is repeated for the
// signer at hand, as later ones may name another algorithm.
DigestType SignerDigestType(PKCS7_SIGNER_INFO* signer)
{
    const DigestType type = NidToDigestType(OBJ_obj2nid(signer->digest_alg->algorithm));
    RequireAcceptedSignatureDigest(type);
    return type;
}

std::vector<unsigned char> DigestOf(DigestType type, const unsigned char* data, size_t length)
{
    Digest digest(type);
    digest.Update(data, length);
    const unsigned char* value = digest.GetValue();
    return std::vector<unsigned char>(value, value + digest.GetSize());
}

// The bytes the RSA signature covers when the signer carries authenticated attributes: the digest of
// their DER SET OF encoding, after their message digest has been matched against the file's.
std::vector<unsigned char> AttributesDigest(PKCS7_SIGNER_INFO* signer, DigestType type,
                                            const std::vector<unsigned char>& fileDigest)
{
    ASN1_TYPE* messageDigest = PKCS7_get_signed_attribute(signer, NID_pkcs9_messageDigest);
    if (messageDigest == nullptr || messageDigest->type != V_ASN1_OCTET_STRING) {
        throw InvalidFileStructureException(
            "Signature is corrupted. Authenticated attributes do not contain message digest");
    }
    const ASN1_OCTET_STRING* value = messageDigest->value.octet_string;
    // Lengths are compared first, so std::equal does not read past a shorter attribute: 20 bytes
    // against a 32-byte file digest already fail here.
    if (static_cast<size_t>(value->length) != fileDigest.size() ||
        !std::equal(fileDigest.begin(), fileDigest.end(), value->data)) {
        throw DigestMismatchException("Signature is corrupted. Message digest mismatch");
    }
    // The signer hashed the attributes as a SET OF, not with the context tag they carry inside the
    // signature. PKCS7_ATTR_VERIFY writes that tag and keeps the received order, since sorting
    // them again could change the bytes. A null encoded makes OpenSSL allocate the buffer, which
    // OPENSSL_free must release.
    unsigned char* encoded = nullptr;
    const int length = ASN1_item_i2d(reinterpret_cast<ASN1_VALUE*>(signer->auth_attr), &encoded,
                                     ASN1_ITEM_rptr(PKCS7_ATTR_VERIFY));
    if (length <= 0) {
        throw Pkcs7InnerException("Authenticated attributes hash cannot be calculated");
    }
    std::vector<unsigned char> digest;
    // Should the digest throw, the buffer has no owner object that would free it.
    try {
        digest = DigestOf(type, encoded, static_cast<size_t>(length));
    } catch (...) {
        OPENSSL_free(encoded);
        throw;
    }
    OPENSSL_free(encoded);
    return digest;
}

} // namespace

Pkcs7Validator::Pkcs7Validator(Pkcs7Ptr parsed) : pkcs7(std::move(parsed)) {}

Pkcs7Validator::~Pkcs7Validator() = default;

STACK_OF(PKCS7_SIGNER_INFO) * Pkcs7Validator::RequireSigners(const char* message) const
{
    STACK_OF(PKCS7_SIGNER_INFO)* signers = PKCS7_get_signer_info(pkcs7.get());
    if (signers == nullptr || sk_PKCS7_SIGNER_INFO_num(signers) <= 0) {
        throw InvalidFileStructureException(message);
    }
    return signers;
}

// The result is borrowed from the certificate stack inside the PKCS#7 structure: it must not be
// freed and lives as long as that structure. Null means that the signature carries no certificates
// or none with this issuer and serial number.
X509* Pkcs7Validator::FindCertificate(PKCS7_SIGNER_INFO* signer) const
{
    PKCS7_ISSUER_AND_SERIAL* id = signer->issuer_and_serial;
    if (id == nullptr || pkcs7->d.sign->cert == nullptr) {
        return nullptr;
    }
    return X509_find_by_issuer_and_serial(pkcs7->d.sign->cert, id->issuer, id->serial);
}

bool Pkcs7Validator::Validate(const unsigned char* digest, size_t digestLength, bool checkChain,
                              std::string& details)
{
    PKCS7_SIGNED* signedData = pkcs7->d.sign;
    if (signedData == nullptr || signedData->contents == nullptr ||
        OBJ_obj2nid(signedData->contents->type) == NID_undef) {
        throw Pkcs7NotSignedException("No content info identifier found");
    }
    fileDigest.assign(digest, digest + digestLength);
    // A detached signature has no content and skips this step. Otherwise the tail is compared:
    // with 51 content bytes and a 32-byte digest, the bytes from offset 19 on must match.
    if (signedData->contents->d.ptr != nullptr) {
        // Attached content must end with the digest of the file it stands for.
        const ASN1_OCTET_STRING* content =
            PKCS7_type_is_data(signedData->contents) ? signedData->contents->d.data : nullptr;
        if (content == nullptr || static_cast<size_t>(content->length) < digestLength ||
            !std::equal(fileDigest.begin(), fileDigest.end(),
                        content->data + content->length - digestLength)) {
            throw Pkcs7NotSignedException("Signature certificate verification failed. ContentInfo mismatch.");
        }
    }
    if (!CheckSigners(details)) {
        return false;
    }
    return !checkChain || CheckCertificateChain(details);
}

// Stops at the first signer that fails; one good signer does not make up for a bad one.
bool Pkcs7Validator::CheckSigners(std::string& details)
{
    Prepare();
    STACK_OF(PKCS7_SIGNER_INFO)* signers = RequireSigners(noSignersMessage);
    for (int i = 0; i < sk_PKCS7_SIGNER_INFO_num(signers); ++i) {
        if (!CheckSigner(sk_PKCS7_SIGNER_INFO_value(signers, i), details)) {
            return false;
        }
    }
    return true;
}

bool Pkcs7Validator::CheckSigner(PKCS7_SIGNER_INFO* signer, std::string& details)
{
    const DigestType signerType = SignerDigestType(signer);
    std::vector<unsigned char> signedDigest;
    int nid = 0;
    // Without authenticated attributes the RSA signature covers the file digest directly. With
    // them it covers the digest of the attributes, and the file is bound through the message
    // digest that AttributesDigest compares.
    if (signer->auth_attr == nullptr || sk_X509_ATTRIBUTE_num(signer->auth_attr) == 0) {
        signedDigest = fileDigest;
        nid = DigestTypeToNid(digestType);
    } else {
        signedDigest = AttributesDigest(signer, digestType, fileDigest);
        nid = DigestTypeToNid(signerType);
    }
    X509* certificate = FindCertificate(signer);
    EVP_PKEY* key = certificate != nullptr ? X509_get0_pubkey(certificate) : nullptr;
    if (key == nullptr) {
        details = certificate == nullptr ? "Signature does not contain certificate info"
                                         : "Certificate does not contain public key";
        throw InvalidFileStructureException(
            "Signature is corrupted. Cannot get signer certificate public key");
    }
    if (signer->enc_digest == nullptr || signer->enc_digest->length <= 0) {
        throw InvalidFileStructureException("Signature is corrupted. Cannot locate encrypted digest");
    }
    // A key of the separate RSA-PSS type has another base id and is refused too; PSS signatures
    // are accepted from ordinary RSA keys.
    if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        throw Pkcs7InnerException("Unsupported format of the public key");
    }
    RsaCsp rsa(key);
    if (rsa.Verify(nid, signedDigest.data(), signedDigest.size(), signer->enc_digest->data,
                   static_cast<size_t>(signer->enc_digest->length)) != 1) {
        details = "RSA signature is not valid.";
        return false;
    }
    return true;
}

bool Pkcs7Validator::CheckCertificateChain(std::string& details)
{
    // Holding the shared pointer keeps this store alive for the whole loop, even if another thread
    // makes Current replace the cached one.
    const std::shared_ptr<const TrustStore> trust = TrustStore::Current();
    STACK_OF(PKCS7_SIGNER_INFO)* signers = PKCS7_get_signer_info(pkcs7.get());
    if (signers == nullptr || sk_PKCS7_SIGNER_INFO_num(signers) <= 0) {
        throw Pkcs7InnerException(std::string("Signature certificate verification failed. ") +
                                  noSignersMessage);
    }
    // Every signer must reach a trusted root, not only the last one.
    for (int i = 0; i < sk_PKCS7_SIGNER_INFO_num(signers); ++i) {
        X509* certificate = FindCertificate(sk_PKCS7_SIGNER_INFO_value(signers, i));
        if (certificate == nullptr) {
            throw Pkcs7InnerException("Signature certificate verification failed. Signature does not contain "
                                      "certificate information");
        }
        X509StoreContextPtr context(X509_STORE_CTX_new());
        if (!context) {
            throw Pkcs7InnerException(
                "Signature certificate verification failed. Cannot cretate X509_STORE_CTX object");
        }
        // The certificates from the signature serve as untrusted helpers for building the chain;
        // an anchor must come from the trust store.
        if (X509_STORE_CTX_init(context.get(), trust->GetStore(), certificate, pkcs7->d.sign->cert) != 1) {
            throw Pkcs7InnerException(
                "Signature certificate verification failed. Cannot initialize X509_STORE_CTX object");
        }
        // Validity dates are not checked, so a signature goes on verifying after its certificates
        // expire. The flag is set after init, which creates the context's parameters.
        X509_VERIFY_PARAM_set_flags(X509_STORE_CTX_get0_param(context.get()), X509_V_FLAG_NO_CHECK_TIME);
        const int verdict = X509_verify_cert(context.get());
        if (verdict < 0) {
            throw Pkcs7InnerException(std::string("Signature certificate verification failed. ") +
                                      X509_verify_cert_error_string(X509_STORE_CTX_get_error(context.get())));
        }
        if (verdict == 0) {
            details = chainFailed;
            return false;
        }
        const std::string subject = TrustStore::SubjectText(certificate);
        // A certificate without the extended key usage extension is not restricted and passes; one
        // that lists just server authentication fails.
        if ((X509_get_extension_flags(certificate) & EXFLAG_XKUSAGE) != 0 &&
            (X509_get_extended_key_usage(certificate) & XKU_CODE_SIGN) == 0) {
            details = std::string(chainFailed) + " The certificate of '" + subject +
                      "' is not meant for code signing.";
            return false;
        }
        if (!trust->IsAcceptedSigner(certificate)) {
            details = std::string(chainFailed) + " The signer '" + subject + "' is not an accepted signer.";
            return false;
        }
    }
    return true;
}

} // namespace BramoInstaller::SignClient::pkcs7internal
