#pragma once

#include "core/manifest/CheckSum.h"

#include <QList>
#include <QString>

namespace BramoInstaller::InstallClient {

/// How the engine reaches one manifest file: where it lies, where it can be fetched from, and what the
/// manifest that listed it says its bytes and its signature's bytes must hash to.
struct ManifestReference
{
    QString path;
    QString url;
    /// Empty: the file must carry a valid detached signature instead.
    QList<DataModel::CheckSum> checksums;
    QString signatureUrl;
    QList<DataModel::CheckSum> signatureChecksums;
};

} // namespace BramoInstaller::InstallClient
