#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

class TempSystemRoot;
class TestCertificateAuthority;

/// The manifests of a small product kept under tests/data/manifests/studio: a release channel that
/// references the product (package) manifest "product.json", which includes the content manifest
/// "content.json" holding the unified packages bramo.runtime, bramo.studio.core (every block filled, also
/// alone as "packages/studio-core.json"), bramo.studio.docs and bramo.studio.eclipse; beside them the
/// bootstrapper (with the installer and package-manager manifests), a state manifest and a
/// download-configuration manifest. The references carry the SHA-256 of the files they name (see
/// make-fixtures.py in that folder, to be run after editing a fixture).
class StudioFixture
{
public:
    /// The folder in the source tree; read only.
    static QString SourceDirectory();
    /// A file of the source folder, e.g. SourcePath("channel.json").
    static QString SourcePath(const QString& relative);
    /// Every manifest file of the set, relative to the folder.
    static QStringList ManifestFiles();

    /// Copies the set into a fresh folder below the system root, where tests may sign or change it.
    explicit StudioFixture(const TempSystemRoot& root);

    QString Directory() const { return directory; }
    QString Path(const QString& relative) const;
    bool IsValid() const { return valid; }

    /// Makes a detached signature "<file>.sig" for every manifest of the copy with the authority.
    bool SignAll(TestCertificateAuthority& authority) const;

private:
    QString directory;
    bool valid = false;
};

} // namespace BramoInstaller::TestSupport
