#pragma once

#include "tests/support/ArchiveBuilder.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

class MervikMachine;

/// A unified package for Mervik runs: one archive payload (by default "data.zip", a real zip archive, or a
/// tgz for the type "tgz") beside a manifest (by default "package.json") that names its checksum, signed
/// by the machine's trusted test root.
struct MervikPackage
{
    QString id = QStringLiteral("bramo.pkg");
    QString version = QStringLiteral("1.0");
    QString type = QStringLiteral("zip");
    /// The manifest's file name in the folder.
    QString fileName = QStringLiteral("package.json");
    /// Further members of the manifest's top-level object, written as they stand after a comma
    /// (e.g. R"("installSize": {"installDir": 10})").
    QString members;

    /// The archive's entries; empty: one file "payload.txt".
    QList<ArchiveItem> items;
    /// The payload's file name; empty: "data.tgz" for the type "tgz", else "data.zip".
    QString payloadName;
    /// Whether the payload is kept in the package cache.
    bool cache = true;
    /// Cuts the archive to this many bytes after writing it (the checksum is of the cut file); 0 keeps it.
    qint64 truncateTo = 0;
    /// More payload objects, each a JSON object text, after the archive's.
    QStringList extraPayloads;

    QString PayloadName() const;
};

/// Writes the package into the folder (below the machine's root) and answers the manifest's path; empty
/// when the manifest could not be signed.
QString WriteMervikPackage(MervikMachine& machine, const QString& folder, const MervikPackage& package = {});

/// The list of the files an archive package extracted into the installation folder, in the package's
/// folder of the unified package cache: each installation folder has its own, named after the folder.
QString ExtractedFileListOf(const QString& packageCache, const QString& installFolder);

} // namespace BramoInstaller::TestSupport
