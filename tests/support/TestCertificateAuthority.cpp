/*
 * Drives the openssl command line to build a three-level chain and to sign and check files with
 * it. Each certificate is a set of files sharing a base name (.key, .csr, .pem), and that name is
 * how later calls refer to an issuer or signer. All openssl calls go through RunOpenSsl, which
 * keeps the latest standard output and the latest failure. The constructor must have written
 * extensions.cnf before a leaf can be made, because CreateLeaf appends to it.
 */
#include "tests/support/TestCertificateAuthority.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace BramoInstaller::TestSupport {

namespace {

const char defaultLeaf[] = "signer";

// Extension sections selected by name when a certificate is issued. With pathlen:0 the
// intermediate may issue leaves but no further authority.
const char extensionsConfig[] = R"([root_ext]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[intermediate_ext]
basicConstraints = critical, CA:TRUE, pathlen:0
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[leaf_ext]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
)";

} // namespace

TestCertificateAuthority::TestCertificateAuthority(const QString& folder, const QString& authorityName)
    : directory(folder), name(authorityName)
{
    QDir().mkpath(directory);
    WriteFile(FilePath(QStringLiteral("extensions.cnf")), extensionsConfig);
    // The order matters, as each certificate is signed with the key of the one before it; the
    // chain stops at the first failure. For the name "Bramo Test" the root's subject becomes
    // "/CN=Bramo Test Root/O=Bramo Test".
    valid = CreateCertificate(QStringLiteral("root"), QStringLiteral("/CN=%1 Root/O=%1").arg(name), QString(),
                              QStringLiteral("root_ext"), 1) &&
            CreateCertificate(QStringLiteral("intermediate"),
                              QStringLiteral("/CN=%1 Intermediate/O=%1").arg(name), QStringLiteral("root"),
                              QStringLiteral("intermediate_ext"), 2) &&
            CreateLeaf(defaultLeaf, name + QStringLiteral(" Signer"), QStringLiteral("codeSigning"));
}

QString TestCertificateAuthority::FilePath(const QString& file) const
{
    return QDir(directory).filePath(file);
}

bool TestCertificateAuthority::RunOpenSsl(const QStringList& arguments)
{
    const ProcessResult result = RunProcess(QStringLiteral("openssl"), arguments, directory);
    // Overwritten by each run, successful or not, while the error text changes only on failure and
    // so outlives later successes.
    lastOutput = result.standardOutput;
    if (result.exitCode != 0) {
        error = QStringLiteral("openssl %1: %2")
                    .arg(arguments.join(' '), QString::fromUtf8(result.standardError));
        return false;
    }
    return true;
}

// Works in two steps: a request with a fresh unencrypted key, then a certificate issued from it.
// An empty issuer makes it self-signed; otherwise the issuer's .pem and .key must already exist in
// the folder. A slash inside a subject value would start a new field.
bool TestCertificateAuthority::CreateCertificate(const QString& certificate, const QString& subject,
                                                 const QString& issuer, const QString& extensions, int serial,
                                                 int validDays)
{
    const QString key = FilePath(certificate + ".key");
    const QString request = FilePath(certificate + ".csr");
    if (!RunOpenSsl({"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", request, "-subj",
                     subject})) {
        return false;
    }
    QStringList arguments{"x509",        "-req",
                          "-in",         request,
                          "-days",       QString::number(validDays),
                          "-set_serial", QString::number(serial),
                          "-extfile",    FilePath("extensions.cnf"),
                          "-extensions", extensions,
                          "-out",        FilePath(certificate + ".pem")};
    if (issuer.isEmpty()) {
        arguments << "-signkey" << key;
    } else {
        arguments << "-CA" << FilePath(issuer + ".pem") << "-CAkey" << FilePath(issuer + ".key");
    }
    return RunOpenSsl(arguments);
}

bool TestCertificateAuthority::CreateLeaf(const QString& leaf, const QString& commonName,
                                          const QString& extendedKeyUsage, int validDays)
{
    QString section = QStringLiteral("leaf_ext");
    if (!extendedKeyUsage.isEmpty()) {
        // A leaf with an extended key usage gets its own section, such as "leaf_signer_ext" for
        // the default leaf, so leaves with different usages can share one file. The file object
        // ends with this block, which flushes the section to disk before openssl reads it.
        section = QStringLiteral("leaf_%1_ext").arg(leaf);
        QFile config(FilePath("extensions.cnf"));
        if (!config.open(QIODevice::Append)) {
            return false;
        }
        config.write(
            QStringLiteral("[%1]\nbasicConstraints = CA:FALSE\nkeyUsage = critical, digitalSignature\n"
                           "extendedKeyUsage = %2\nsubjectKeyIdentifier = hash\n"
                           "authorityKeyIdentifier = keyid\n")
                .arg(section, extendedKeyUsage)
                .toUtf8());
    }
    // Shared by all authorities in the process; the first leaf gets 101. A CMS signature
    // identifies its signer by issuer and serial number, so leaves of one intermediate must not
    // share a serial.
    static int serial = 100;
    return CreateCertificate(leaf, QStringLiteral("/CN=%1/O=%2").arg(commonName, name),
                             QStringLiteral("intermediate"), section, ++serial, validDays);
}

QString TestCertificateAuthority::RootCertificatePath() const
{
    return FilePath("root.pem");
}

QString TestCertificateAuthority::IntermediateCertificatePath() const
{
    return FilePath("intermediate.pem");
}

QString TestCertificateAuthority::CertificatePath(const QString& leaf) const
{
    return FilePath((leaf.isEmpty() ? QString(defaultLeaf) : leaf) + ".pem");
}

QString TestCertificateAuthority::SignerSubject() const
{
    return QStringLiteral("CN=%1 Signer,O=%1").arg(name);
}

bool TestCertificateAuthority::Sign(const QString& file, const QString& signature, const SignOptions& options)
{
    const QString leaf = options.signer.isEmpty() ? QString(defaultLeaf) : options.signer;
    // "-binary" keeps openssl from converting line ends, so the signature covers the file's exact
    // bytes. The content is left out of the output because "-nodetach" is not given.
    QStringList arguments{"cms",
                          "-sign",
                          "-binary",
                          "-in",
                          file,
                          "-signer",
                          FilePath(leaf + ".pem"),
                          "-inkey",
                          FilePath(leaf + ".key"),
                          "-md",
                          options.digest,
                          "-outform",
                          options.outputForm,
                          "-out",
                          signature};
    if (options.noAttributes) {
        arguments << "-noattr";
    }
    if (options.pss) {
        arguments << "-keyopt"
                  << "rsa_padding_mode:pss";
    }
    // The leaf's certificate is embedded anyway; without the intermediate, a verifier that knows
    // just the root cannot complete the chain.
    if (options.includeIntermediate) {
        arguments << "-certfile" << IntermediateCertificatePath();
    }
    return RunOpenSsl(arguments);
}

bool TestCertificateAuthority::OpenSslVerifies(const QString& file, const QString& signature)
{
    // Only the root is supplied, so the intermediate must come from the signature itself.
    // "-purpose any" is needed because the default check expects an e-mail signing certificate,
    // which a code-signing leaf is not. A PEM signature fails here, as the input form is fixed to
    // DER.
    return RunOpenSsl({"cms", "-verify", "-binary", "-inform", "DER", "-in", signature, "-content", file,
                       "-CAfile", RootCertificatePath(), "-purpose", "any", "-out", "/dev/null"});
}

bool TestCertificateAuthority::InstallRoot(const QString& trustDirectory, const QString& fileName) const
{
    QDir().mkpath(trustDirectory);
    const QString target = QDir(trustDirectory).filePath(fileName);
    // QFile::copy does not overwrite, so an earlier root of the same name has to go first.
    QFile::remove(target);
    return QFile::copy(RootCertificatePath(), target);
}

QString TestCertificateAuthority::PublicKeySha256(const QString& leaf)
{
    if (!RunOpenSsl({"x509", "-in", CertificatePath(leaf), "-noout", "-pubkey"})) {
        return {};
    }
    const QByteArray pem = lastOutput;
    QByteArray base64;
    for (const QByteArray& line : pem.split('\n')) {
        // Dropping the BEGIN and END lines leaves the base64 text of the DER-encoded key, and the
        // hash is taken over those decoded bytes, not over the PEM text.
        if (!line.startsWith("-----")) {
            base64 += line.trimmed();
        }
    }
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromBase64(base64), QCryptographicHash::Sha256).toHex());
}

} // namespace BramoInstaller::TestSupport
