/*
 * Builds a chain of JSON manifests as text, signs them on disk and publishes them with their
 * signatures on the loopback server. A test works from the inside out: PackageManifest gives the
 * innermost bytes, ServePackage serves them and returns a reference, and ServeChannel embeds such
 * references and returns the include for a bootstrapper manifest. The returned fragments carry the
 * server's URLs, which ties each level to the next. The flags break a single link each: a
 * signature, a checksum or the presence of the channel.
 */
#include "tests/support/ServedPackageManifests.h"

#include "tests/support/BootstrapperMachine.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {

ServedPackageManifests::ServedPackageManifests(BootstrapperMachine& machine, LoopbackHttpServer& server)
    : machine(machine), server(server)
{
}

void ServedPackageManifests::ServeSigned(const QString& path, const QByteArray& content, bool badSignature)
{
    // The path is appended as it stands, so it has to begin with a slash: "/a/b.json" is signed at
    // "served/a/b.json" below the machine's root.
    const QString file = machine.Machine().Path(QStringLiteral("served") + path);
    // For a bad signature the signed file is two bytes longer than the content served below. The
    // served JSON itself stays intact, so only a check of the signature can notice.
    WriteFile(file, badSignature ? content + "\n " : content);
    ASSERT_TRUE(machine.Sign(file));
    QFile signature(file + QStringLiteral(".sig"));
    // A failed assertion leaves only this function: nothing is served, while ServePackage and
    // ServeChannel go on and still return their text.
    ASSERT_TRUE(signature.open(QIODevice::ReadOnly));
    server.AddFile(path, content);
    server.AddFile(path + QStringLiteral(".sig"), signature.readAll());
}

QByteArray ServedPackageManifests::PackageManifest(const QString& productId, const QString& productVersion)
{
    // The version fills the manifest, display and product line versions and both package entries,
    // so they always agree; the id goes to the product entry alone.
    return QStringLiteral(R"({
    "id": "bramo.sample.package", "version": "%2", "type": "packagemanifest", "language": "en-us",
    "manifestVersion": "1.3", "minimalInstallerVersion": "1.0",
    "buildDate": "2026-01-05T10:00:00Z", "postDate": "2026-01-06T08:00:00Z",
    "productDisplayVersion": "%2", "productLineId": "bramo.sample", "productLineName": "Bramo Sample",
    "productLineVersion": "%2", "productRelease": "gold",
    "packages": [
        {"id": "bramo.sample.docs", "version": "%2", "type": "tgz", "language": "en-us"},
        {"id": "%1", "version": "%2", "type": "product", "language": "en-us"}
    ]
})")
        .arg(productId, productVersion)
        .toUtf8();
}

QString ServedPackageManifests::PackageManifestPath(const QString& folder)
{
    return folder + QStringLiteral("/packagemanifest.json");
}

QString ServedPackageManifests::ServePackage(const QString& folder, const QString& id, const QString& version,
                                             const QByteArray& manifest, bool badSignature,
                                             bool wrongChecksum)
{
    const QString path = PackageManifestPath(folder);
    ServeSigned(path, manifest, badSignature);
    // The digest covers the served bytes, or those bytes plus "changed". The signature is not
    // affected by this, so a wrong checksum can be tested with a good signature.
    const QString sha256 = Sha256Hex(wrongChecksum ? manifest + "changed" : manifest);
    return QStringLiteral(R"({"id": "%1", "version": "%2", "type": "packagemanifest", "payloads": [
            {"fileName": "packagemanifest.json", "url": "%3", "sha256": "%4"},
            {"fileName": "packagemanifest.json.sig", "url": "%3.sig"}]})")
        .arg(id, version, server.Url(path), sha256);
}

QString ServedPackageManifests::ServeChannel(const QString& folder, const QStringList& packages, bool served,
                                             bool badSignature, const QString& range)
{
    const QString path = folder + QStringLiteral("/channelmanifest.json");
    // When not served, the include returned below still names the URL, so a client is sent to a
    // channel that this call never put on the server.
    if (served) {
        ServeSigned(path,
                    QStringLiteral(R"({"id": "bramo.channel", "version": "1.0", "type": "channelmanifest",
                            "manifestVersion": "1.0", "packages": [%1]})")
                        .arg(packages.join(QLatin1Char(',')))
                        .toUtf8(),
                    badSignature);
    }
    // Includes of one id and version would count as one.
    return QStringLiteral(R"({"id": "bramo.channel%3", "version": "1.0", "type": "channelmanifest",
            "packageVersion": "%1", "payloads": [
                {"fileName": "channelmanifest.json", "url": "%2"},
                {"fileName": "channelmanifest.json.sig", "url": "%2.sig"}]})")
        .arg(range, server.Url(path), QString(folder).replace(QLatin1Char('/'), QLatin1Char('.')));
}

} // namespace BramoInstaller::TestSupport
