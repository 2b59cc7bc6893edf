#pragma once

#include <QByteArray>
#include <QString>

namespace BramoInstaller::Platform {

/// The system's certificate stores: one folder per store name ("root", "ca", "trustedpublisher", ...), each
/// certificate a PEM file named by its SHA-1 thumbprint. The machine's stores lie under
/// "<root>/var/lib/bramo/certificates", the user's under "$XDG_DATA_HOME/bramo/certificates". Importing is
/// idempotent: a certificate already in the store is left as it is. A test may substitute its own store.
class CertificateStore
{
public:
    enum class Scope
    {
        Machine,
        User
    };

    virtual ~CertificateStore();

    /// The folder that holds the stores of the scope.
    static QString Location(Scope scope);
    /// The folder of one store; empty when the name is not a plain store name (letters and digits).
    static QString StoreDirectory(Scope scope, const QString& storeName);

    /// Imports one DER-encoded certificate. False with a reason in error when the bytes are no certificate,
    /// the store name is not a plain name, or the file cannot be written. Never throws.
    virtual bool Import(Scope scope, const QString& storeName, const QByteArray& der, QString& error);
    /// Whether a certificate with the thumbprint lies in the store.
    virtual bool Contains(Scope scope, const QString& storeName, const QString& thumbprint) const;
};

} // namespace BramoInstaller::Platform
