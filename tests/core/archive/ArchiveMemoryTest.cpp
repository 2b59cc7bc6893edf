/*
 * Checks unpacking of a single compressed stream held in memory, either into the handler's memory
 * or into one file. CompressRaw packs a known text, and the result is compared with that same text
 * made anew. Failures, whether from damaged data, the memory limit or an unwritable path, must
 * leave no file behind.
 */
#include "core/archive/ArchiveHandler.h"
#include "tests/support/ArchiveBuilder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Archive;
using namespace BramoInstaller::TestSupport;

namespace {

// Gives the same text on every call, so tests can call it again for the expected result. It stops
// at the first whole line that reaches 50000 bytes.
QByteArray SampleText()
{
    QByteArray text;
    for (int line = 0; text.size() < 50000; ++line) {
        text += "bootstrapper payload line " + QByteArray::number(line) + "\n";
    }
    return text;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parameter is the name of the compression filter handed to CompressRaw.
class MemoryStream : public ::testing::TestWithParam<const char*>
{
};

} // namespace

TEST_P(MemoryStream, DecompressesIntoMemoryOrIntoAFile)
{
    const QByteArray compressed = CompressRaw(SampleText(), GetParam());
    ASSERT_FALSE(compressed.isEmpty());
    ArchiveHandler handler;
    handler.ExtractToMemory(compressed);
    ASSERT_EQ(handler.GetStatus(), ReturnCode::Success) << handler.GetErrorMessage().toStdString();
    EXPECT_EQ(handler.GetMemoryContent(), SampleText());
    EXPECT_TRUE(handler.GetFilesList().isEmpty());

    QTemporaryDir work;
    const QString path = work.filePath("installer.bin");
    // Reuses the handler that has just unpacked to memory. Only this call adds to the files list,
    // which held nothing after the first one.
    handler.ExtractToFS(compressed, path);
    ASSERT_EQ(handler.GetStatus(), ReturnCode::Success) << handler.GetErrorMessage().toStdString();
    EXPECT_EQ(ReadAll(path), SampleText());
    EXPECT_EQ(handler.GetFilesList(), QList<QString>{path});
}

TEST_P(MemoryStream, DamagedOrTruncatedDataFailsWithoutAFile)
{
    const QByteArray compressed = CompressRaw(SampleText(), GetParam());
    QByteArray corrupt = compressed;
    for (qsizetype at = corrupt.size() / 2; at < corrupt.size() / 2 + 16; ++at) {
        corrupt[at] = char(~corrupt[at]);
    }
    QTemporaryDir work;
    // Runs once with 16 inverted bytes in the middle and once with only the first half, each with
    // a fresh handler.
    for (const QByteArray& data : {corrupt, compressed.left(compressed.size() / 2)}) {
        ArchiveHandler handler;
        const QString path = work.filePath("out.bin");
        handler.ExtractToFS(data, path);
        EXPECT_EQ(handler.GetStatus(), ReturnCode::Error);
        EXPECT_FALSE(handler.GetErrorMessage().isEmpty());
        EXPECT_TRUE(handler.GetMemoryContent().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

// Without a name generator the cases are numbered in this order, so a test ending in /1 is the xz
// one.
INSTANTIATE_TEST_SUITE_P(Filters, MemoryStream, ::testing::Values("gzip", "xz", "bzip2"));

TEST(ArchiveMemory, OutputAboveTheLimitFailsCleanly)
{
    QTemporaryDir work;
    ArchiveHandler handler;
    // The sample unpacks to at least 50000 bytes, far above this limit, though its compressed data
    // is intact.
    handler.SetMemoryLimit(1000);
    handler.ExtractToFS(CompressRaw(SampleText(), "gzip"), work.filePath("out.bin"));
    EXPECT_EQ(handler.GetStatus(), ReturnCode::Error);
    EXPECT_TRUE(handler.GetErrorMessage().contains("limit")) << handler.GetErrorMessage().toStdString();
    EXPECT_TRUE(handler.GetMemoryContent().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(work.filePath("out.bin")));
}

TEST(ArchiveMemory, FileInAMissingFolderIsNotWritten)
{
    QTemporaryDir work;
    ArchiveHandler handler;
    handler.ExtractToFS(CompressRaw("abc", "gzip"), work.filePath("missing/out.bin"));
    EXPECT_EQ(handler.GetStatus(), ReturnCode::Error);
    EXPECT_EQ(handler.GetErrorMessage(), "extractFromMem: cannot write uncompressed data to file");
    EXPECT_TRUE(handler.GetFilesList().isEmpty());
    // The missing parent folder is not created on the way to the error.
    EXPECT_FALSE(QFileInfo::exists(work.filePath("missing")));
}
