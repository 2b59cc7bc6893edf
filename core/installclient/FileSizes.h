#pragma once

#include <QString>

namespace BramoInstaller::InstallClient {

/// The sizes in bytes of a manifest file and of its detached signature.
struct FileSizes
{
    qint64 fileSize = 0;
    qint64 signatureFileSize = 0;

    FileSizes() = default;
    FileSizes(qint64 fileSize, qint64 signatureFileSize)
        : fileSize(fileSize), signatureFileSize(signatureFileSize)
    {
    }
    /// What the file system reports for the file and for "<path>.sig"; 0 for a missing file.
    static FileSizes OfFile(const QString& path);

    bool operator==(const FileSizes& other) const
    {
        return fileSize == other.fileSize && signatureFileSize == other.signatureFileSize;
    }
};

} // namespace BramoInstaller::InstallClient
