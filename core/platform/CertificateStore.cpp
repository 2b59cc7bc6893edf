/*
 * Stores certificates as files whose name is the thumbprint of their DER form. Import checks the
 * store name, then the bytes, then whether the file is already there, and touches the disk only
 * after that. Import and Contains both build the path from StoreDirectory and the thumbprint, so
 * they agree on where a certificate lies without an index.
 */
#include "core/platform/CertificateStore.h"

#include "core/platform/AtomicFile.h"
#include "core/platform/CertificateFile.h"
#include "core/platform/KnownFolders.h"
#include "core/platform/SystemRoots.h"
#include "core/signature/OpenSslHandles.h"
#include "core/utils/PathValidation.h"
#include "core/utils/ProtectedDirectory.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <openssl/err.h>
#include <openssl/pem.h>

namespace BramoInstaller::Platform {

namespace {

// An empty result means failure, with the reason in error. The parser must stop exactly at the end
// of the input: with 10 bytes left over, the cursor ends 10 short and the data is refused. Import
// hashes the input as given, so extra bytes would file the same certificate under a second name.
QByteArray ToPem(const QByteArray& der, QString& error)
{
    const auto* cursor = reinterpret_cast<const unsigned char*>(der.constData());
    SignClient::X509Ptr certificate(d2i_X509(nullptr, &cursor, der.size()));
    if (!certificate || cursor != reinterpret_cast<const unsigned char*>(der.constData()) + der.size()) {
        ERR_clear_error();
        error = QStringLiteral("the data is not one DER-encoded certificate");
        return {};
    }
    SignClient::BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509(bio.get(), certificate.get()) != 1) {
        error = QString::fromStdString(SignClient::TakeOpenSslErrorText());
        return {};
    }
    char* data = nullptr;
    // The pointer leads into memory the BIO owns, so the bytes are copied out before it is freed
    // on return.
    const long length = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, static_cast<int>(length));
}

bool EnsureDirectory(const QString& directory, QString& error)
{
    const QFileInfo info(directory);
    // A link to a folder also answers isDir, hence the second test; only a real folder is taken as
    // it stands.
    if (info.isDir() && !info.isSymLink()) {
        return true;
    }
    if (Core::Utils::IsPathMaliciousRecursive(directory) ||
        !Core::Utils::CreateProtectedDirectory(directory, true)) {
        error = QStringLiteral("cannot create the store folder '%1'").arg(directory);
        return false;
    }
    return true;
}

} // namespace

CertificateStore::~CertificateStore() = default;

QString CertificateStore::Location(Scope scope)
{
    if (scope == Scope::Machine) {
        return SystemRoots::Below(QStringLiteral("var/lib/bramo/certificates"));
    }
    return QDir::cleanPath(KnownFolders::UserData() + QStringLiteral("/bramo/certificates"));
}

QString CertificateStore::StoreDirectory(Scope scope, const QString& storeName)
{
    // Dots and slashes do not match, so "../ca" or "a/b" gives an empty path and a store lies
    // directly below Location.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!plainName.match(storeName).hasMatch()) {
        return QString();
    }
    return Location(scope) + QLatin1Char('/') + storeName;
}

bool CertificateStore::Import(Scope scope, const QString& storeName, const QByteArray& der, QString& error)
{
    // The caller's string may hold an earlier reason, which must not remain after a success.
    error.clear();
    const QString directory = StoreDirectory(scope, storeName);
    if (directory.isEmpty()) {
        error = QStringLiteral("'%1' is not a certificate store name").arg(storeName);
        return false;
    }
    const QByteArray pem = ToPem(der, error);
    if (pem.isEmpty()) {
        return false;
    }
    const QString thumbprint = CertificateFile::Thumbprint(der);
    // Comes after the parsing, so bad bytes fail in any case, and before the folder is created, so
    // a repeated import writes nothing.
    if (Contains(scope, storeName, thumbprint)) {
        return true;
    }
    if (!EnsureDirectory(directory, error)) {
        return false;
    }
    AtomicFile file(directory + QLatin1Char('/') + thumbprint + QStringLiteral(".pem"));
    if (!file.Open() || !file.Write(pem.constData(), static_cast<std::size_t>(pem.size())) ||
        !file.Commit()) {
        error = file.GetErrorString();
        return false;
    }
    return true;
}

bool CertificateStore::Contains(Scope scope, const QString& storeName, const QString& thumbprint) const
{
    const QString directory = StoreDirectory(scope, storeName);
    if (directory.isEmpty()) {
        return false;
    }
    // The name is compared as spelled, so the thumbprint must be in the lower-case form that
    // CertificateFile::Thumbprint returns. isFile follows links, so a link is refused separately.
    const QFileInfo info(directory + QLatin1Char('/') + thumbprint + QStringLiteral(".pem"));
    return info.isFile() && !info.isSymLink();
}

} // namespace BramoInstaller::Platform
