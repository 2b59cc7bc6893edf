#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// How a signature is made.
struct SignatureOptions
{
    /// The leaf that signs (see CreateLeaf); empty for the default code-signing leaf.
    QString signer;
    /// The message digest, as openssl names it ("sha256", "sha512", "md5", ...).
    QString digest = QStringLiteral("sha256");
    /// No authenticated attributes: the RSA signature covers the file digest itself.
    bool noAttributes = false;
    /// RSA-PSS padding instead of PKCS#1 v1.5.
    bool pss = false;
    /// Carry the intermediate certificate in the signature, so the chain can be built.
    bool includeIntermediate = true;
    /// "DER" or "PEM".
    QString outputForm = QStringLiteral("DER");
};

/// A certificate authority made for one test run with the openssl command-line tool: a self-signed
/// root, an intermediate below it and code-signing leaves below the intermediate, all RSA, all kept as
/// PEM files in a folder the caller owns. It signs files with detached PKCS#7 signatures
/// ("openssl cms -sign -binary -outform DER") and cross-checks them with "openssl cms -verify".
class TestCertificateAuthority
{
public:
    using SignOptions = SignatureOptions;

    /// Creates the root, the intermediate and the default leaf (subject "CN=<name> Signer,O=<name>",
    /// extended key usage code signing) in directory. Check IsValid().
    explicit TestCertificateAuthority(const QString& directory,
                                      const QString& name = QStringLiteral("Bramo Test"));

    bool IsValid() const { return valid; }
    /// What the last failing openssl call printed.
    QString GetError() const { return error; }

    QString RootCertificatePath() const;
    QString IntermediateCertificatePath() const;
    QString CertificatePath(const QString& leaf = QString()) const;
    /// The default leaf's subject as "CN=...,O=...".
    QString SignerSubject() const;

    /// Another leaf below the intermediate. extendedKeyUsage is openssl's value ("codeSigning",
    /// "serverAuth", ...); empty leaves the extension out. A negative validity makes a certificate that
    /// expired before it became valid.
    bool CreateLeaf(const QString& leaf, const QString& commonName, const QString& extendedKeyUsage,
                    int validDays = 3650);

    /// Writes the detached signature of file to signature.
    bool Sign(const QString& file, const QString& signature, const SignOptions& options = {});
    /// What "openssl cms -verify" says of the pair with this authority's root as the only trust anchor.
    bool OpenSslVerifies(const QString& file, const QString& signature);

    /// Copies the root certificate into the trust folder under the given file name.
    bool InstallRoot(const QString& trustDirectory,
                     const QString& fileName = QStringLiteral("test-root.pem")) const;
    /// The SHA-256 of the leaf's SubjectPublicKeyInfo, in lower-case hexadecimal.
    QString PublicKeySha256(const QString& leaf = QString());

private:
    bool RunOpenSsl(const QStringList& arguments);
    QString FilePath(const QString& name) const;
    bool CreateCertificate(const QString& name, const QString& subject, const QString& issuer,
                           const QString& extensions, int serial, int validDays = 3650);

    QString directory;
    QString name;
    QString error;
    QByteArray lastOutput;
    bool valid = false;
};

} // namespace BramoInstaller::TestSupport
