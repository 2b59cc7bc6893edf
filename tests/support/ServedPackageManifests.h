#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

class BootstrapperMachine;
class LoopbackHttpServer;

/// The channel and package manifests a bootstrapper's package preparation looks for, signed by the
/// machine's test root and served by a loopback server.
class ServedPackageManifests
{
public:
    /// Both outlive this object.
    ServedPackageManifests(BootstrapperMachine& machine, LoopbackHttpServer& server);

    /// Serves the content at the path and its detached signature at path + ".sig"; with a bad signature
    /// the signature is made over other bytes by the same signer. Fails the calling test when it cannot.
    void ServeSigned(const QString& path, const QByteArray& content, bool badSignature = false);
    /// A package manifest of "bramo.sample.package" whose product entry has the id and version.
    static QByteArray PackageManifest(const QString& productId, const QString& productVersion);
    /// Serves the package manifest below the folder; returns a channel's reference to it under the id and
    /// version, whose digest is that of other bytes when wrongChecksum is set.
    QString ServePackage(const QString& folder, const QString& id, const QString& version,
                         const QByteArray& manifest, bool badSignature = false, bool wrongChecksum = false);
    /// Serves a channel manifest of the package references below the folder (unless served is false);
    /// returns the bootstrapper manifest's include of it for packages in the version range.
    QString ServeChannel(const QString& folder, const QStringList& packages, bool served = true,
                         bool badSignature = false, const QString& range = QStringLiteral("[1.0,2.0)"));
    /// The path of the package manifest that ServePackage serves below the folder.
    static QString PackageManifestPath(const QString& folder);

private:
    BootstrapperMachine& machine;
    LoopbackHttpServer& server;
};

} // namespace BramoInstaller::TestSupport
