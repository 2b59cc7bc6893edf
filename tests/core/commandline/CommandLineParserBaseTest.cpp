/*
 * Checks the command line grammar that the parsers share, using the small BaseOptionsParser. Parse
 * skips the program name, matches each option against the definitions, collects unknown ones in a
 * separate list and then lets a settings file override the result. Wrong use of a known option
 * makes it return false, while a missing settings file or a repeated definition throws. The last
 * tests compare the help text built from the same definitions.
 */
#include "core/commandline/CommandLineOptionNames.h"
#include "core/exception/ArgumentException.h"
#include "tests/core/commandline/TestParsers.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::CommandLine;
using namespace BramoInstaller::TestSupport;

namespace {

// One row of the grammar table: the arguments after the program name and what Parse must make of
// them.
struct ParseCase
{
    // Also becomes part of the test name, so two titles must still differ once their blanks have
    // turned into underscores.
    const char* title;
    QStringList arguments;
    bool parses;
    // Full names without dashes, even where the row uses a short letter. Not looked at when parses
    // is false.
    QMap<QString, QString> options;
    // Unknown or malformed options as they were typed, dashes included, each listed once. It is
    // compared for failed parses too.
    QStringList invalid;
};

class ParseTable : public ::testing::TestWithParam<ParseCase>
{
};

const QString App = QStringLiteral("app");

} // namespace

TEST_P(ParseTable, GivesTheOptionsAndTheInvalidTokens)
{
    const ParseCase& c = GetParam();
    BaseOptionsParser parser;
    // Parse takes the first element as the program name. Without it the first argument of each row
    // would be lost.
    QStringList arguments = {App};
    arguments.append(c.arguments);
    EXPECT_EQ(parser.Parse(arguments), c.parses);
    if (c.parses) {
        for (auto it = c.options.cbegin(); it != c.options.cend(); ++it) {
            EXPECT_TRUE(parser.IsSet(it.key())) << it.key().toStdString();
            EXPECT_EQ(parser.GetValue(it.key()), it.value()) << it.key().toStdString();
        }
        // The loop above sees only expected options. This one finds an option that was set
        // although the row does not mention it.
        for (const QString& name : {OptionNames::Help, OptionNames::LogDir, OptionNames::IgnoreErrors}) {
            EXPECT_EQ(parser.IsSet(name), c.options.contains(name)) << name.toStdString();
        }
    }
    EXPECT_EQ(parser.GetInvalidOptions(), c.invalid);
}

// Together the rows fix how an element is read. Names are lower-cased but values are not, so
// "--LOG-DIR=/A=B" sets log-dir to "/A=B", split at the first equals sign. An unknown option takes
// the next word with it: "--foo bar" reports only --foo. A flag followed by a word fails, and so
// does "--help=", because an equals sign gives a value even when nothing follows it.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ParseTable,
    ::testing::Values(
        ParseCase{"long options with and without value",
                  {"--help", "--log-dir", "/var/log/x"},
                  true,
                  {{"help", ""}, {"log-dir", "/var/log/x"}},
                  {}},
        ParseCase{"names are lower-cased", {"--HELP"}, true, {{"help", ""}}, {}},
        ParseCase{"short letters are lower-cased too", {"-H"}, true, {{"help", ""}}, {}},
        ParseCase{"a dash value needs the equals form", {"--log-dir=-foo"}, true, {{"log-dir", "-foo"}}, {}},
        ParseCase{"values keep their case and later equals signs",
                  {"--LOG-DIR=/A=B"},
                  true,
                  {{"log-dir", "/A=B"}},
                  {}},
        ParseCase{"an empty value after equals", {"--log-dir="}, true, {{"log-dir", ""}}, {}},
        ParseCase{"an empty element is a value", {"--log-dir", ""}, true, {{"log-dir", ""}}, {}},
        ParseCase{"the same value twice is one value",
                  {"--log-dir", "/one", "--LOG-DIR=/one", "-h", "--help"},
                  true,
                  {{"log-dir", "/one"}, {"help", ""}},
                  {}},
        ParseCase{
            "two different values of one option", {"--log-dir", "/one", "--log-dir=/two"}, false, {}, {}},
        ParseCase{"an unknown option consumes its value", {"--foo", "bar"}, true, {}, {"--foo"}},
        ParseCase{"a bare word is an invalid option", {"install"}, true, {}, {"install"}},
        ParseCase{"malformed names are listed once",
                  {"-xy", "--", "-xy", "--help"},
                  true,
                  {{"help", ""}},
                  {"-xy", "--"}},
        ParseCase{"the application alone", {}, true, {}, {}},
        ParseCase{"a value that begins with a dash is an option", {"--log-dir", "-foo"}, false, {}, {}},
        ParseCase{"an option without value given one", {"--help", "yes"}, false, {}, {}},
        ParseCase{"an empty value after equals is still a value", {"--help="}, false, {}, {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "names are
        // lower-cased" becomes names_are_lower_cased.
        QString name = QString::fromLatin1(info.param.title);
        for (QChar& c : name) {
            if (!c.isLetterOrNumber()) {
                c = QLatin1Char('_');
            }
        }
        return name.toStdString();
    });

TEST(CommandLineParserBase, RefusesAnEmptyArgumentList)
{
    LogCapture log;
    BaseOptionsParser parser;
    // An empty list has not even a program name. Parse must return false instead of reading the
    // first element.
    EXPECT_FALSE(parser.Parse({}));
    EXPECT_EQ(LevelOfLine(log, "CommandLineParser: No application name given"), "ERROR");
}

TEST(CommandLineParserBase, LogsTheArgumentsAndEachParsedOption)
{
    LogCapture log;
    BaseOptionsParser parser;
    ASSERT_TRUE(parser.Parse({"/opt/app", "--log-dir", "/tmp/l", "-h", "--what=x"}));
    const QStringList messages = log.Messages();
    // The first line shows the arguments as typed, before any name is changed; the line for each
    // option uses its full name.
    EXPECT_TRUE(messages.contains("/opt/app is run with arguments: --log-dir /tmp/l -h --what=x"));
    EXPECT_TRUE(messages.contains("CommandLineParserBase: Parsed option 'log-dir' with value '/tmp/l'"));
    EXPECT_TRUE(messages.contains("CommandLineParser: all arguments parsed"));
    // An unknown option with a value is only a MESSAGE, while one without a value is a WARNING.
    EXPECT_EQ(LevelOfLine(log, "CommandLineParserBase: Ignored unknown option '--what' with value 'x'."),
              "MESSAGE");
}

TEST(CommandLineParserBase, ReportsValueMismatchesWithTheirLines)
{
    LogCapture log;
    BaseOptionsParser parser;
    EXPECT_FALSE(parser.Parse({App, "--log-dir"}));
    EXPECT_EQ(
        LevelOfLine(log,
                    "CommandLineParserBase: Option '--log-dir' should have value, but was used without it."),
        "ERROR");
    // The line repeats the option as it was typed, so it says '-h' and not 'help'.
    EXPECT_FALSE(parser.Parse({App, "-h=1"}));
    EXPECT_EQ(
        LevelOfLine(log,
                    "CommandLineParserBase: Option '-h' should not have value, but was used with value '1'."),
        "ERROR");
    // A malformed name does not fail the parse. It leaves two lines, an ERROR for its form and a
    // WARNING that it was ignored.
    EXPECT_TRUE(parser.Parse({App, "-xy"}));
    EXPECT_EQ(LevelOfLine(log, "CommandLineParserBase: Invalid option '-xy'"), "ERROR");
    EXPECT_EQ(LevelOfLine(log, "CommandLineParserBase: Ignored unknown option '-xy' without value."),
              "WARNING");
}

TEST(CommandLineParserBase, NamesAnOptionGivenTwiceWithDifferentValues)
{
    LogCapture log;
    BaseOptionsParser parser;
    EXPECT_FALSE(parser.Parse({App, "--log-dir=/one", "--log-dir", "/two"}));
    // The name is given without dashes because the two uses may have been typed differently.
    EXPECT_EQ(LevelOfLine(log, "CommandLineParserBase: Option 'log-dir' is given twice with different values "
                               "'/one' and '/two'."),
              "ERROR");
}

TEST(CommandLineParserBase, ParseReplacesEarlierResults)
{
    BaseOptionsParser parser;
    ASSERT_TRUE(parser.Parse({App, "--help", "-p", "a=1", "--bogus"}));
    // The second call must start from nothing. Options, properties or invalid names left from the
    // first would look as if the user had given them again.
    ASSERT_TRUE(parser.Parse({App, "--ignore-errors"}));
    EXPECT_FALSE(parser.IsSet(OptionNames::Help));
    EXPECT_FALSE(parser.IsSet(OptionNames::Property));
    EXPECT_TRUE(parser.IsSet(OptionNames::IgnoreErrors));
    EXPECT_TRUE(parser.GetInvalidOptions().isEmpty());
}

TEST(CommandLineParserBase, CollectsPropertyPairs)
{
    BaseOptionsParser parser;
    // Each pair is split at its first equals sign. The name is trimmed but the value is not, so "
    // Key =x=y " gives "Key" with "x=y " and its last blank. In "-P=a=3" the first sign ends the
    // option and the second splits the pair.
    ASSERT_TRUE(parser.Parse({App, "-p", "a=1", "--property", " Key =x=y ", "-P=a=3"}));
    EXPECT_TRUE(parser.IsSet(OptionNames::Property));
    // "a" was given as 1 and then as 3, and the later one wins. Other options given twice with
    // different values fail the parse, but --property may be repeated.
    const QMap<QString, QString> expected = {{"a", "3"}, {"Key", "x=y "}};
    EXPECT_EQ(parser.GetAdditionalParameters(), expected);
    EXPECT_FALSE(parser.IsSet(OptionNames::Help));
}

TEST(CommandLineParserBase, RefusesMalformedPropertyPairs)
{
    // Each fault has its own line. "=1" has nothing before the sign, while "  =1" has only blanks,
    // which trimming turns into an empty name.
    const struct
    {
        const char* value;
        const char* line;
    } cases[] = {
        {"a", "CommandLineParser: No delimiter found for additional parameter value 'a'"},
        {"=1", "CommandLineParser: No parameter name found for additional parameter value '=1'"},
        {"  =1", "CommandLineParser: Empty parameter name given for additional parameter value '  =1'"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        BaseOptionsParser parser;
        EXPECT_FALSE(parser.Parse({App, "-p", c.value})) << c.value;
        EXPECT_EQ(LevelOfLine(log, c.line), "ERROR") << c.line;
    }
}

TEST(CommandLineParserBase, RefusesADefinitionTwice)
{
    BaseOptionsParser parser;
    // The long name "help" is already taken by the parser's own definitions.
    EXPECT_THROW(parser.AddDefinition({nullptr, false, QChar(), OptionNames::Help}), ArgumentException);
    try {
        // The long name is new but the letter h is taken, and that alone is enough to refuse it.
        // The message names the letter.
        parser.AddDefinition({nullptr, false, QLatin1Char('h'), QStringLiteral("other")});
        FAIL() << "no exception";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.GetMessage(), "Command line parser already have definition for property 'h'");
    }
}

// Gives each test a settings file in a temporary folder of its own, which is deleted together with
// the fixture.
class ConfigFileTest : public ::testing::Test
{
protected:
    // Returns the path for use with --config. A second call in the same test writes to the same
    // file name.
    QString Write(const QByteArray& content)
    {
        const QString path = dir.filePath("settings.ini");
        WriteFile(path, content);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(ConfigFileTest, MissingFileThrowsWithTheOptionName)
{
    BaseOptionsParser parser;
    try {
        // A missing file is reported by an exception, not by a false result, so callers of Parse
        // must be ready for both.
        parser.Parse({App, "--config", "/nope.ini"});
        FAIL() << "no exception";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.GetMessage(), "File /nope.ini for option config not exist");
    }
}

TEST_F(ConfigFileTest, FileValuesOverrideTheCommandLine)
{
    // The empty "help=" switches the flag on, since a file has no other way to write an option
    // without a value. "Help" is not lower-cased as it would be on the command line, so it counts
    // as unknown.
    const QString path = Write("help=\nlog-dir=/from/file\nHelp=x\n");
    BaseOptionsParser parser;
    ASSERT_TRUE(parser.Parse({App, "--log-dir", "/from/args", "--config", path}));
    EXPECT_TRUE(parser.IsSet(OptionNames::Help));
    // The file replaces the value from the command line. The two differ, yet this is not the
    // conflict that the same option given twice in the arguments would be.
    EXPECT_EQ(parser.GetValue(OptionNames::LogDir), "/from/file");
    EXPECT_EQ(parser.GetInvalidOptions(), QStringList{"Help"});
}

TEST_F(ConfigFileTest, ShortLettersSectionsAndListsOfValues)
{
    // Keys in [General] count as if they stood outside any section. Keys in another section carry
    // its name, so log-dir under [extra] becomes "extra/log-dir", which matches no option and does
    // not touch the real log-dir.
    const QString path = Write("h=\np=k=v\n[extra]\nlog-dir=/x\n[General]\nlog-dir=/a,/b\n");
    BaseOptionsParser parser;
    ASSERT_TRUE(parser.Parse({App, "--config=" + path}));
    EXPECT_TRUE(parser.IsSet(OptionNames::Help));
    EXPECT_EQ(parser.GetAdditionalParameters().value("k"), "v");
    // A value with commas is one text, not a list.
    EXPECT_EQ(parser.GetValue(OptionNames::LogDir), "/a,/b");
    EXPECT_EQ(parser.GetInvalidOptions(), QStringList{"extra/log-dir"});
}

TEST_F(ConfigFileTest, AFaultInTheFileFailsTheParse)
{
    // An empty value in a file means no value, and log-dir needs one. On the command line
    // "--log-dir=" is accepted as an empty text.
    const QString path = Write("log-dir=\n");
    BaseOptionsParser parser;
    EXPECT_FALSE(parser.Parse({App, "--config", path}));
}

TEST(CommandLineHelpText, ListsOptionsWithHelpKeysInNameOrder)
{
    BaseOptionsParser parser;
    const QString help = parser.GetHelpText("tool", false);
    // The lines are joined without a newline after the last one, because the closing brackets of
    // the section follow it directly.
    const QString expectedOptions =
        QStringList{
            "    --config - [CommandLineHelpTextParamConfig]",
            "    -h, --help - [CommandLineHelpTextParamHelp]",
            "    --ignore-errors - [CommandLineHelpTextParamIgnoreErrors]",
            "    --log-dir - [CommandLineHelpTextParamLogDir]",
            "    -p, --property - [CommandLineHelpTextParamAdditional]",
        }
            .join('\n');
    // Without translations loaded each key stands for its text; the placeholders are still filled.
    const QString expected =
        "[CommandLineHelpTextSectionUsage|ApplicationName[tool]]\n\n"
        "[CommandLineHelpTextSectionOptions|OptionsListing[" +
        expectedOptions +
        "]]\n\n"
        "[CommandLineHelpTextSectionAdditionalParameters|ShortProperty[p]|LongProperty[property]]\n\n"
        "[CommandLineHelpTextSectionIDEParametersHeader]\n\n[IDENameEclipse]\n"
        "[CommandLineHelpTextSectionIDEParametersEclipse]\n\n[IDENameVisualStudio]\n"
        "[CommandLineHelpTextSectionIDEParametersVisualStudio]\n";
    EXPECT_EQ(help, expected);
    EXPECT_FALSE(help.contains("admin"));
}

TEST(CommandLineHelpText, WithoutPropertyHasTwoSections)
{
    // Adds no definitions, so only those of CommandLineParserBase itself are left, and --property
    // is not among them.
    struct Plain : CommandLineParserBase
    {
    } parser;
    const QString help = parser.GetHelpText("tool", false);
    // log-dir is the last option by name. The brackets close its help key, the listing and the
    // section, and nothing may follow, since the sections on properties and IDE parameters appear
    // only with --property.
    EXPECT_TRUE(help.endsWith("    --log-dir - [CommandLineHelpTextParamLogDir]]]\n"));
    EXPECT_FALSE(help.contains("AdditionalParameters"));
}
