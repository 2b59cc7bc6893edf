#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace BramoInstaller::TestSupport {

/// One entry of an archive that a test builds entry by entry, hostile names and links included.
struct ArchiveItem
{
    enum class Kind
    {
        File,
        Folder,
        Symlink,
        Hardlink,
        /// A device file, FIFO or socket: fileType says which (AE_IFCHR, AE_IFBLK, AE_IFIFO, AE_IFSOCK).
        Special,
    };

    static ArchiveItem File(const QString& name, const QByteArray& content, int mode = 0644);
    static ArchiveItem Folder(const QString& name, int mode = 0755);
    static ArchiveItem Symlink(const QString& name, const QString& target);
    static ArchiveItem Hardlink(const QString& name, const QString& target);
    static ArchiveItem Special(const QString& name, unsigned int fileType);

    Kind kind = Kind::File;
    QString name;
    QByteArray content;
    QString linkTarget;
    int mode = 0644;
    unsigned int fileType = 0;
    qint64 modificationTime = 1577934245; // 2020-01-02 03:04:05 UTC
};

/// Writes the entries, in order, into an archive made by libarchive. format is a libarchive format name
/// ("pax", "ustar", "zip", "7zip", ...), filter a filter name ("gzip", "xz", "bzip2", "none"). Fails the
/// calling test when the library refuses.
void WriteArchive(const QString& path, const QList<ArchiveItem>& items,
                  const QString& format = QStringLiteral("pax"),
                  const QString& filter = QStringLiteral("gzip"));

/// Compresses bytes as one stream without archive structure ("gzip", "xz", "bzip2").
QByteArray CompressRaw(const QByteArray& data, const QString& filter);

} // namespace BramoInstaller::TestSupport
