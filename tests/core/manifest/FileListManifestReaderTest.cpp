/*
 * Checks how a file list manifest is read from disk into files, folder mappings and a flag, and
 * which faults are skipped, logged or fatal. Each load goes through the fixture, which writes the
 * JSON to a temporary file and calls LoadManifest, while a log capture collects the messages of
 * that same load. The tests compare the resulting manifest with those messages, or the exception
 * text with the expected one.
 */
#include "core/manifest/reader/FileListManifestReader.h"
#include "core/exception/Exceptions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using Core::ChecksumAlgorithm;
using TestSupport::MessageOf;

namespace {

class FileListManifestReaderTest : public ::testing::Test
{
protected:
    // Reuses one file name, so each call replaces the previous text; the manifest is returned in
    // memory and does not need the file afterwards.
    std::unique_ptr<FileListManifest> Load(const QByteArray& json)
    {
        const QString path = dir.filePath(QStringLiteral("filelist.json"));
        TestSupport::WriteFile(path, json);
        return LoadManifest<FileListManifest>(path);
    }

    // Narrows the log to entries containing this prefix, so progress messages from the load do not
    // disturb an exact comparison.
    QStringList MappingWarnings() const
    {
        return log.Messages().filter(QStringLiteral("<FileListManifest::InsertFolderMapping>"));
    }

    // Removes the directory and the manifest in it when the fixture is destroyed, after each test.
    QTemporaryDir dir;
    TestSupport::LogCapture log;
};

// A folder-mapping object that repeats the key "Bin", which JSON texts may do.
const QByteArray fullList = R"({
    "id": "bramo.core.files",
    "version": "2.1.0",
    "type": "filelistmanifest",
    "versionedFilesSupport": true,
    "files": [
        {"fileName": "bin/tool", "shared": true, "sha512": "bb", "sha256": "AA"},
        {"shared": true, "sha256": "cc"},
        {"fileName": "lib/libcore.so"},
        {"fileName": "bin/tool", "sha384": "dd"}
    ],
    "folderMapping": {
        "Bin": "[InstallDir]/bin",
        "bin": "[InstallDir]/lower",
        "Empty": "",
        "": "[InstallDir]/nameless",
        "Bin": "[InstallDir]/second"
    }
})";

} // namespace

TEST_F(FileListManifestReaderTest, ReadsFilesMappingsAndTheFlag)
{
    const auto manifest = Load(fullList);
    EXPECT_EQ(manifest->GetId(), "bramo.core.files");
    EXPECT_EQ(manifest->GetType(), ManifestType::FileListManifest);
    EXPECT_TRUE(manifest->GetVersionedFilesSupport());

    // The entry without a name is skipped; repeated names stay; digests stand in algorithm order.
    const QList<File> files = manifest->GetFiles();
    // Four entries go in and three come out. The check is fatal because the lines below index into
    // the list.
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[0].GetFileName(), "bin/tool");
    EXPECT_TRUE(files[0].GetShared());
    // The text gives sha512 before sha256, yet sha256 comes out first. The digest text itself is
    // kept as written, so "AA" stays in capitals.
    ASSERT_EQ(files[0].GetCheckSums().size(), 2);
    EXPECT_EQ(files[0].GetCheckSums()[0].GetAlgorithm(), ChecksumAlgorithm::sha256);
    EXPECT_EQ(files[0].GetCheckSums()[0].GetValue(), "AA");
    EXPECT_EQ(files[0].GetCheckSums()[1].GetAlgorithm(), ChecksumAlgorithm::sha512);
    EXPECT_EQ(files[1].GetFileName(), "lib/libcore.so");
    EXPECT_FALSE(files[1].GetShared());
    EXPECT_TRUE(files[1].GetCheckSums().isEmpty());
    EXPECT_EQ(files[2].GetFileName(), "bin/tool");
    // The second "bin/tool" is not merged with the first: it has its own sha384 digest and none of
    // the earlier two.
    ASSERT_EQ(files[2].GetCheckSums().size(), 1);
    EXPECT_EQ(files[2].GetCheckSums()[0].GetAlgorithm(), ChecksumAlgorithm::sha384);

    // Keys differing in case are both kept, empty names and targets are skipped, the first "Bin" wins.
    const QMap<QString, QString> expected = {{"Bin", "[InstallDir]/bin"}, {"bin", "[InstallDir]/lower"}};
    EXPECT_EQ(manifest->GetFolderMapping(), expected);
    // Only the repeated key is logged; the members with an empty name or target go without a
    // warning. The parser has to pass on both "Bin" members for this, since one that kept a single
    // value per key would hide the clash.
    EXPECT_EQ(MappingWarnings(),
              QStringList{"<FileListManifest::InsertFolderMapping>. folderMapping already has "
                          "value [[InstallDir]/bin] for key [Bin]"});
    EXPECT_TRUE(log.Contains(QStringLiteral("Deserializing File List Manifest from JSON")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Deserializing File List Manifest from JSON - done.")));
}

TEST_F(FileListManifestReaderTest, ValuesOfTheWrongShapeForListAndMappingAreIgnored)
{
    // Unlike the lists read by ReadJsonArrayField, a lone object under "files" is not taken as a
    // list of one. Both wrong shapes give empty results instead of an exception.
    const auto manifest = Load(R"({"id": "f", "version": "1", "type": "filelistmanifest",
        "files": {"fileName": "lone"}, "folderMapping": ["Bin", "[InstallDir]"]})");
    EXPECT_TRUE(manifest->GetFiles().isEmpty());
    EXPECT_TRUE(manifest->GetFolderMapping().isEmpty());
    EXPECT_FALSE(manifest->GetVersionedFilesSupport());
    EXPECT_TRUE(MappingWarnings().isEmpty());

    // The type is already set on a manifest that was never loaded.
    const FileListManifest blank;
    EXPECT_EQ(blank.GetType(), ManifestType::FileListManifest);
}

TEST_F(FileListManifestReaderTest, FailuresEndTheLoad)
{
    struct Case
    {
        const char* json;
        const char* message;
    };
    // The wrong type fails before the malformed file entry behind it is looked at.
    EXPECT_EQ(MessageOf<ManifestSchemaException>([this] {
                  // The bad digest would raise a LogicErrorException, so getting a
                  // ManifestSchemaException shows that the type was compared first.
                  Load(R"({"id": "f", "version": "1", "type": "contentmanifest",
                           "files": [{"fileName": "a", "sha256": "not hex!"}]})");
              }),
              "Manifest type 'contentmanifest' doesn't match expected type 'filelistmanifest'.");
    EXPECT_FALSE(log.Contains(QStringLiteral("Deserializing File List Manifest from JSON - done.")));

    // Once the type is accepted, a malformed member stops the load as a logic error. Elements of
    // "files" and values in "folderMapping" are reported under the name '', while "shared" and
    // "versionedFilesSupport" are named.
    const Case logicErrors[] = {
        {R"({"id": "f", "version": "1", "type": "filelistmanifest", "files": [{"fileName": "a", "sha256": "x y"}]})",
         "Incorrect checkSum format: x y"},
        {R"({"id": "f", "version": "1", "type": "filelistmanifest", "files": ["a"]})",
         "JSON value '' is not object"},
        {R"({"id": "f", "version": "1", "type": "filelistmanifest", "files": [{"fileName": "a", "shared": 1}]})",
         "JSON value 'shared' is not bool"},
        {R"({"id": "f", "version": "1", "type": "filelistmanifest", "folderMapping": {"Bin": 3}})",
         "JSON value '' is not string"},
        {R"({"id": "f", "version": "1", "type": "filelistmanifest", "versionedFilesSupport": "no"})",
         "JSON value 'versionedFilesSupport' is not bool"},
    };
    for (const Case& c : logicErrors) {
        EXPECT_EQ(MessageOf<Core::LogicErrorException>([&] { Load(c.json); }), QString::fromUtf8(c.message))
            << c.json;
    }
}
