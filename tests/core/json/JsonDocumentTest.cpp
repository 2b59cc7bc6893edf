/*
 * Checks JSON parsing from strings, byte arrays, in-place buffers and files, and the errors, log
 * lines and trees that result. Much of it sends the same content through several of these ways and
 * requires the same tree or the same error. The fixture opens the main log in a temporary folder
 * for each test, and a helper reads the document's messages back from it. Encodings and syntax
 * errors are tables run through parameterised suites built on that fixture. The remaining tests
 * cover what survives a failed or later parse, large input, zero-valued numbers and the size
 * limit.
 */
#include "core/json/JsonDocument.h"
#include "core/json/JsonArray.h"
#include "core/json/JsonObject.h"
#include "core/log/Log.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cmath>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Json;
using BramoInstaller::TestSupport::ReadLines;
using BramoInstaller::TestSupport::WriteFile;

namespace {

// Each test logs to a main log of its own, so the messages the document writes can be read back.
class JsonDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Needs the valid folder checked above, as the log file is created inside it.
        ASSERT_EQ(Log::OpenLogFile(LogPath(), false, false), ReturnCode::Success);
    }
    // TearDown runs before the members are destroyed, so the log is closed by the time
    // QTemporaryDir deletes its folder.
    void TearDown() override { Log::CloseLogFile(false); }

    QString Path(const QString& name) const { return dir.filePath(name); }
    QString LogPath() const { return dir.filePath("log/main.log"); }
    /// The log lines that carry the document's tag, as "LEVEL : message".
    QStringList DocumentLogLines() const
    {
        // Messages may still be buffered; without the flush the file could lack the latest ones.
        Log::FlushLogMessages();
        QStringList found;
        for (const QString& line : ReadLines(LogPath())) {
            const int tag = line.indexOf(" : <JsonDocument> ");
            if (tag > 0) {
                // Searching backwards from just before the tag finds the separator in front of the
                // level, and adding 3 skips that separator. With "x : ERROR : <JsonDocument> m"
                // the tag is at 9 and the separator at 1, so mid(4) gives "ERROR : <JsonDocument>
                // m". The log layout must therefore keep a separator before the level.
                const int level = line.lastIndexOf(" : ", tag - 1);
                found << line.mid(level + 3);
            }
        }
        return found;
    }

    QTemporaryDir dir;
};

struct EncodingCase
{
    // Used as the test's name suffix and as a file name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    QStringConverter::Encoding encoding;
    bool byteOrderMark;
};

class JsonDocumentEncodingTest : public JsonDocumentTest, public ::testing::WithParamInterface<EncodingCase>
{
};

// Holds characters of one, two, three and four UTF-8 bytes; the last is a surrogate pair in
// UTF-16. It has no blanks between tokens, so compact output can be compared with it directly.
const QString encodedText = QString::fromUtf8(R"({"name":"Grüße € 😀","list":[1,2]})");

} // namespace

TEST_P(JsonDocumentEncodingTest, FilesInEveryUnicodeEncodingParse)
{
    const EncodingCase& c = GetParam();
    // The parse calls are not told the encoding, so in rows without a mark it has to be found from
    // the bytes: "{" is 7B 00 in UTF-16LE but 00 7B in UTF-16BE.
    QStringEncoder encoder(c.encoding, c.byteOrderMark ? QStringConverter::Flag::WriteBom
                                                       : QStringConverter::Flag::Default);
    const QByteArray bytes = encoder.encode(encodedText);
    // Makes sure that the encoder wrote a mark exactly when the row asks for one. FF FE also
    // matches the UTF-32LE mark, which begins with the same two bytes. The UTF-32BE mark starts
    // with zero bytes, so its length is given explicitly; as a C string it would be empty.
    ASSERT_EQ(bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") ||
                  bytes.startsWith("\xFE\xFF") || bytes.startsWith(QByteArray("\x00\x00\xFE\xFF", 4)),
              c.byteOrderMark);
    const QString path = Path(QStringLiteral("%1.json").arg(c.name));
    WriteFile(path, bytes);

    JsonDocument document;
    ASSERT_EQ(document.ParseJsonFile(path), ReturnCode::Success) << document.GetErrorMessage().toStdString();
    EXPECT_EQ(document.At("name").GetString(), QString::fromUtf8("Grüße € 😀"));
    EXPECT_EQ(document.At("list").GetJsonArray().ArraySize(), 2u);
    EXPECT_EQ(document.GetParseErrorCode(), 0);
    // A successful parse writes nothing under the document's tag.
    EXPECT_TRUE(DocumentLogLines().isEmpty());
}

// Bytes already read parse as the file does, copied into the tree or in place.
TEST_P(JsonDocumentEncodingTest, BytesInEveryUnicodeEncodingParseAsTheFileDoes)
{
    const EncodingCase& c = GetParam();
    QStringEncoder encoder(c.encoding, c.byteOrderMark ? QStringConverter::Flag::WriteBom
                                                       : QStringConverter::Flag::Default);
    const QByteArray bytes = encoder.encode(encodedText);

    JsonDocument copied;
    ASSERT_EQ(copied.ParseJsonData(bytes, "copied.json"), ReturnCode::Success)
        << copied.GetErrorMessage().toStdString();
    JsonDocument inPlace;
    ASSERT_EQ(inPlace.ParseJsonBuffer(QByteArray(bytes), "in-place.json"), ReturnCode::Success)
        << inPlace.GetErrorMessage().toStdString();
    for (const JsonDocument* document : {&copied, &inPlace}) {
        EXPECT_EQ(document->At("name").GetString(), QString::fromUtf8("Grüße € 😀"));
        // Compact output must equal the source text, so non-ASCII characters are written as
        // themselves and not as escapes, whichever encoding they came from.
        EXPECT_EQ(document->Stringify(false), encodedText);
    }
}

INSTANTIATE_TEST_SUITE_P(Encodings, JsonDocumentEncodingTest,
                         ::testing::Values(EncodingCase{"utf8", QStringConverter::Utf8, false},
                                           EncodingCase{"utf8bom", QStringConverter::Utf8, true},
                                           EncodingCase{"utf16le", QStringConverter::Utf16LE, false},
                                           EncodingCase{"utf16lebom", QStringConverter::Utf16LE, true},
                                           EncodingCase{"utf16be", QStringConverter::Utf16BE, false},
                                           EncodingCase{"utf16bebom", QStringConverter::Utf16BE, true},
                                           EncodingCase{"utf32le", QStringConverter::Utf32LE, false},
                                           EncodingCase{"utf32lebom", QStringConverter::Utf32LE, true},
                                           EncodingCase{"utf32be", QStringConverter::Utf32BE, false},
                                           EncodingCase{"utf32bebom", QStringConverter::Utf32BE, true}),
                         [](const ::testing::TestParamInfo<EncodingCase>& info) {
                             return std::string(info.param.name);
                         });

struct SyntaxCase
{
    const char* name;
    const char* text;
    int code;
    // Counted from 0 to the place where parsing stopped. In {"a":1,} the comma is at 6, and the
    // "}" at 7 stands where a name was due, hence 7.
    unsigned offset;
    const char* rapidjsonText;
};

class JsonDocumentSyntaxTest : public JsonDocumentTest, public ::testing::WithParamInterface<SyntaxCase>
{
};

// Strict JSON only: rapidjson's own code, offset and English text reach the caller and the log.
TEST_P(JsonDocumentSyntaxTest, InvalidTextFailsWithRapidjsonsErrorAndPosition)
{
    const SyntaxCase& c = GetParam();
    const QString path = Path("invalid.json");
    // The "Empty" row writes an empty file, which must be reported as an empty document and not as
    // one that cannot be opened.
    WriteFile(path, c.text);

    JsonDocument fromText;
    ASSERT_EQ(fromText.ParseJsonString(QString::fromUtf8(c.text)), ReturnCode::Error);
    EXPECT_EQ(fromText.GetParseErrorCode(), c.code);
    EXPECT_EQ(fromText.GetParseErrorOffset(), c.offset);
    EXPECT_EQ(fromText.GetErrorMessage(), c.rapidjsonText);

    JsonDocument fromFile;
    ASSERT_EQ(fromFile.ParseJsonFile(path), ReturnCode::Error);
    EXPECT_EQ(fromFile.GetParseErrorCode(), c.code);
    EXPECT_EQ(fromFile.GetParseErrorOffset(), c.offset);
    EXPECT_EQ(fromFile.GetErrorMessage(), c.rapidjsonText);

    // The lines appear in the order of the two parses above. A string that fails is logged as
    // ERROR, a file that fails as WARNING with its path.
    EXPECT_EQ(DocumentLogLines(),
              QStringList(
                  {QStringLiteral("ERROR : <JsonDocument> Failed to parse Json from string, at position %1, "
                                  "with error %2")
                       .arg(c.offset)
                       .arg(c.rapidjsonText),
                   QStringLiteral("WARNING : <JsonDocument> Failed to parse Json from file '%1', at position "
                                  "%2, with error '%3'")
                       .arg(path)
                       .arg(c.offset)
                       .arg(c.rapidjsonText)}));
}

// Bytes already read, with or without a UTF-8 byte-order mark, fail with the code, position and message
// of the same bytes read from a file, copied into the tree or parsed in place.
TEST_P(JsonDocumentSyntaxTest, InvalidBytesFailAsTheFileDoes)
{
    const SyntaxCase& c = GetParam();
    // The second variant puts a UTF-8 mark in front of the same text.
    for (const QByteArray& bytes : {QByteArray(c.text), QByteArray("\xEF\xBB\xBF") + c.text}) {
        const QString path = Path("invalid.json");
        WriteFile(path, bytes);
        JsonDocument fromFile;
        ASSERT_EQ(fromFile.ParseJsonFile(path), ReturnCode::Error);
        JsonDocument copied;
        // Given the file's path as its name so that the logged message can match the file's word
        // for word.
        ASSERT_EQ(copied.ParseJsonData(bytes, path), ReturnCode::Error);
        JsonDocument inPlace;
        ASSERT_EQ(inPlace.ParseJsonBuffer(QByteArray(bytes), path), ReturnCode::Error);
        for (const JsonDocument* document : {&copied, &inPlace}) {
            EXPECT_EQ(document->GetParseErrorCode(), fromFile.GetParseErrorCode()) << bytes.toStdString();
            // Compared with the file's offset rather than with the table's, so the test does not
            // settle whether a leading mark counts towards the position.
            EXPECT_EQ(document->GetParseErrorOffset(), fromFile.GetParseErrorOffset()) << bytes.toStdString();
            EXPECT_EQ(document->GetErrorMessage(), fromFile.GetErrorMessage());
        }
        const QStringList lines = DocumentLogLines();
        // The log grows over both variants, three lines for each. Only the last three belong to
        // this pass: file, copied and in place.
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.at(lines.size() - 1), lines.at(lines.size() - 3));
        EXPECT_EQ(lines.at(lines.size() - 2), lines.at(lines.size() - 3));
    }
}

// A number that is too big is reported at its first character: 8 in {"size":1.5551e309}, and 3 in
// the long array, where the minus sign stands. An unclosed string is reported at the end of the
// text, 10 for the ten characters of {"a":"open.
INSTANTIATE_TEST_SUITE_P(
    Strict, JsonDocumentSyntaxTest,
    ::testing::Values(
        SyntaxCase{"TrailingCommaInObject", R"({"a":1,})", rapidjson::kParseErrorObjectMissName, 7,
                   "Missing a name for object member."},
        SyntaxCase{"TrailingCommaInArray", "[1,2,]", rapidjson::kParseErrorValueInvalid, 5, "Invalid value."},
        SyntaxCase{"Comment", "{\"a\":1 /* note */}", rapidjson::kParseErrorObjectMissCommaOrCurlyBracket, 7,
                   "Missing a comma or '}' after an object member."},
        SyntaxCase{"NotANumber", "[NaN]", rapidjson::kParseErrorValueInvalid, 1, "Invalid value."},
        SyntaxCase{"TwoRoots", "{} []", rapidjson::kParseErrorDocumentRootNotSingular, 3,
                   "The document root must not be followed by other values."},
        SyntaxCase{"Empty", "", rapidjson::kParseErrorDocumentEmpty, 0, "The document is empty."},
        SyntaxCase{"Unterminated", R"({"a":"open)", rapidjson::kParseErrorStringMissQuotationMark, 10,
                   "Missing a closing quotation mark in string."},
        // Found by fuzzing: numbers that overflow a double only through their significand read as
        // infinity, and a tree holding one could not be written out again.
        SyntaxCase{"FractionPastTheLargestDouble", R"({"size":1.5551e309})",
                   rapidjson::kParseErrorNumberTooBig, 8, "Number too big to be stored in double."},
        SyntaxCase{"LongSignificandPastTheLargestDouble",
                   "[0,-5133333333333333333333333333333333333333333333333333333333333333333333333333333333"
                   "3333333333333333333333333333333333333333333333333333333333333333333333333333333333333333"
                   "3333333333333333333333333333333333333333333333333333333333333333333333333333333333333333"
                   "33333333333333333333333333333333333333333333e16]",
                   rapidjson::kParseErrorNumberTooBig, 3, "Number too big to be stored in double."}),
    [](const ::testing::TestParamInfo<SyntaxCase>& info) { return std::string(info.param.name); });

TEST_F(JsonDocumentTest, AFailedParseKeepsThePreviousRoot)
{
    JsonDocument document;
    ASSERT_EQ(document.ParseJsonString(R"({"kept":true})"), ReturnCode::Success);
    // The member is complete before the stray comma fails the parse, so a partly built tree must
    // not reach the document's root.
    ASSERT_EQ(document.ParseJsonString(R"({"replaced":true,})"), ReturnCode::Error);
    WriteFile(Path("bad.json"), "[1,");
    ASSERT_EQ(document.ParseJsonFile(Path("bad.json")), ReturnCode::Error);
    EXPECT_EQ(document.Stringify(false), R"({"kept":true})");
    ASSERT_EQ(document.ParseJsonString("[2]"), ReturnCode::Success);
    EXPECT_EQ(document.Stringify(false), "[2]");
    // A successful parse also resets the error code left by the failures before it.
    EXPECT_EQ(document.GetParseErrorCode(), 0);
}

TEST_F(JsonDocumentTest, TreesParsedInPlaceStayReadableAcrossLaterParses)
{
    JsonDocument document;
    ASSERT_EQ(document.ParseJsonBuffer(QByteArray(R"({"kept":"first \u00e9 text"})"), "a.json"),
              ReturnCode::Success);
    // Taken from the first tree and kept across a failed and a successful parse; it relies on the
    // document staying alive.
    const JsonValueBase first = document.At("kept");
    ASSERT_EQ(document.ParseJsonBuffer(QByteArray(R"({"replaced":"x",})"), "b.json"), ReturnCode::Error);
    EXPECT_EQ(document.Stringify(false), QString::fromUtf8(R"({"kept":"first é text"})"));
    ASSERT_EQ(document.ParseJsonBuffer(QByteArray(R"(["second"])"), "c.json"), ReturnCode::Success);
    EXPECT_EQ(document.Stringify(false), R"(["second"])");
    // A view of the earlier tree still reads its text: the bytes it points into stay with the document.
    EXPECT_EQ(first.GetString(), QString::fromUtf8("first é text"));
}

TEST_F(JsonDocumentTest, FilesThatCannotBeOpenedSaySo)
{
    JsonDocument document;
    // A syntax error from an earlier parse must not stand for a later failure to open.
    ASSERT_EQ(document.ParseJsonString("{,}"), ReturnCode::Error);
    const QString missing = Path("missing.json");
    ASSERT_EQ(document.ParseJsonFile(missing), ReturnCode::Error);
    EXPECT_EQ(document.GetErrorMessage(), QStringLiteral("Json file '%1' is not found").arg(missing));
    // The code is reset although nothing was parsed, so 0 alone does not mean success; the return
    // code has to be checked.
    EXPECT_EQ(document.GetParseErrorCode(), 0);

    // A folder exists under the name but cannot be opened as a file, which reaches the second
    // message without depending on file permissions.
    const QString folder = Path("folder.json");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(document.ParseJsonFile(folder), ReturnCode::Error);
    EXPECT_EQ(document.GetErrorMessage(),
              QStringLiteral("Json file '%1' is found, failed to open").arg(folder));
    // None of the three parses succeeded, so there is still no root.
    EXPECT_TRUE(document.IsNull());
    // The first line belongs to the syntax error made at the start and is skipped.
    EXPECT_EQ(
        DocumentLogLines().mid(1),
        QStringList({QStringLiteral("WARNING : <JsonDocument> Json file '%1' is not found").arg(missing),
                     QStringLiteral("WARNING : <JsonDocument> Json file '%1' is found, failed to open")
                         .arg(folder)}));
}

TEST_F(JsonDocumentTest, LargeFilesParseAcrossReadBuffers)
{
    QByteArray text = "[";
    for (int i = 0; i < 20000; ++i) {
        // The comma goes before each element but the first. The "ö" takes two bytes, and the
        // growing ids shift where it falls, so that characters do not line up with block
        // boundaries in a fixed way.
        text += (i ? "," : "") + QByteArray(R"({"id":")") + QByteArray::number(i) + R"(","ö":[true,null]})";
    }
    text += "]";
    // Guards the purpose of the test: the text has about 629,000 bytes against the 327,680
    // required, so shortening the elements or the loop too far fails here.
    ASSERT_GT(text.size(), 5 * 65536);
    // The UTF-16 copy is nearly twice as long and has to be converted while it is read.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const std::vector<std::pair<QString, QByteArray>> files = {
        {Path("large8.json"), text}, {Path("large16.json"), utf16.encode(QString::fromUtf8(text))}};
    for (const auto& [path, bytes] : files) {
        WriteFile(path, bytes);
        JsonDocument document;
        ASSERT_EQ(document.ParseJsonFile(path), ReturnCode::Success)
            << document.GetErrorMessage().toStdString();
        const JsonArray array = document.GetJsonArray();
        ASSERT_EQ(array.ArraySize(), 20000u);
        EXPECT_EQ(array.At(19999).At("id").GetString(), "19999");
        // The whole text is compared, so a byte lost or doubled in the middle shows up even when
        // the count and the last element are right.
        EXPECT_EQ(document.Stringify(false).toUtf8(), text);
    }
}

TEST(JsonDocumentNumbers, ZeroSignificandsWithLargeExponentsReadAsZero)
{
    // Found by fuzzing: with rapidjson's full-precision number parse these reach clz(0), undefined
    // behaviour, so the parse keeps the default number parse.
    for (const char* text : {"0e154", "-0e154", "0.0e300", "-0E-80", "0.0e-999"}) {
        JsonDocument document;
        // The number is wrapped in an array, as in [0e154], and read back as its first element.
        ASSERT_EQ(document.ParseJsonString(QStringLiteral("[%1]").arg(text)), ReturnCode::Success) << text;
        const double value = document.GetJsonArray().At(0u).GetDouble();
        EXPECT_EQ(value, 0.0) << text;
        // -0.0 compares equal to 0.0, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(value), text[0] == '-') << text;
    }
}

TEST_F(JsonDocumentTest, TextsOverTheSizeLimitAreRefusedBeforeParsing)
{
    // The largest text that is read: an array padded with blanks up to the limit.
    const QByteArray text = "[" + QByteArray(JsonDocument::maxDocumentSize - 2, ' ') + "]";
    JsonDocument document;
    // Two brackets and maxDocumentSize - 2 blanks make exactly the limit, which is still accepted.
    EXPECT_EQ(document.ParseJsonData(text, "limit.json"), ReturnCode::Success);

    const QString refusal = QStringLiteral("is not parsed: it is larger than %1 bytes")
                                .arg(QString::number(JsonDocument::maxDocumentSize));
    // A trailing blank is valid JSON, so the one extra byte can be refused only for the size.
    const QByteArray tooLarge = text + " ";
    ASSERT_EQ(document.ParseJsonData(tooLarge, "over.json"), ReturnCode::Error);
    EXPECT_EQ(document.GetErrorMessage(), "Json document 'over.json' " + refusal);
    ASSERT_EQ(document.ParseJsonBuffer(QByteArray(tooLarge), "over.json"), ReturnCode::Error);
    EXPECT_EQ(document.GetErrorMessage(), "Json document 'over.json' " + refusal);
    // A file is refused by its size, before any of it is read (the test file is sparse).
    {
        // The inner scope closes the file before it is parsed. Resizing to one byte past the limit
        // sets the size without writing that much data.
        QFile over(Path("over.json"));
        ASSERT_TRUE(over.open(QIODevice::WriteOnly));
        ASSERT_TRUE(over.resize(JsonDocument::maxDocumentSize + 1));
    }
    ASSERT_EQ(document.ParseJsonFile(Path("over.json")), ReturnCode::Error);
    EXPECT_EQ(document.GetErrorMessage(),
              QStringLiteral("Json document '%1' ").arg(Path("over.json")) + refusal);
    // Text given as a string has no name, so its message says "from string" where the others quote
    // one.
    ASSERT_EQ(document.ParseJsonString(QString::fromLatin1(tooLarge)), ReturnCode::Error);
    EXPECT_EQ(document.GetErrorMessage(), "Json document from string " + refusal);
    // A refusal for size is not a syntax error: the code stays 0 and the reason is found in the
    // message alone.
    EXPECT_EQ(document.GetParseErrorCode(), 0);
    EXPECT_TRUE(document.IsArray()); // the last successful parse stays
}
