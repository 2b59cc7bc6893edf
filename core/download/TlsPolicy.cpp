#include "core/download/TlsPolicy.h"

#include "core/signature/TrustStore.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSslCertificate>
#include <QSslCipher>
#include <QSslConfiguration>

#include <openssl/crypto.h>

#include <atomic>

namespace BramoInstaller::Core::DownloadManager {

namespace {

std::atomic<bool> applied{false};
std::atomic<bool> rootsAdded{false};

// Before main, so it comes ahead of any other use of the TLS library in a program with downloads.
[[maybe_unused]] const bool tlsLibraryStarted = (TlsPolicy::InitializeTlsLibrary(), true);
QMutex setUpMutex;

} // namespace

QList<QSslCertificate> TlsPolicy::TrustFolderRoots()
{
    const QDir folder(QFile::decodeName(SignClient::TrustStore::GetTrustDirectory().c_str()));
    QList<QSslCertificate> roots;
    for (const QString& name :
         folder.entryList({QStringLiteral("*.pem"), QStringLiteral("*.crt")}, QDir::Files, QDir::Name)) {
        roots += QSslCertificate::fromPath(folder.filePath(name), QSsl::Pem,
                                           QSslCertificate::PatternSyntax::FixedString);
    }
    return roots;
}

QStringList TlsPolicy::AllowedCiphers()
{
    return {
        QStringLiteral("TLS_AES_256_GCM_SHA384"),      QStringLiteral("TLS_AES_128_GCM_SHA256"),
        QStringLiteral("TLS_AES_128_CCM_SHA256"),      QStringLiteral("TLS_CHACHA20_POLY1305_SHA256"),
        QStringLiteral("ECDHE-RSA-AES256-GCM-SHA384"), QStringLiteral("ECDHE-ECDSA-AES256-GCM-SHA384"),
        QStringLiteral("ECDHE-RSA-AES128-GCM-SHA256"), QStringLiteral("ECDHE-ECDSA-AES128-GCM-SHA256"),
    };
}

bool TlsPolicy::IsApplied()
{
    return applied.load();
}

void TlsPolicy::InitializeTlsLibrary()
{
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
}

void TlsPolicy::ApplyTlsDefaults()
{
    InitializeTlsLibrary();
    QMutexLocker locker(&setUpMutex);
    if (applied.load()) {
        return;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setSslOption(QSsl::SslOptionDisableCompression, true);
    configuration.setSslOption(QSsl::SslOptionDisableLegacyRenegotiation, true);

    QStringList supported;
    for (const QSslCipher& cipher : QSslConfiguration::supportedCiphers()) {
        supported.append(cipher.name());
    }
    QStringList kept;
    for (const QString& name : AllowedCiphers()) {
        if (supported.contains(name)) {
            kept.append(name);
        }
    }
    configuration.setCiphers(kept.join(QLatin1Char(':')));
    QSslConfiguration::setDefaultConfiguration(configuration);
    applied.store(true);
}

void TlsPolicy::AddTrustFolderRoots()
{
    if (rootsAdded.load()) {
        return;
    }
    QMutexLocker locker(&setUpMutex);
    if (rootsAdded.load()) {
        return;
    }
    // The roots a machine's administrator put into the trust folder vouch for servers too, so a
    // repository served with its own certificate (an intranet, the demo repository) is reachable.
    // Setting any root ends Qt's loading of the system roots on demand: they are listed in full then,
    // which costs a noticeable part of a start-up, so it waits for the first connection that may use them.
    const QList<QSslCertificate> roots = TrustFolderRoots();
    if (!roots.isEmpty()) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + roots);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
    rootsAdded.store(true);
}

} // namespace BramoInstaller::Core::DownloadManager
