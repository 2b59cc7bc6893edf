/*
 * Copies a fixed set of manifests from the source tree into the "studio" folder of a temporary
 * root and signs the copies there. Copying and signing both go through ManifestFiles, and one
 * relative path names a file in either tree. The sources are only read, so a test can change its
 * copies.
 */
#include "tests/support/StudioFixture.h"

#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BramoInstaller::TestSupport {

QString StudioFixture::SourceDirectory()
{
    return QStringLiteral(BRAMO_TEST_SOURCE_DIR "/data/manifests/studio");
}

QString StudioFixture::SourcePath(const QString& relative)
{
    return SourceDirectory() + QLatin1Char('/') + relative;
}

// A name listed here has to exist in the source folder, else every fixture becomes invalid.
QStringList StudioFixture::ManifestFiles()
{
    return {QStringLiteral("channel.json"),
            QStringLiteral("product.json"),
            QStringLiteral("content.json"),
            QStringLiteral("bootstrapper.json"),
            QStringLiteral("state.json"),
            QStringLiteral("downloadconfig.json"),
            QStringLiteral("packages/studio-core.json"),
            QStringLiteral("packages/studio-runtime.json"),
            QStringLiteral("packages/studio-docs.json"),
            QStringLiteral("packages/studio-eclipse.json")};
}

StudioFixture::StudioFixture(const TempSystemRoot& root) : directory(root.Path(QStringLiteral("studio")))
{
    valid = true;
    for (const QString& file : ManifestFiles()) {
        const QString target = Path(file);
        // The first failure stops all further copying, as valid then stays false. mkpath comes
        // first because QFile::copy does not create folders such as "packages". An existing target
        // also fails, so a second fixture on the same root is not valid.
        valid =
            valid && QDir().mkpath(QFileInfo(target).absolutePath()) && QFile::copy(SourcePath(file), target);
    }
}

QString StudioFixture::Path(const QString& relative) const
{
    return directory + QLatin1Char('/') + relative;
}

bool StudioFixture::SignAll(TestCertificateAuthority& authority) const
{
    for (const QString& file : ManifestFiles()) {
        // The signature lands beside its file, as "product.json.sig" for "product.json", and
        // covers the bytes present now: a copy edited later has to be signed again.
        if (!authority.Sign(Path(file), Path(file) + QStringLiteral(".sig"))) {
            return false;
        }
    }
    return true;
}

} // namespace BramoInstaller::TestSupport
