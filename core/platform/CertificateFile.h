#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace BramoInstaller::Platform {

/// The X.509 certificates of one file, read as DER and, when that fails, as PEM (which may hold several).
/// Only what the certificate stores need is kept: the DER form and the properties that choose a store.
class CertificateFile
{
public:
    struct Entry
    {
        QByteArray der;
        /// Lower-case hexadecimal SHA-1 digest of the DER form.
        QString thumbprint;
        /// The certificate is its own issuer and its signature verifies with its own key.
        bool selfSigned = false;
        /// Its key usage allows signing certificates.
        bool canSignCertificates = false;
    };

    enum class Format
    {
        None,
        Der,
        Pem
    };

    /// Never throws; a missing or unreadable file gives no certificates.
    static CertificateFile Read(const QString& path);

    Format GetFormat() const { return format; }
    QList<Entry> GetCertificates() const { return certificates; }

    /// The SHA-1 thumbprint of DER bytes as lower-case hexadecimal.
    static QString Thumbprint(const QByteArray& der);

private:
    Format format = Format::None;
    QList<Entry> certificates;
};

} // namespace BramoInstaller::Platform
