#include "core/metavariables/CustomOutputParser.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller::MetaVariables;
using BramoInstaller::TestSupport::LogCapture;

namespace {

using Values = QHash<QString, QVariant>;

struct ParseCase
{
    const char* label;
    const char* format;
    const char* text;
    std::optional<Values> expected;
    const char* logged = nullptr;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.label;
}

class CustomOutputParserTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(CustomOutputParserTest, ReadsDeclaredNamesOnly)
{
    const ParseCase& c = GetParam();
    LogCapture log;
    const CustomOutputParser parser(QSet<QString>{"Version", "Name", "Flag", "Name "});
    const auto values = parser.Parse(QString::fromLatin1(c.format), QString::fromUtf8(c.text));
    EXPECT_EQ(values, c.expected);
    if (c.logged) {
        EXPECT_TRUE(log.Contains(QString::fromUtf8(c.logged))) << log.Messages().join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CustomOutputParserTest,
    ::testing::Values(
        ParseCase{"ini_types", "ini", "Version=007\r\n\r\nName=Tool=x\nFlag=True\n",
                  Values{{"Version", 7}, {"Name", "Tool=x"}, {"Flag", "True"}}},
        ParseCase{"ini_blanks_belong_to_the_name", "", "Name = Tool\nVersion=1",
                  Values{{"Name ", " Tool"}, {"Version", 1}}},
        ParseCase{"ini_later_line_wins", "ini", "Flag=true\nFlag=false", Values{{"Flag", false}}},
        ParseCase{"ini_bad_line", "ini", "[section]\nVersion=2", Values{{"Version", 2}},
                  "<MetaVariablesManager> Cannot parse ini: incorrect line '[section]'"},
        ParseCase{"format_in_capitals", "JSON", "{}", std::nullopt,
                  "<MetaVariablesManager> Cannot parse 'JSON' output format"},
        ParseCase{"json_unsupported_type", "json", R"({"Version": [1], "Name": "x", "Other": 1})",
                  Values{{"Name", "x"}}, "<MetaVariablesManager> Unsupported json value type: 4"},
        ParseCase{"json_undeclared", "json", R"({"Other": 1})", Values{},
                  "<MetaVariablesManager> Skipping parsed var 'Other' as unsupported"},
        ParseCase{
            "xml_nested_and_typed", "xml",
            R"(<a><b><variable name="Version" value="3" type="numeric" extra="1"/></b>)"
            R"(<variable name="Flag" value="false" type="bool"/><variable name="Name" value="v" type="date"/></a>)",
            Values{{"Version", 3}, {"Flag", false}, {"Name", "v"}}},
        ParseCase{"xml_bad_numeric", "xml", R"(<a><variable name="Version" value="x1" type="numeric"/></a>)",
                  Values{},
                  "<MetaVariablesManager> Error in xml: cannot convert 'x1' to stated type 'numeric'"},
        ParseCase{"xml_bad_bool", "xml", R"(<a><variable name="Flag" value="True" type="bool"/></a>)",
                  Values{},
                  "<MetaVariablesManager> Error in xml: cannot convert 'True' to stated type 'bool'"},
        ParseCase{"xml_malformed_drops_everything", "xml",
                  R"(<a><variable name="Version" value="3" type="numeric"/><broken></a>)", std::nullopt,
                  "<MetaVariablesManager> Error while parsing xml: '"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.label); });

} // namespace
