#pragma once

#include "core/manifest/CheckSum.h"

#include <QList>
#include <QString>

namespace BramoInstaller::InstallClient {

/// One manifest file to fetch with its detached signature, and the local folder that receives both.
struct ManifestDownloadRecord
{
    QString url;
    QString fileName;
    QList<DataModel::CheckSum> checksums;
    QString signatureUrl;
    QString signatureFileName;
    QList<DataModel::CheckSum> signatureChecksums;
    QString folder;

    QString Path() const { return folder + QLatin1Char('/') + fileName; }
    QString SignaturePath() const { return folder + QLatin1Char('/') + signatureFileName; }
};

} // namespace BramoInstaller::InstallClient
