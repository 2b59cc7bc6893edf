/*
 * Turns the bytes of a file into plain certificate entries. Read tries them as one DER certificate
 * and only then walks them as PEM blocks, while Describe reduces each OpenSSL object to the values
 * of an Entry. The format stays None exactly when the list is empty. Errors of failed attempts are
 * cleared from OpenSSL's queue, so they do not turn up in the error text of a later, unrelated
 * call.
 */
#include "core/platform/CertificateFile.h"

#include "core/signature/OpenSslHandles.h"

#include <QCryptographicHash>
#include <QFile>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace BramoInstaller::Platform {

namespace {

using SignClient::BioPtr;
using SignClient::X509Ptr;

// Certificates above this size are not certificates a package ships; reading stops there.
constexpr qint64 maximumFileSize = 16 * 1024 * 1024;

CertificateFile::Entry Describe(X509* certificate)
{
    CertificateFile::Entry entry;
    unsigned char* buffer = nullptr;
    // Given a null buffer, i2d_X509 allocates one, which is why it is freed below. Encoding again
    // also gives a certificate read from PEM the same bytes and thumbprint as its DER file.
    const int length = i2d_X509(certificate, &buffer);
    if (length > 0) {
        entry.der = QByteArray(reinterpret_cast<const char*>(buffer), length);
    }
    OPENSSL_free(buffer);
    entry.thumbprint = CertificateFile::Thumbprint(entry.der);
    // The flags are computed by the extension cache; EXFLAG_SS says issuer equals subject and, with a key
    // identifier present, that they match. The signature check makes "self-signed" mean what it says.
    const uint32_t flags = X509_get_extension_flags(certificate);
    X509_NAME* subject = X509_get_subject_name(certificate);
    X509_NAME* issuer = X509_get_issuer_name(certificate);
    EVP_PKEY* key = X509_get0_pubkey(certificate);
    entry.selfSigned = (flags & EXFLAG_SS) != 0 && X509_NAME_cmp(subject, issuer) == 0 && key != nullptr &&
                       X509_verify(certificate, key) == 1;
    // Without a key usage extension X509_get_key_usage returns all bits set, so the flag must also
    // show that the extension is present.
    entry.canSignCertificates =
        (X509_get_key_usage(certificate) & KU_KEY_CERT_SIGN) != 0 && (flags & EXFLAG_KUSAGE) != 0;
    ERR_clear_error();
    return entry;
}

} // namespace

QString CertificateFile::Thumbprint(const QByteArray& der)
{
    return QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex());
}

CertificateFile CertificateFile::Read(const QString& path)
{
    CertificateFile result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumFileSize) {
        return result;
    }
    const QByteArray bytes = file.readAll();
    const auto* cursor = reinterpret_cast<const unsigned char*>(bytes.constData());
    X509Ptr der(d2i_X509(nullptr, &cursor, bytes.size()));
    if (der) {
        result.format = Format::Der;
        result.certificates.append(Describe(der.get()));
        return result;
    }
    ERR_clear_error();
    // The BIO reads straight from bytes without copying them, so bytes has to outlive it.
    BioPtr bio(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
    while (bio) {
        // A null result means the end of the data or a block that cannot be parsed; both end the
        // loop and keep what was read before. A bundle of three gives three entries in file order.
        X509Ptr pem(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
        if (!pem) {
            break;
        }
        result.certificates.append(Describe(pem.get()));
    }
    ERR_clear_error();
    if (!result.certificates.isEmpty()) {
        result.format = Format::Pem;
    }
    return result;
}

} // namespace BramoInstaller::Platform
