#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace BramoInstaller::Platform {

/// The version resource of a PE executable or library (.exe, .dll), read straight from the file: the
/// version block of the first language of the first RT_VERSION entry, as Windows' version service answers.
class PeVersionResource
{
public:
    /// The file version of the fixed information block, as its two double words.
    struct FixedFileVersion
    {
        quint32 mostSignificant = 0;
        quint32 leastSignificant = 0;
    };

    /// Reads the version block of the file. A file that cannot be opened keeps its errno in the error code;
    /// a file that is no PE image or has no version resource gives ENOEXEC; a read error EIO.
    static PeVersionResource Read(const QString& path);

    bool IsValid() const { return !block.isEmpty(); }
    int GetErrorCode() const { return errorCode; }
    /// The raw VS_VERSIONINFO block; empty when there is none.
    QByteArray GetBlock() const { return block; }
    /// The fixed information of the root block, when the block carries one with its signature.
    std::optional<FixedFileVersion> GetFixedFileVersion() const;

private:
    QByteArray block;
    int errorCode = 0;
};

} // namespace BramoInstaller::Platform
