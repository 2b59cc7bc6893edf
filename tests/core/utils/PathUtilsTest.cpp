#include "core/utils/PathUtils.h"
#include "core/strings/TranslationFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>

using namespace BramoInstaller::Core::Utils;

TEST(CombinePaths, JoinsCleansAndSkipsEmptyParts)
{
    EXPECT_EQ(CombinePaths("/a", ""), "/a");
    EXPECT_EQ(CombinePaths("", "b"), "b");
    EXPECT_EQ(CombinePaths("/a/", "/b/", "c"), "/a/b/c");
    EXPECT_EQ(CombinePaths("/a", "../b"), "/b");
    EXPECT_EQ(CombinePaths("/a/"), "/a");
    EXPECT_EQ(CombinePaths("/"), "/");
    EXPECT_EQ(CombinePaths("", "", ""), "");
    EXPECT_EQ(CombinePaths("a", "", "./c//d"), "a/c/d");
    // Windows-style drive paths keep their text form: only the separators are the host's.
    EXPECT_EQ(CombinePaths("C:/a/", "/b/", "c"), "C:/a/b/c");
}

TEST(ToLongPath, IsTheCleanedAbsolutePath)
{
    EXPECT_EQ(ToLongPath(QString()), QString());
    EXPECT_EQ(ToLongPath("/opt//a/./b/../c"), "/opt/a/c");
    EXPECT_EQ(ToLongPath("rel/x"), QDir::current().absoluteFilePath("rel/x"));
}

TEST(AppendMissingChars, AppendsOnlyWhatIsMissingInOrder)
{
    QString text = "ab";
    EXPECT_TRUE(AppendMissingChars(text, "bca"));
    EXPECT_EQ(text, "abc");
    EXPECT_FALSE(AppendMissingChars(text, "cb"));
    EXPECT_EQ(text, "abc");
    EXPECT_TRUE(AppendMissingChars(text, "A#"));
    EXPECT_EQ(text, "abcA#");
    QString empty;
    EXPECT_FALSE(AppendMissingChars(empty, ""));
}

TEST(ContainsAnyChar, IsCaseSensitiveAndFalseForEmptyTexts)
{
    const struct
    {
        const char* text;
        const char* chars;
        bool expected;
    } cases[] = {
        {"/opt/My App", " ", true}, {"/opt/app", "#%", false}, {"/opt/a#b", "%#", true},
        {"/opt/app", "", false},    {"", "#", false},          {"/opt/App", "a", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContainsAnyChar(c.text, c.chars), c.expected) << c.text << " / " << c.chars;
    }
}

TEST(GetNotAllowedSymbolsMessage, ChoosesTheTextBySymbolsAndBlanks)
{
    BramoInstaller::Core::TranslationFile translation;
    ASSERT_TRUE(translation.Load(QStringLiteral("inst"), QLocale(QStringLiteral("en_US"))));
    EXPECT_EQ(GetNotAllowedSymbolsMessage(QString()), QString());
    EXPECT_EQ(GetNotAllowedSymbolsMessage("#%"), "The path must not contain these characters: #%");
    EXPECT_EQ(GetNotAllowedSymbolsMessage("# %"), "The path must not contain spaces or these characters: #%");
    EXPECT_EQ(GetNotAllowedSymbolsMessage(" "), "The path must not contain spaces.");
}

TEST(GetNotAllowedSymbolsMessage, WithoutTranslationsTheKeyIsFilledIn)
{
    EXPECT_EQ(GetNotAllowedSymbolsMessage("#%"), "[NotAllowedSymbolsMessageSymbols|Symbols[#%]]");
    EXPECT_EQ(GetNotAllowedSymbolsMessage("# %"), "[NotAllowedSymbolsMessageHybrid|Symbols[#%]]");
    EXPECT_EQ(GetNotAllowedSymbolsMessage(" "), "[NotAllowedSymbolsMessageSpaces]");
}
