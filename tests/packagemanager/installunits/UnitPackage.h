#pragma once

#include "tests/support/MervikMachine.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace BramoInstaller::TestSupport {

/// A payload entry of a manifest: the file in the package folder with its checksum.
inline QString PayloadJson(const QString& folder, const QString& fileName, bool cache = true)
{
    return QStringLiteral(R"({"fileName": "%1", "sha256": "%2", "cache": %3})")
        .arg(fileName, Sha256HexOfFile(QDir(folder).filePath(fileName)),
             cache ? QStringLiteral("true") : QStringLiteral("false"));
}

/// Writes and signs "package.json" in the folder: the header of a package of the type, then the members.
inline QString WriteUnitManifest(MervikMachine& mervik, const QString& folder, const QString& id,
                                 const QString& type, const QString& members)
{
    const QString manifest = QDir(folder).filePath(QStringLiteral("package.json"));
    const QString text =
        QStringLiteral(R"({"id": "%1", "version": "1.0", "type": "%2", "language": "en-us", %3})")
            .arg(id, type, members);
    return mervik.WriteSignedFile(manifest, text.toUtf8()) ? manifest : QString();
}

} // namespace BramoInstaller::TestSupport
