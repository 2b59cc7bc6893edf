#pragma once

#include "core/manifest/CheckSum.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class QFile;

namespace BramoInstaller::PackageManager {

/// The payload files of one run as they were when they were checked. Each file is checked through a
/// descriptor that stays open for the rest of the run, and everything that reads the file later (the
/// extraction, the package cache) reads it through that descriptor: replacing the file in the package
/// folder after its check reaches neither the installation nor the cache.
class VerifiedPayloadFiles
{
public:
    VerifiedPayloadFiles();
    ~VerifiedPayloadFiles();
    VerifiedPayloadFiles(const VerifiedPayloadFiles&) = delete;
    VerifiedPayloadFiles& operator=(const VerifiedPayloadFiles&) = delete;

    /// Opens the file, checks it against the checksums as VerifyFileChecksum does and keeps it open when
    /// it passes. False when it cannot be opened or does not match.
    bool Verify(const QString& path, const QList<DataModel::CheckSum>& checksums);
    /// A name that opens exactly the file that was checked as path, whatever path names now; empty when
    /// path was not checked in this run.
    QString GetVerifiedPath(const QString& path) const;

    /// The name under which an open file opens again as itself.
    static QString PathOfOpenFile(const QFile& file);

private:
    QHash<QString, std::shared_ptr<QFile>> files;
};

} // namespace BramoInstaller::PackageManager
