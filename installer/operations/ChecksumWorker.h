#pragma once

#include "installer/operations/PayloadData.h"

#include <QObject>
#include <QString>

namespace BramoInstaller::InstallClient {

/// The digest work of a payload collection, living on the collector's checksum thread so that no file is
/// hashed on the collector's own thread. Each file is hashed once, with the one algorithm its payload
/// names; the answers go back queued to the collector.
class ChecksumWorker : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    /// Emitted by the collector for a freshly downloaded file, with the digest computed while it was written
    /// (empty when there is none).
    void Check(BramoInstaller::InstallClient::PayloadData payload, QString digest);
    /// Emitted by the collector for a file that may be taken from disk.
    void CheckExisting(BramoInstaller::InstallClient::PayloadData payload);
    void ChecksumVerified(QString path, bool ok);
    void ExistingFileVerificationCompleted(QString url, QString path, bool ok);

public Q_SLOTS:
    /// A file hashed while it was downloaded is compared by that digest and not read again; any other is
    /// hashed now.
    void VerifyDownloaded(BramoInstaller::InstallClient::PayloadData payload, QString digest);
    void VerifyExisting(BramoInstaller::InstallClient::PayloadData payload);

private:
    /// The digest comparison; an exception is logged for the file named and counts as a mismatch.
    static bool Matches(const QString& path, const PayloadData& payload, const QString& reportedPath);
    /// Copies source over the destination when it exists and matches (or the payload has no checksum);
    /// kind names the source in the log.
    static bool TakeCopy(const QString& source, const PayloadData& payload, const QString& kind);
    /// The first cached copy that matches, copied over the destination; empty when none does.
    static QString TakeCachedCopy(const PayloadData& payload);
    /// Replaces each copy to mend that exists and does not match with the verified destination;
    /// knownGood is a copy that was just found right and needs no second look.
    static void MendCopies(const PayloadData& payload, const QString& knownGood);
};

} // namespace BramoInstaller::InstallClient
