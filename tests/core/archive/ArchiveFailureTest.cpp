/*
 * Runs ArchiveHandler on damaged, foreign, empty and partly requested archives and checks the
 * reported status and message together with what is left on disk. Most tests build an archive in a
 * temporary folder, harm it by reading it, cutting or flipping bytes and writing it back, then
 * extract and compare the folder tree with a listing or snapshot. A failed extraction must put
 * back what it replaced and remove what it made; Rollback must do the same after a success. The
 * last test checks which names ArchiveFactory accepts.
 */
#include "core/archive/ArchiveFactory.h"
#include "core/archive/ArchiveHandler.h"
#include "core/exception/CoreException.h"
#include "tests/core/archive/TreeSnapshot.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

using namespace BramoInstaller;
using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Archive;
using namespace BramoInstaller::TestSupport;

namespace {

// The fixed seed gives the same bytes on every run. Size must be a multiple of 4, since the fill
// works in whole 32-bit words and would leave a remainder uninitialised.
QByteArray NoiseOf(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(42);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// A file that cannot be opened reads as empty, so callers cannot tell it from an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes the map by value, so the caller's snapshot keeps its times. Creating and removing an entry
// inside a folder changes that folder's time even when its content ends up the same.
QMap<QString, TreeEntry> WithoutFolderTimes(QMap<QString, TreeEntry> tree)
{
    for (TreeEntry& entry : tree) {
        if (entry.kind == 'd') {
            entry.modificationSeconds = entry.modificationNanoseconds = 0;
        }
    }
    return tree;
}

// ASSERT_TRUE needs a function returning void and leaves only this helper, not the calling test.
void Overwrite(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Archives whose data breaks halfway: cut short, or with bytes changed inside an entry's data.
struct DamageCase
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* command; // run in a folder holding "one.txt" and "big.bin"; %1 is the archive
    const char* archive;
    bool truncate; // else flip bytes in the middle
};

// There is no flipped case for plain tar, because tar has checksums for its headers but none for
// file data. The zip made with -0 stores its data uncompressed, so there only the entry's checksum
// can reveal the flipped bytes.
const DamageCase damageCases[] = {
    {"TruncatedTar", "bsdtar -cf %1 one.txt big.bin", "a.tar", true},
    {"TruncatedTarGz", "bsdtar -czf %1 one.txt big.bin", "a.tar.gz", true},
    {"TruncatedTarXz", "tar -cJf %1 one.txt big.bin", "a.tar.xz", true},
    {"TruncatedZip", "zip -q %1 one.txt big.bin", "a.zip", true},
    {"Truncated7z", "bsdtar --format 7zip -cf %1 one.txt big.bin", "a.7z", true},
    {"CorruptTarGz", "bsdtar -czf %1 one.txt big.bin", "a.tar.gz", false},
    {"CorruptStoredZip", "zip -q -0 %1 one.txt big.bin", "a.zip", false},
    {"CorruptDeflatedZip", "zip -q %1 one.txt big.bin", "a.zip", false},
    {"Corrupt7z", "bsdtar --format 7zip -cf %1 one.txt big.bin", "a.7z", false},
};

class DamagedArchive : public ::testing::TestWithParam<DamageCase>
{
protected:
    void SetUp() override
    {
        WriteFile(work.filePath("src/one.txt"), "one");
        // Text, so that every compressor codes it and damage breaks the coding; incompressible data would
        // be stored as it is, and gzip's checksum is not verified by the library.
        QByteArray text;
        for (int line = 0; text.size() < 400000; ++line) {
            text += "line " + QByteArray::number(line * 7919 % 100003) + " of the big file\n";
        }
        WriteFile(work.filePath("src/big.bin"), text);
        archive = work.filePath(GetParam().archive);
        // Runs inside src so that the entries get bare names, while the archive itself lands one
        // level up.
        const ProcessResult made = RunProcess(
            "sh", {"-c", QString::fromLatin1(GetParam().command).arg(archive)}, work.filePath("src"));
        // A fatal failure in SetUp skips the test body, so a missing packing tool shows up here
        // and not as a wrong extraction result.
        ASSERT_EQ(made.exitCode, 0) << made.standardError.toStdString();
        QByteArray bytes = ReadAll(archive);
        if (GetParam().truncate) {
            // big.bin makes up nearly all of the data, so the middle falls inside it. A zip or 7z
            // also loses the directory stored at its end.
            bytes.truncate(bytes.size() / 2);
        } else {
            // Inverting all bits changes each of the 64 bytes for certain, which writing a fixed
            // value would not.
            for (qsizetype at = bytes.size() / 2; at < bytes.size() / 2 + 64; ++at) {
                bytes[at] = char(~bytes[at]);
            }
        }
        Overwrite(archive, bytes);
    }

    QTemporaryDir work;
    QString archive;
};

} // namespace

TEST_P(DamagedArchive, FailsCleanlyAndLeavesNothingBehind)
{
    ArchiveHandler handler;
    // Neither out nor new exists yet, so the extraction has to make two levels and, on failure,
    // take both away.
    const QString destination = work.filePath("out/new");
    handler.Extract(archive, destination);
    EXPECT_EQ(handler.GetStatus(), ReturnCode::Error);
    EXPECT_TRUE(handler.GetErrorMessage().contains("failed with")) << handler.GetErrorMessage().toStdString();
    EXPECT_TRUE(handler.GetFilesList().isEmpty());
    // The folders the extraction made are gone with the half-written files.
    EXPECT_FALSE(QFileInfo::exists(work.filePath("out")));
}

// The lambda names each case, giving for example
// Cases/DamagedArchive.FailsCleanlyAndLeavesNothingBehind/TruncatedTar.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedArchive, ::testing::ValuesIn(damageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(ArchiveFailure, FilesThatAreNoArchiveFailWithTheLibrarysStep)
{
    QTemporaryDir work;
    WriteFile(work.filePath("noise.bin"), NoiseOf(10000));
    const struct
    {
        QString archive;
        const char* message;
    } cases[] = {
        {work.filePath("noise.bin"),
         "extract::archive_read_open_filename failed with: -30; Unrecognized archive format"},
        {work.filePath("missing.zip"),
         "extract::archive_read_open_filename failed with: -30; Failed to open"},
    };
    for (const auto& test : cases) {
        ArchiveHandler handler;
        handler.Extract(test.archive, work.filePath("out"));
        EXPECT_EQ(handler.GetStatus(), ReturnCode::Error);
        // Compares only the beginning, which leaves room for further detail after the library's
        // text.
        EXPECT_TRUE(handler.GetErrorMessage().startsWith(test.message))
            << handler.GetErrorMessage().toStdString();
        EXPECT_FALSE(QFileInfo::exists(work.filePath("out")));

        // The same handler is used again after its failure. ReadContent reports through the
        // status, whereas GetUncompressedSize throws.
        handler.ReadContent(test.archive);
        EXPECT_EQ(handler.GetStatus(), ReturnCode::Error);
        EXPECT_THROW(handler.GetUncompressedSize(test.archive), CoreException);
    }
}

TEST(ArchiveFailure, EmptyArchivesExtractAndListNothing)
{
    QTemporaryDir work;
    // An empty name list read from /dev/null makes bsdtar write a valid archive with no entries.
    const ProcessResult tar =
        RunProcess("bsdtar", {"-czf", work.filePath("empty.tar.gz"), "-T", "/dev/null"});
    ASSERT_EQ(tar.exitCode, 0) << tar.standardError.toStdString();
    WriteArchive(work.filePath("empty.zip"), {}, "zip", "none");
    WriteFile(work.filePath("zero-bytes"), QByteArray());
    // A file of zero bytes counts as an empty archive and succeeds, unlike the noise in the test
    // above.
    for (const char* name : {"empty.tar.gz", "empty.zip", "zero-bytes"}) {
        ArchiveHandler handler;
        const QString destination = work.filePath(QString("out-") + name);
        handler.Extract(work.filePath(name), destination);
        EXPECT_EQ(handler.GetStatus(), ReturnCode::Success)
            << name << handler.GetErrorMessage().toStdString();
        EXPECT_TRUE(handler.GetFilesList().isEmpty());
        // ListTree gives an empty list for an empty folder and for a missing one, so either
        // outcome passes.
        EXPECT_TRUE(ListTree(destination).isEmpty());
        handler.ReadContent(work.filePath(name));
        EXPECT_EQ(handler.GetStatus(), ReturnCode::Success);
        EXPECT_TRUE(handler.GetFilesList().isEmpty());
        EXPECT_EQ(handler.GetUncompressedSize(work.filePath(name)), 0);
    }
}

TEST(ArchiveFailure, DestinationThatCannotBeCreatedStopsBeforeTheArchiveIsOpened)
{
    QTemporaryDir work;
    WriteFile(work.filePath("plain"), "a file where a folder should be");
    ArchiveHandler handler;
    // Both paths are bad: the archive is missing and the destination lies below a plain file.
    // Getting the destination's message shows which of the two is checked first.
    handler.Extract(work.filePath("missing.tar"), work.filePath("plain/out"));
    EXPECT_EQ(handler.GetStatus(), ReturnCode::Error);
    EXPECT_EQ(handler.GetErrorMessage(), "cannot create destination directory " + work.filePath("plain/out"));
}

TEST(ArchiveFailure, AbsentRequestedEntryFailsTheWholeExtraction)
{
    QTemporaryDir work;
    const QString archive = work.filePath("a.tar.gz");
    WriteArchive(archive, {ArchiveItem::File("present.txt", "here"), ArchiveItem::File("other.txt", "x")});
    // Must exist before the extraction starts, so that it can collect the message looked for at
    // the end.
    const LogCapture log;

    ArchiveHandler handler;
    const QString destination = work.filePath("out");
    handler.ExtractFiles({"present.txt", "absent.txt"}, archive, destination);

    const QString message = "extractWithFilter: failed to extract files, requested by filter.";
    EXPECT_EQ(handler.GetStatus(), ReturnCode::Error);
    EXPECT_EQ(handler.GetErrorMessage(), message);
    EXPECT_TRUE(handler.GetFilesList().isEmpty());
    // present.txt is in the archive, yet it must not stay behind when another requested name is
    // not found.
    EXPECT_FALSE(QFileInfo::exists(destination));
    EXPECT_TRUE(log.Messages().contains(message)) << log.Lines().join('\n').toStdString();
}

TEST(ArchiveFailure, ReadingStopsOnceEveryRequestedEntryIsOut)
{
    // The archive is cut right after the two requested entries: reading further would fail.
    QTemporaryDir work;
    const QString archive = work.filePath("a.tar");
    WriteArchive(archive,
                 {ArchiveItem::File("first.txt", "1"), ArchiveItem::File("second.txt", "2"),
                  ArchiveItem::File("rest.bin", NoiseOf(100000))},
                 "ustar", "none");
    QByteArray bytes = ReadAll(archive);
    // In an uncompressed ustar file each small entry takes a 512-byte header and one 512-byte data
    // block, so two entries end at 2048. The extra 100 bytes are a broken piece of the third
    // header, which makes any further read fail.
    bytes.truncate(4 * 512 + 100);
    Overwrite(archive, bytes);

    ArchiveHandler handler;
    // The names are given in the reverse of their archive order, which must not matter.
    handler.ExtractFiles({"second.txt", "first.txt"}, archive, work.filePath("out"));
    EXPECT_EQ(handler.GetStatus(), ReturnCode::Success) << handler.GetErrorMessage().toStdString();
    EXPECT_EQ(ListTree(work.filePath("out")), QStringList({"first.txt", "second.txt"}));
}

TEST(ArchiveFailure, FailedExtractionOverExistingFilesLeavesThemAsTheyWere)
{
    // Two ways to fail after the same five entries: a last entry that climbs out of the
    // destination, or data that ends too early.
    for (const bool truncated : {false, true}) {
        QTemporaryDir work;
        const QString destination = work.filePath("install");
        WriteFile(destination + "/a.txt", "original a");
        WriteFile(destination + "/sub/keep.txt", "keep");
        ASSERT_TRUE(QDir().mkpath(destination + "/emptydir"));
        ASSERT_TRUE(QFile::link("a.txt", destination + "/link"));
        const QMap<QString, TreeEntry> before = SnapshotTree(destination);

        // Each entry needs a different kind of undoing: a replaced file, a new file in an old
        // folder, a file in place of a link, a file in place of an empty folder, and a replaced
        // file one level down.
        QList<ArchiveItem> items = {ArchiveItem::File("a.txt", "new a"),
                                    ArchiveItem::File("sub/new.txt", "new"),
                                    ArchiveItem::File("link", "a file where the link was"),
                                    ArchiveItem::File("emptydir", "a file where the folder was"),
                                    ArchiveItem::File("sub/keep.txt", "replaced")};
        // The failing entry must come last, otherwise the entries before it would not be there to
        // undo.
        items.append(truncated ? ArchiveItem::File("big.bin", NoiseOf(200000))
                               : ArchiveItem::File("../x", "x"));
        const QString archive = work.filePath("update.tar");
        WriteArchive(archive, items, "pax", "none");
        if (truncated) {
            QByteArray bytes = ReadAll(archive);
            // Cutting 100000 bytes lands within the 200000 bytes of big.bin, so the five entries
            // before it stay whole.
            bytes.truncate(bytes.size() - 100000);
            Overwrite(archive, bytes);
        }

        ArchiveHandler handler;
        handler.Extract(archive, destination);
        // Files are still compared with their modification times, so restoring only the old bytes
        // would not be enough.
        EXPECT_EQ(handler.GetStatus(), ReturnCode::Error);
        // Folders keep their content; their times may show that something came and went.
        EXPECT_EQ(WithoutFolderTimes(SnapshotTree(destination)), WithoutFolderTimes(before))
            << (truncated ? "truncated" : "refused");
        EXPECT_EQ(ListTree(destination), before.keys());
    }
}

TEST(ArchiveFailure, RollbackAfterSuccessRestoresWhatWasReplaced)
{
    QTemporaryDir work;
    const QString destination = work.filePath("install");
    WriteFile(destination + "/a.txt", "original a");
    const QMap<QString, TreeEntry> before = SnapshotTree(destination);
    const QString archive = work.filePath("update.tar.gz");
    WriteArchive(archive, {ArchiveItem::File("a.txt", "new a"), ArchiveItem::File("sub/b.txt", "b")});

    {
        ArchiveHandler handler;
        handler.Extract(archive, destination);
        ASSERT_EQ(handler.GetStatus(), ReturnCode::Success);
        EXPECT_EQ(ReadAll(destination + "/a.txt"), "new a");
        handler.Rollback();
        // Folder times need no blanking here: the snapshot leaves out the root itself, and the one
        // folder the archive adds must be gone.
        EXPECT_EQ(SnapshotTree(destination), before);
        EXPECT_TRUE(handler.GetFilesList().isEmpty());
    }
    {
        // Kept, the extraction leaves no trace of the replaced file once the handler is done.
        auto handler = std::make_unique<ArchiveHandler>();
        handler->Extract(archive, destination);
        ASSERT_EQ(handler->GetStatus(), ReturnCode::Success);
        // Destroys the handler now, so the checks below see the folder after its destructor has
        // run.
        handler.reset();
        // ListTree includes hidden entries, so a leftover backup copy would show up whatever its
        // name.
        EXPECT_EQ(ListTree(destination), QStringList({"a.txt", "sub", "sub/b.txt"}));
        EXPECT_EQ(ReadAll(destination + "/a.txt"), "new a");
    }
}

TEST(ArchiveFactory, GivesTheHandlerOnlyForItsExactName)
{
    std::unique_ptr<IArchive> handler(ArchiveFactory::CreateArchiveHandler("libarchive"));
    EXPECT_NE(dynamic_cast<ArchiveHandler*>(handler.get()), nullptr);
    for (const char* name : {"LibArchive", "zip", ""}) {
        try {
            std::unique_ptr<IArchive> other(ArchiveFactory::CreateArchiveHandler(name));
            // Reached only when the factory accepts the name; an exception of another type fails
            // the test as well.
            ADD_FAILURE() << name;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("DecompressorFactory::buildDecompressor: Unknown decompressor: ") + name);
        }
    }
}
