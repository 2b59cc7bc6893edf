#pragma once

#include "core/types/ChecksumAlgorithm.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

namespace BramoInstaller::InstallClient {

/// One file a payload collection must make present and verified. The destination is the key that names
/// the file in every report; it travels by value between the collector and its checksum thread.
struct PayloadData
{
    /// Where the file is downloaded from; empty when it can only come from disk.
    QString url;
    /// A local copy to take the file from; empty when there is none.
    QString localSource;
    /// Further copies that caches of this machine hold, tried in order when neither the destination nor
    /// the local source is right. Only one that matches the checksum is taken.
    QStringList cachedCopies;
    /// Copies in the installer's own cache that the run keeps whole: once the destination is verified,
    /// one that exists and does not match is replaced by it.
    QStringList copiesToMend;
    /// The absolute path where the file must end up.
    QString destination;
    /// The expected digest as hexadecimal text; empty when the manifest gives none.
    QString checksum;
    Core::ChecksumAlgorithm algorithm = Core::ChecksumAlgorithm::sha384;
    /// The file's size in bytes as the manifest gives it, which a download never goes past; 0 when unknown.
    qint64 size = 0;
};

/// Registers PayloadData under the name "PayloadData" for queued signals; any thread, any number of times.
void RegisterPayloadDataMetaType();

} // namespace BramoInstaller::InstallClient

Q_DECLARE_METATYPE(BramoInstaller::InstallClient::PayloadData)
