/*
 * Writes one small parsed document to files in a temporary folder and compares the results byte
 * for byte. Each test gets a fresh folder and document from the fixture, calls WriteJsonFile, then
 * checks the return code, the error message where one is expected, the bytes on disk and, in most
 * tests, the folder's listing. The success cases cover formatting, missing folders, links and
 * files that already match. The failure cases check that whatever stood on disk before the call is
 * still there unchanged.
 */
#include "core/json/JsonArray.h"
#include "core/json/JsonDocument.h"
#include "core/json/JsonObject.h"
#include "core/log/Log.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>

#include <sys/stat.h>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Json;
using BramoInstaller::TestSupport::FileSizeLimit;
using BramoInstaller::TestSupport::WriteFile;

namespace {

// Returns a marker text when the file cannot be opened, so a missing file fails a comparison
// visibly and is not mistaken for an empty one.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

class JsonDocumentWriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test writes
        // to an invalid folder.
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(document.ParseJsonString(QString::fromUtf8(R"({"name":"Grüße","list":[1,2.5,null]})")),
                  ReturnCode::Success);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
    /// Everything in a folder, hidden files included, so a stray temporary file shows.
    static QStringList Entries(const QString& folder)
    {
        // AllEntries alone leaves out hidden files and links whose target is missing. The Hidden
        // and System flags bring them in, and the dangling-link test relies on the latter.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // The folder and everything in it are deleted when the fixture is destroyed, so tests cannot
    // see each other's files.
    QTemporaryDir dir;
    JsonDocument document;
};

} // namespace

TEST_F(JsonDocumentWriteTest, WritesCompactAndPrettyUtf8WithoutByteOrderMarkOrFinalNewline)
{
    // The expected texts are complete file contents. A byte order mark at the front or a newline
    // at the end would therefore fail the comparison.
    const std::vector<std::pair<bool, QByteArray>> cases = {
        {false, R"({"name":"Grüße","list":[1,2.5,null]})"},
        {true,
         "{\n    \"name\": \"Grüße\",\n    \"list\": [\n        1,\n        2.5,\n        null\n    ]\n}"},
    };
    for (const auto& [pretty, expected] : cases) {
        const QString path = Path(pretty ? "pretty.json" : "compact.json");
        ASSERT_EQ(document.WriteJsonFile(path, pretty), ReturnCode::Success);
        EXPECT_EQ(ReadBytes(path), expected);
        EXPECT_EQ(document.Stringify(pretty).toUtf8(), expected);
        JsonDocument reread;
        ASSERT_EQ(reread.ParseJsonFile(path), ReturnCode::Success);
        // Both sides are compared in compact form, so the pretty file must give back the same
        // values and order whatever its whitespace.
        EXPECT_EQ(reread.Stringify(false), document.Stringify(false));
    }
}

TEST_F(JsonDocumentWriteTest, CreatesAMissingFolderAndReplacesAnExistingFileWhole)
{
    // Two folder levels, new and deeper, do not exist yet, and the write has to create both.
    const QString path = Path("new/deeper/state.json");
    ASSERT_EQ(document.WriteJsonFile(path, false), ReturnCode::Success);
    EXPECT_TRUE(QFileInfo(path).isFile());

    // The old content is 100012 bytes, far longer than the new text, so a write that overwrote in
    // place without shortening the file would leave a visible tail.
    WriteFile(path, QByteArray(100000, ' ') + "{\"old\":true}");
    // A mode with group read but no access for others, so the check below can tell kept
    // permissions from default ones.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_EQ(document.WriteJsonFile(path, false), ReturnCode::Success);
    EXPECT_EQ(ReadBytes(path), R"({"name":"Grüße","list":[1,2.5,null]})");
    // On Unix Qt also reports the rights of the current user. The test owns the file, so the User
    // flags appear beside the Owner flags although only the Owner flags were set.
    EXPECT_EQ(QFile::permissions(path),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    EXPECT_EQ(Entries(Path("new/deeper")), QStringList({"state.json"}));
}

// A write that fails part-way (here at a file-size limit, as on a full disk) reports the failure and
// leaves the previous file exactly as it was, with no partial file beside it.
TEST_F(JsonDocumentWriteTest, AFailedWriteKeepsTheOldFile)
{
    const QString path = Path("state.json");
    const QByteArray old = R"({"old":true})";
    WriteFile(path, old);
    JsonArray big;
    // Each element takes 16 characters plus its digits, for example 17 for entry 0 and 21 for
    // entry 19999. The whole list comes to roughly 409000 characters.
    for (int i = 0; i < 20000; ++i) {
        big.PushBack(QStringLiteral("entry number %1").arg(i));
    }
    document.At("list").SetNull();
    document.InsertMember("big", big);
    // Makes sure the text is longer than 196608 characters, well above the 100000 limit, so the
    // write below has to run into it.
    ASSERT_GT(document.Stringify(false).size(), 3 * 65536);

    ReturnCode result;
    {
        // The limit object lives only in this block, so the checks that follow run after it is
        // destroyed.
        FileSizeLimit limit(100000);
        result = document.WriteJsonFile(path, false);
    }
    EXPECT_EQ(result, ReturnCode::Error);
    EXPECT_EQ(document.GetErrorMessage(),
              QStringLiteral("Failed to write Json file '%1': File too large").arg(path));
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Entries(dir.path()), QStringList({"state.json"}));
}

TEST_F(JsonDocumentWriteTest, AValueJsonCannotExpressIsNotWritten)
{
    const QString path = Path("state.json");
    WriteFile(path, "[]");
    // The setter takes the NaN without complaint in this test; the refusal is expected from the
    // write.
    document.At("name").SetDouble(std::nan(""));
    ASSERT_EQ(document.WriteJsonFile(path, true), ReturnCode::Error);
    EXPECT_EQ(document.GetErrorMessage(),
              QStringLiteral("Json file '%1' is not written: the document holds a number JSON cannot express")
                  .arg(path));
    EXPECT_EQ(ReadBytes(path), "[]");
    EXPECT_EQ(Entries(dir.path()), QStringList({"state.json"}));
}

// A link at the target is replaced, never written through: the file it pointed at stays as it was.
TEST_F(JsonDocumentWriteTest, ALinkAtTheTargetIsReplacedNotFollowed)
{
    const QString elsewhere = Path("elsewhere.txt");
    WriteFile(elsewhere, "precious");
    const QString path = Path("state.json");
    // The first argument is the existing file and the second the name of the new link, so path
    // becomes a link to elsewhere.
    ASSERT_TRUE(QFile::link(elsewhere, path));
    ASSERT_EQ(document.WriteJsonFile(path, false), ReturnCode::Success);
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(ReadBytes(path), R"({"name":"Grüße","list":[1,2.5,null]})");
    EXPECT_EQ(ReadBytes(elsewhere), "precious");
}

// Uses lstat, which describes a link itself and not the file it points at. Returns 0 when the path
// cannot be read.
ino_t InodeOf(const QString& path)
{
    struct stat status
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// A file that already holds exactly the bytes is left as it is (the same file, nothing written or
// synced); one that differs anywhere, even by a byte more or less at the end, is replaced, and so is a
// link to a file that holds the bytes.
TEST_F(JsonDocumentWriteTest, AFileThatHoldsTheBytesAlreadyIsLeftAsItIs)
{
    const QByteArray expected = R"({"name":"Grüße","list":[1,2.5,null]})";
    struct Case
    {
        const char* name;
        QByteArray existing;
        bool kept;
    };
    // The changed byte keeps the length the same, so comparing sizes alone would miss that case.
    // The shorter case drops only the closing brace.
    const Case cases[] = {
        {"same", expected, true},
        {"longer", expected + " ", false},
        {"shorter", expected.chopped(1), false},
        {"one byte differs", QByteArray(expected).replace("2.5", "2.6"), false},
        {"empty", QByteArray(), false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString path = Path("state.json");
        // Every case reuses the same path. Removing the file first starts each one from a newly
        // created file; on the first pass there is nothing to remove.
        QFile::remove(path);
        WriteFile(path, testCase.existing);
        const ino_t before = InodeOf(path);
        ASSERT_EQ(document.WriteJsonFile(path, false), ReturnCode::Success);
        EXPECT_EQ(ReadBytes(path), expected);
        // A new file made while the old one still exists cannot share its inode number, so equal
        // numbers mean that the file was kept and not replaced.
        EXPECT_EQ(InodeOf(path) == before, testCase.kept);
        EXPECT_EQ(Entries(dir.path()), QStringList({"state.json"}));
    }

    const QString elsewhere = Path("elsewhere.json");
    WriteFile(elsewhere, expected);
    const QString link = Path("linked.json");
    ASSERT_TRUE(QFile::link(elsewhere, link));
    // Reading through this link already gives the right bytes, yet the link must still become a
    // regular file.
    ASSERT_EQ(document.WriteJsonFile(link, false), ReturnCode::Success);
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(link), expected);
}

TEST_F(JsonDocumentWriteTest, AMaliciousFolderIsRefused)
{
    const QString dangling = Path("dangling");
    ASSERT_TRUE(QFile::link(Path("nowhere"), dangling));
    const QString path = dangling + "/sub/state.json";
    ASSERT_EQ(document.WriteJsonFile(path, false), ReturnCode::Error);
    // The message names the direct parent of the file, dangling/sub, and not the link further up
    // that leads nowhere.
    EXPECT_EQ(document.GetErrorMessage(),
              QStringLiteral("Json file '%1' is not written: its folder '%2' is not safe")
                  .arg(path, dangling + "/sub"));
    // The write must not create the missing target through the link.
    EXPECT_FALSE(QFileInfo::exists(Path("nowhere")));
    EXPECT_EQ(Entries(dir.path()), QStringList({"dangling"}));
}

TEST_F(JsonDocumentWriteTest, AnUnwritableFolderFailsWithTheOpenMessage)
{
    // A regular file stands where the folder should be. Opening a path below it fails for every
    // user, which permission bits would not ensure for root.
    WriteFile(Path("plain"), "not a folder");
    const QString path = Path("plain/state.json");
    ASSERT_EQ(document.WriteJsonFile(path, false), ReturnCode::Error);
    EXPECT_EQ(document.GetErrorMessage(), QStringLiteral("Json file '%1' is not found").arg(path));
    EXPECT_EQ(ReadBytes(Path("plain")), "not a folder");
}
