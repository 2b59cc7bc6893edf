#pragma once

#include "tests/support/StudioFixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

class TempSystemRoot;
class TestCertificateAuthority;

/// The studio fixture made into a product package folder the installer engine loads: the package manifest
/// "packagemanifest.json" (product.json, its product entry typed product), content.json with every
/// component's manifest "<id>.manifest.json" (its entry of content.json) listed by checksum in its
/// payloads, and the included extras.json listing the product's own component "bramo.studio". Every
/// manifest is signed by the authority. Payload names stay plain file names, so all files share the folder.
class StudioPackage
{
public:
    /// The components, in the order of content.json, then the product's own.
    static QStringList ComponentIds();
    static QString ProductId() { return QStringLiteral("bramo.studio"); }
    static QString ProductVersion() { return QStringLiteral("24.1.0.118"); }
    static QString ProductLanguage() { return QStringLiteral("en-us"); }

    /// withoutManifestOf names a component whose entry gets no manifest payload. productFolder, when given,
    /// becomes the product's own installation directory (id "studio.root", as its core's) for both roles;
    /// without it the product names no folder.
    StudioPackage(const TempSystemRoot& root, TestCertificateAuthority& authority,
                  const QString& withoutManifestOf = {}, const QString& productFolder = {});

    bool IsValid() const { return valid; }
    QString Directory() const { return fixture.Directory(); }
    QString Path(const QString& relative) const { return fixture.Path(relative); }
    QString ManifestPath() const { return Path(QStringLiteral("packagemanifest.json")); }
    QString ComponentManifestPath(const QString& id) const
    {
        return Path(id + QStringLiteral(".manifest.json"));
    }

private:
    bool WriteSigned(const QString& relative, const QByteArray& bytes);

    StudioFixture fixture;
    TestCertificateAuthority& authority;
    bool valid = false;
};

} // namespace BramoInstaller::TestSupport
