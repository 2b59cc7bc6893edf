/*
 * Turns files made by a test certificate authority into the two ends of a TLS handshake on
 * loopback: the certificates and key a server presents, and the root that clients in this process
 * accept.
 */
#include "tests/support/TlsServerIdentity.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSslConfiguration>

namespace BramoInstaller::TestSupport {

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

LoopbackHttpServer::TlsIdentity LoopbackTlsIdentity(TestCertificateAuthority& authority)
{
    EXPECT_TRUE(authority.CreateLeaf(QStringLiteral("server"), QStringLiteral("127.0.0.1"),
                                     QStringLiteral("serverAuth")))
        << authority.GetError().toStdString();
    const QString certificate = authority.CertificatePath(QStringLiteral("server"));
    LoopbackHttpServer::TlsIdentity identity;
    // The leaf comes first and its issuer after it, the order TLS expects; a client that trusts
    // only the root needs the intermediate to link the two.
    identity.certificateChain = {QSslCertificate(ReadAll(certificate)),
                                 QSslCertificate(ReadAll(authority.IntermediateCertificatePath()))};
    // The key is read from beside the certificate: "server.pem" leads to "server.key".
    QString keyPath = certificate;
    keyPath.replace(QStringLiteral(".pem"), QStringLiteral(".key"));
    identity.key = QSslKey(ReadAll(keyPath), QSsl::Rsa);
    EXPECT_FALSE(identity.key.isNull());
    return identity;
}

void TrustTestRoot(const TestCertificateAuthority& authority)
{
    // Extending a copy of the current default keeps the authorities already in it.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(QSslCertificate::fromPath(authority.RootCertificatePath()));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace BramoInstaller::TestSupport
