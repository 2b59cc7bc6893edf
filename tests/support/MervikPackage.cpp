/*
 * Writes a package as a real archive with a signed manifest beside it. The order of the steps
 * matters: the archive is written, cut if asked, and only then hashed, because the manifest
 * carries the checksum of the file as it finally lies on disk. Signing comes last, once the whole
 * text is put together.
 */
#include "tests/support/MervikPackage.h"

#include "tests/support/MervikMachine.h"
#include "tests/support/TestContent.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {

QString MervikPackage::PayloadName() const
{
    if (!payloadName.isEmpty()) {
        return payloadName;
    }
    return type == QStringLiteral("tgz") ? QStringLiteral("data.tgz") : QStringLiteral("data.zip");
}

QString WriteMervikPackage(MervikMachine& machine, const QString& folder, const MervikPackage& package)
{
    const QString base = machine.Machine().Path(folder);
    QDir().mkpath(base);
    const QString archive = base + QLatin1Char('/') + package.PayloadName();
    const QList<ArchiveItem> items =
        package.items.isEmpty() ? QList<ArchiveItem>{ArchiveItem::File(QStringLiteral("payload.txt"),
                                                                       "payload of " + package.id.toUtf8())}
                                : package.items;
    // The type alone picks the format, even when payloadName has another ending; a type other than
    // "tgz" gets a zip.
    if (package.type == QStringLiteral("tgz")) {
        WriteArchive(archive, items, QStringLiteral("pax"), QStringLiteral("gzip"));
    } else {
        WriteArchive(archive, items, QStringLiteral("zip"), QStringLiteral("none"));
    }
    if (package.truncateTo > 0) {
        QFile file(archive);
        EXPECT_TRUE(file.resize(package.truncateTo));
    }
    QStringList payloads{QStringLiteral(R"({"fileName": "%1", "sha256": "%2", "cache": %3})")
                             .arg(package.PayloadName(), Sha256HexOfFile(archive),
                                  package.cache ? QStringLiteral("true") : QStringLiteral("false"))};
    payloads += package.extraPayloads;
    // The object stays open after the payload list so that members can follow; the closing brace
    // is added at the end.
    QString text = QStringLiteral(R"({"id": "%1", "version": "%2", "type": "%3", "language": "en-us",
    "payloads": [%4])")
                       .arg(package.id, package.version, package.type, payloads.join(QStringLiteral(", ")));
    if (!package.members.isEmpty()) {
        text += QStringLiteral(",\n    ") + package.members;
    }
    text += QStringLiteral("}\n");
    const QString manifest = base + QLatin1Char('/') + package.fileName;
    return machine.WriteSignedFile(manifest, text.toUtf8()) ? manifest : QString();
}

QString ExtractedFileListOf(const QString& packageCache, const QString& installFolder)
{
    // cleanPath makes "/opt/pkg/" and "/opt/pkg" yield the same name. The first 8 of the 32 digest
    // bytes become the 16 hex digits between "filelist-" and ".cache". Only the path is worked
    // out; whether the file exists is not checked.
    const QByteArray digest =
        QCryptographicHash::hash(QDir::cleanPath(installFolder).toUtf8(), QCryptographicHash::Sha256);
    return packageCache + QStringLiteral("/filelist-") + QString::fromLatin1(digest.left(8).toHex()) +
           QStringLiteral(".cache");
}

} // namespace BramoInstaller::TestSupport
