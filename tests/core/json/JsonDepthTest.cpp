#include "core/json/JsonArray.h"
#include "core/json/JsonDocument.h"
#include "tests/support/ScratchFolderTest.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Json;
using BramoInstaller::TestSupport::ScratchFolderTest;
using BramoInstaller::TestSupport::WriteFile;

namespace {

struct NestingCase
{
    const char* name;
    const char* open;  // the opening text of one step down
    const char* close; // the closing text of one step down
    int steps;
    bool closed; // false: the text ends after the last opening, as a truncated or hostile file would
    bool accepted;
};

QByteArray NestedText(const NestingCase& c)
{
    QByteArray text = QByteArray(c.open).repeated(c.steps);
    if (c.closed) {
        text += "0" + QByteArray(c.close).repeated(c.steps);
    }
    return text;
}

class JsonDepthTest : public ScratchFolderTest, public ::testing::WithParamInterface<NestingCase>
{
protected:
    /// Parses the text from a string, a UTF-8 file, bytes (copied and in place) and a UTF-16 file; each must
    /// end as expected.
    void ExpectEveryParse(const QByteArray& text, bool accepted)
    {
        const QString path = Path("nested.json");
        WriteFile(path, text);
        const QString path16 = Path("nested16.json");
        WriteFile(path16, QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)
                              .encode(QString::fromLatin1(text)));

        JsonDocument fromText;
        JsonDocument fromFile;
        JsonDocument fromData;
        JsonDocument fromUtf16;
        JsonDocument inPlace;
        const ReturnCode results[] = {fromText.ParseJsonString(QString::fromLatin1(text)),
                                      fromFile.ParseJsonFile(path), fromData.ParseJsonData(text, path),
                                      fromUtf16.ParseJsonFile(path16),
                                      inPlace.ParseJsonBuffer(QByteArray(text), path)};
        const JsonDocument* documents[] = {&fromText, &fromFile, &fromData, &fromUtf16, &inPlace};
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            if (accepted) {
                EXPECT_EQ(results[i], ReturnCode::Success) << documents[i]->GetErrorMessage().toStdString();
                EXPECT_FALSE(documents[i]->IsNull());
            } else {
                EXPECT_EQ(results[i], ReturnCode::Error);
                EXPECT_EQ(documents[i]->GetParseErrorCode(), rapidjson::kParseErrorTermination);
                EXPECT_EQ(documents[i]->GetErrorMessage(),
                          QStringLiteral("The document is nested deeper than 256 levels."));
                EXPECT_TRUE(documents[i]->IsNull());
            }
        }
    }
};

} // namespace

// Nesting is recursion in the parser: past the limit every way of parsing refuses the text with an error
// of its own instead of running out of stack, while documents at the limit still parse.
TEST_P(JsonDepthTest, NestingPastTheLimitIsRefusedByEveryParse)
{
    const NestingCase& c = GetParam();
    ExpectEveryParse(NestedText(c), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Nesting, JsonDepthTest,
    ::testing::Values(NestingCase{"ArraysAtTheLimit", "[", "]", 256, true, true},
                      NestingCase{"ArraysOnePast", "[", "]", 257, true, false},
                      NestingCase{"ObjectsAtTheLimit", R"({"a":)", "}", 256, true, true},
                      NestingCase{"ObjectsOnePast", R"({"a":)", "}", 257, true, false},
                      NestingCase{"MixedAtTheLimit", R"([{"k":1,"v":)", "}]", 128, true, true},
                      NestingCase{"MixedPast", R"([{"k":1,"v":)", "}]", 129, true, false},
                      NestingCase{"MillionOpenArrays", "[", "]", 1000000, false, false},
                      NestingCase{"MillionOpenObjects", R"({"":)", "}", 1000000, false, false}),
    [](const ::testing::TestParamInfo<NestingCase>& info) { return std::string(info.param.name); });

// The depth counts open levels, not levels ever opened: many shallow siblings are no deep document.
TEST(JsonDepth, ManySiblingsAtTheLimitStillParse)
{
    const QByteArray sibling = QByteArray("[").repeated(255) + QByteArray("]").repeated(255);
    const QByteArray text = "[" + (sibling + ",").repeated(2000) + "1]";
    JsonDocument document;
    ASSERT_EQ(document.ParseJsonString(QString::fromLatin1(text)), ReturnCode::Success)
        << document.GetErrorMessage().toStdString();
    EXPECT_EQ(document.GetJsonArray().ArraySize(), 2001u);
}
