/*
 * Pins how TokenizeHtmlText cuts text at spaces into words while a complete lower-case anchor
 * becomes one token with text and target, and how HtmlTextModel serves those tokens. The tokenizer
 * tests run tables of cases through Tokens, which flattens each token to a string; the model test
 * reads the token objects themselves, one row per paragraph.
 */
#include "installer/models/HtmlTextModel.h"
#include "installer/models/TokenizeHtmlText.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

using namespace BramoInstaller::InstallClient::UI;

namespace {

// "text|url" per token, "text" alone for a word.
QStringList Tokens(const QString& text)
{
    QStringList result;
    for (const auto& token : TokenizeHtmlText(text)) {
        // The bar appears only for a token with a non-empty target, so a plain word and a link
        // can't be confused in the expected lists.
        result << (token->GetUrl().isEmpty() ? token->GetUserText()
                                             : token->GetUserText() + QLatin1Char('|') + token->GetUrl());
    }
    return result;
}

// name is used only in the failure message, to tell which row of the table broke.
struct TokenCase
{
    const char* name;
    QString text;
    QStringList tokens;
};

} // namespace

TEST(TokenizeHtmlText, CasesGiveTheirTokens)
{
    // A link text keeps its spaces: "user guide" is one token. An anchor that lacks its end or its
    // closing quote is cut at spaces like other text, and a double space yields no empty token
    // between the words.
    const QList<TokenCase> cases = {
        {"guide example",
         R"(Read the <a href="https://127.0.0.1/guide">user guide</a> now.)",
         {"Read", "the", "user guide|https://127.0.0.1/guide", "now."}},
        {"single anchor", R"(<a href="U">only link</a>)", {"only link|U"}},
        {"two spaces", "one  two", {"one", "two"}},
        {"no link end", R"(<a href="U">text without end)", {"<a", R"(href="U">text)", "without", "end"}},
        {"no link middle", R"(go <a href="U there</a>)", {"go", "<a", R"(href="U)", "there</a>"}},
        {"empty", "", {}},
        {"two links", R"(<a href="A">a</a> and <a href="B">b</a>)", {"a|A", "and", "b|B"}},
        {"tabs and tags stay in words", "one\ttwo <b>bold</b><br/>", {"one\ttwo", "<b>bold</b><br/>"}},
        {"upper-case anchor is not a link", R"(<A HREF="U">x</A>)", {"<A", R"(HREF="U">x</A>)"}},
    };
    for (const TokenCase& c : cases) {
        EXPECT_EQ(Tokens(c.text), c.tokens) << c.name;
    }
}

TEST(TokenizeHtmlText, HostileMarkupComesOutAsPlainWords)
{
    // A link ends at the first closing anchor, so in the last case the rest, with its second
    // closing anchor, is a plain word. The x delimiters are needed because that text contains a
    // parenthesis followed by a quote, which would end an ordinary raw string.
    const QList<TokenCase> cases = {
        {"script", "<script>alert('x')</script>", {"<script>alert('x')</script>"}},
        {"image",
         R"x(see <img src="http://127.0.0.1/x.png" onerror="alert(1)">)x",
         {"see", "<img", R"(src="http://127.0.0.1/x.png")", R"x(onerror="alert(1)">)x"}},
        {"markup inside a link text stays text", R"(<a href="U"><img src=x></a>)", {"<img src=x>|U"}},
        {"closing anchor inside a title",
         R"(<a href="U">x</a><script>y</script></a>)",
         {"x|U", "<script>y</script></a>"}},
    };
    for (const TokenCase& c : cases) {
        const auto tokens = TokenizeHtmlText(c.text);
        EXPECT_EQ(Tokens(c.text), c.tokens) << c.name;
    }
    // No word token of a hostile text ever carries a link target.
    for (const auto& token : TokenizeHtmlText("<script>alert(1)</script> <img src=x>")) {
        EXPECT_TRUE(token->GetUrl().isEmpty());
    }
}

TEST(HtmlTextModel, WordsRoleGivesTheParagraphsTokensInOrder)
{
    HtmlTextModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetParagraphs({R"(one <a href="U">two</a> three)", "second"});

    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.roleNames().value(460), "Words");
    const auto words = model.data(model.index(0), 460).value<QList<QObject*>>();
    // An assertion that stops the test, since the next lines index into the list.
    ASSERT_EQ(words.size(), 3);
    EXPECT_EQ(qobject_cast<TextToken*>(words[1])->GetUrl(), "U");
    // Read through the property system, the way QML reaches it, so this also fails if the property
    // is renamed.
    EXPECT_EQ(words[2]->property("UserText").toString(), "three");
    // The neighbouring role number and a row past the two paragraphs must both give an invalid
    // value.
    EXPECT_FALSE(model.data(model.index(0), 461).isValid());
    EXPECT_FALSE(model.data(model.index(5), 460).isValid());
}
