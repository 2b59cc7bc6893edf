#include "tests/support/ArchiveBuilder.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

#include <vector>

namespace BramoInstaller::TestSupport {

namespace {

unsigned int FileTypeOf(const ArchiveItem& item)
{
    switch (item.kind) {
    case ArchiveItem::Kind::Special:
        return item.fileType;
    case ArchiveItem::Kind::Folder:
        return AE_IFDIR;
    case ArchiveItem::Kind::Symlink:
        return AE_IFLNK;
    case ArchiveItem::Kind::File:
    case ArchiveItem::Kind::Hardlink:
        break;
    }
    return AE_IFREG;
}

void WriteItem(archive* writer, const ArchiveItem& item)
{
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, item.name.toUtf8().constData());
    archive_entry_set_filetype(entry, FileTypeOf(item));
    archive_entry_set_perm(entry, item.kind == ArchiveItem::Kind::Symlink ? 0777 : item.mode);
    archive_entry_set_mtime(entry, item.modificationTime, 0);
    if (item.kind == ArchiveItem::Kind::Symlink) {
        archive_entry_set_symlink(entry, item.linkTarget.toUtf8().constData());
    }
    if (item.kind == ArchiveItem::Kind::Hardlink) {
        archive_entry_set_hardlink(entry, item.linkTarget.toUtf8().constData());
    }
    const bool hasData = item.kind == ArchiveItem::Kind::File;
    archive_entry_set_size(entry, hasData ? item.content.size() : 0);
    EXPECT_EQ(archive_write_header(writer, entry), ARCHIVE_OK) << archive_error_string(writer);
    if (hasData && !item.content.isEmpty()) {
        EXPECT_EQ(archive_write_data(writer, item.content.constData(), size_t(item.content.size())),
                  item.content.size());
    }
    archive_entry_free(entry);
}

} // namespace

ArchiveItem ArchiveItem::File(const QString& name, const QByteArray& content, int mode)
{
    ArchiveItem item;
    item.name = name;
    item.content = content;
    item.mode = mode;
    return item;
}

ArchiveItem ArchiveItem::Folder(const QString& name, int mode)
{
    ArchiveItem item;
    item.kind = Kind::Folder;
    item.name = name;
    item.mode = mode;
    return item;
}

ArchiveItem ArchiveItem::Symlink(const QString& name, const QString& target)
{
    ArchiveItem item;
    item.kind = Kind::Symlink;
    item.name = name;
    item.linkTarget = target;
    return item;
}

ArchiveItem ArchiveItem::Hardlink(const QString& name, const QString& target)
{
    ArchiveItem item;
    item.kind = Kind::Hardlink;
    item.name = name;
    item.linkTarget = target;
    return item;
}

ArchiveItem ArchiveItem::Special(const QString& name, unsigned int fileType)
{
    ArchiveItem item;
    item.kind = Kind::Special;
    item.name = name;
    item.fileType = fileType;
    return item;
}

void WriteArchive(const QString& path, const QList<ArchiveItem>& items, const QString& format,
                  const QString& filter)
{
    archive* writer = archive_write_new();
    ASSERT_EQ(archive_write_set_format_by_name(writer, format.toUtf8().constData()), ARCHIVE_OK)
        << archive_error_string(writer);
    if (filter != QLatin1String("none")) {
        ASSERT_EQ(archive_write_add_filter_by_name(writer, filter.toUtf8().constData()), ARCHIVE_OK)
            << archive_error_string(writer);
    }
    ASSERT_EQ(archive_write_open_filename(writer, QFile::encodeName(path).constData()), ARCHIVE_OK)
        << archive_error_string(writer);
    for (const ArchiveItem& item : items) {
        WriteItem(writer, item);
    }
    EXPECT_EQ(archive_write_close(writer), ARCHIVE_OK) << archive_error_string(writer);
    archive_write_free(writer);
}

QByteArray CompressRaw(const QByteArray& data, const QString& filter)
{
    archive* writer = archive_write_new();
    archive_write_set_format_raw(writer);
    archive_write_add_filter_by_name(writer, filter.toUtf8().constData());
    std::vector<char> buffer(size_t(data.size()) + 4096);
    size_t used = 0;
    archive_write_open_memory(writer, buffer.data(), buffer.size(), &used);
    archive_entry* entry = archive_entry_new();
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_pathname(entry, "data");
    archive_write_header(writer, entry);
    archive_write_data(writer, data.constData(), size_t(data.size()));
    archive_write_close(writer);
    archive_entry_free(entry);
    archive_write_free(writer);
    return QByteArray(buffer.data(), qsizetype(used));
}

} // namespace BramoInstaller::TestSupport
