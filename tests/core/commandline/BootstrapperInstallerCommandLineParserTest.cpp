/*
 * Runs installer command lines through BootstrapperInstallerCommandLineParser and checks each
 * stage. Parse splits the arguments, Validate applies the rules to their values, and static
 * functions turn a single value into a typed result. Parse accepts values that a rule later
 * refuses, so the rule tests require it to succeed before they look at Validate. Expected messages
 * are untranslated keys in square brackets with their placeholders filled in. The proxy tests also
 * depend on the process environment, which their fixture clears around each test.
 */
#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "core/commandline/CommandLineOptionNames.h"
#include "tests/core/commandline/TestParsers.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cstdlib>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::CommandLine;
using namespace BramoInstaller::TestSupport;

namespace {

const QString App = QStringLiteral("installer");
const QString Tag = QStringLiteral("<BootstrapperInstallerCommandLineParser> ");

// Gives the text Validate reports when a rule refuses a value without a message of its own. For
// "eula" it ends in Name[eula], so a comparison also proves which option was blamed.
QString GeneralError(const QString& name)
{
    return QStringLiteral("[CommandLineErrorStepValidationParameterInvalidValueGeneral|Name[%1]]").arg(name);
}

// The long names of the option lines of a help text, in the order listed. Without translations the first
// line follows the untranslated section key on its line.
QStringList ListedOptions(const QString& help)
{
    // A listed option starts at a line start or right after an opening bracket, then has four
    // blanks and perhaps a short letter. MultilineOption lets the caret match after each newline;
    // without it only the start of the whole text would count. The name is the only captured
    // group.
    static const QRegularExpression line(QStringLiteral("(?:^|\\[)    (?:-\\w, )?--([a-z-]+) - "),
                                         QRegularExpression::MultilineOption);
    QStringList names;
    for (auto it = line.globalMatch(help); it.hasNext();) {
        names.append(it.next().captured(1));
    }
    return names;
}

// One command line with the verdict expected from Validate. The same flag also selects the
// expected error text and the level of the log line.
struct RuleCase
{
    QStringList arguments;
    bool valid;
    // Long name of the option the error must mention; read only when valid is false.
    const char* errorName;
    // Log text without the leading Tag. An empty string skips the log check, as in the row without
    // arguments, where no rule has a value to report on.
    const char* line;
};

} // namespace

TEST(BootstrapperInstallerRules, EachRuleAcceptsAndRefusesItsValues)
{
    // Accepted and refused values stand side by side to pin the borders. "Install" fails because
    // actions are case-sensitive, and 86400001 is one above the largest time-out. Values with a
    // leading dash or an empty value use the equals form, since "--download-timeout -5" would be
    // read as two options.
    const RuleCase cases[] = {
        {{}, true, "", ""},
        {{"--action", "install"}, true, "", "Validation passed"},
        {{"--action", "Install"}, false, "action", "No valid action provided"},
        {{"--action", "unregister"}, false, "action", "No valid action provided"},
        {{"--eula", "accept"}, true, "", "Validation passed"},
        {{"--eula", "yes"}, false, "eula", "No eula acceptance provided"},
        {{"--bramo-ulvenor-consent", "accept"}, true, "", "Yes/No validation parameter passed"},
        {{"--bramo-ulvenor-consent", "maybe"},
         false,
         "bramo-ulvenor-consent",
         "Yes/No validation parameter failed"},
        {{"--continue-with-optional-error", "no"}, true, "", "Yes/No validation parameter passed"},
        {{"--continue-with-optional-error", "NO"},
         false,
         "continue-with-optional-error",
         "Yes/No validation parameter failed"},
        {{"--components", "all:-b:+c"}, true, "", "Validation components command line parameter passed"},
        {{"--components", ":::"}, false, "components", "Incorrect components set is provided"},
        {{"--components", "all:default"}, false, "components", "Incorrect components set is provided"},
        {{"--proxy", "http://u:p@h:8080"}, true, "", "Proxy validation passed"},
        {{"--proxy", "a@b@c"}, false, "proxy", "Fail validate proxy parameter"},
        {{"--proxy", ":8080"}, false, "proxy", "Fail validate proxy parameter"},
        {{"--download-url-replacement", "a*b*c*d"}, true, "", "DownloadURLReplacement validation passed"},
        {{"--download-url-replacement", "a*b*c"},
         false,
         "download-url-replacement",
         "Fail validate DownloadURLReplacement parameter"},
        {{"--download-timeout", "2000"}, true, "", "Download time-out validation passed"},
        {{"--download-timeout", "0"}, false, "download-timeout", "Invalid download time-out provided"},
        {{"--download-timeout=-5"}, false, "download-timeout", "Invalid download time-out provided"},
        {{"--download-timeout", "2s"}, false, "download-timeout", "Invalid download time-out provided"},
        {{"--download-timeout", "86400001"}, false, "download-timeout", "Invalid download time-out provided"},
        {{"--instance", "team-1.beta_2"}, true, "", "Instance validation passed"},
        {{"--instance", ".."}, false, "instance", "Invalid instance id provided"},
        {{"--instance=../../etc"}, false, "instance", "Invalid instance id provided"},
        {{"--instance", "a/b"}, false, "instance", "Invalid instance id provided"},
        {{"--instance="}, false, "instance", "Invalid instance id provided"},
        // With several bad values the earliest rule is the one reported.
        {{"--action", "bogus", "--components", ":"},
         false,
         "components",
         "Incorrect components set is provided"},
    };
    for (const RuleCase& c : cases) {
        const std::string title = c.arguments.join(' ').toStdString();
        // Capture and parser are created inside the loop so that no option set by one row is still
        // there for the next.
        LogCapture log;
        BootstrapperInstallerCommandLineParser parser;
        ASSERT_TRUE(parser.Parse(QStringList{App} + c.arguments)) << title;
        // The old text shows that Validate empties the error on success instead of leaving it as
        // it was.
        QString error = "stale";
        EXPECT_EQ(parser.Validate(error), c.valid) << title;
        EXPECT_EQ(error, c.valid ? QString() : GeneralError(c.errorName)) << title;
        if (*c.line) {
            // The same line is logged at MESSAGE for a passed rule and at ERROR for a refused one,
            // so the level is checked as well as the text.
            EXPECT_EQ(LevelOfLine(log, Tag + c.line), c.valid ? "MESSAGE" : "ERROR") << title;
        }
    }
}

TEST(BootstrapperInstallerValues, InstallModes)
{
    // Words without an install mode give None. That includes "unregister", and also "Install",
    // because the comparison keeps case.
    const std::pair<const char*, InstallMode> cases[] = {
        {"install", InstallMode::Install},       {"modify", InstallMode::Modify},
        {"repair", InstallMode::Repair},         {"remove", InstallMode::Remove},
        {"downloadonly", InstallMode::Download}, {"update", InstallMode::Update},
        {"unregister", InstallMode::None},       {"complete-session", InstallMode::None},
        {"Install", InstallMode::None},
    };
    for (const auto& [action, mode] : cases) {
        EXPECT_EQ(CommandLineParserBase::GetInstallMode(action), mode) << action;
    }
}

TEST(BootstrapperInstallerValues, Components)
{
    // The words "all" and "default" select a whole set when they stand alone and a modified set
    // when signed or plain names join them. Without either word the value is a plain list. Having
    // both in one value, or no name at all, makes it Invalid.
    const struct
    {
        const char* value;
        CommandLineComponentsKind kind;
        // In a modified set this holds the additions without their plus sign:
        // "+x:default:-y:z:default" gives x and z, and the repeated word changes nothing. In a
        // plain list names stay as written, so "a:-b" keeps "-b" here.
        QStringList components;
        // Names taken out of a modified set, without their minus sign. It stays empty for a plain
        // list, where a minus has no special meaning.
        QStringList excluded;
    } cases[] = {
        {"all", CommandLineComponentsKind::All, {}, {}},
        {"default", CommandLineComponentsKind::Default, {}, {}},
        {"a:-b", CommandLineComponentsKind::List, {"a", "-b"}, {}},
        {"::a::b:", CommandLineComponentsKind::List, {"a", "b"}, {}},
        {"all:-b:+c", CommandLineComponentsKind::AllModified, {"c"}, {"b"}},
        {"+x:default:-y:z:default", CommandLineComponentsKind::DefaultModified, {"x", "z"}, {"y"}},
        {"all:default", CommandLineComponentsKind::Invalid, {}, {}},
        {":::", CommandLineComponentsKind::Invalid, {}, {}},
        {"", CommandLineComponentsKind::Invalid, {}, {}},
        {"ALL", CommandLineComponentsKind::List, {"ALL"}, {}},
    };
    for (const auto& c : cases) {
        const CommandLineComponents parsed = CommandLineParserBase::ParseComponents(c.value);
        EXPECT_EQ(parsed.kind, c.kind) << c.value;
        // For an Invalid value only the kind is checked; the two lists carry no promise that
        // callers could rely on.
        if (c.kind != CommandLineComponentsKind::Invalid) {
            EXPECT_EQ(parsed.components, c.components) << c.value;
            EXPECT_EQ(parsed.excluded, c.excluded) << c.value;
        }
    }
}

TEST(BootstrapperInstallerValues, DownloadTimeouts)
{
    EXPECT_EQ(CommandLineParserBase::ParseDownloadTimeout("1"), 1);
    EXPECT_EQ(CommandLineParserBase::ParseDownloadTimeout("30000"), 30000);
    EXPECT_EQ(CommandLineParserBase::ParseDownloadTimeout("86400000"), 86400000);
    // A refused text gives 0, which cannot be mistaken for a time-out because "0" is itself
    // refused. Only plain digits count, so a plus sign, a blank on either side or an exponent
    // fails. The last value is too large for the integer types and must be refused, not wrapped
    // round.
    for (const char* refused : {"", "0", "86400001", "+5", " 5", "5 ", "1e3", "99999999999999999999"}) {
        EXPECT_EQ(CommandLineParserBase::ParseDownloadTimeout(QString::fromLatin1(refused)), 0) << refused;
    }
}

TEST(BootstrapperInstallerValues, DownloadUrlReplacements)
{
    using Pairs = UrlReplacements;
    // The parts between the asterisks are taken two by two as old and new text, so "a*b*c*d" gives
    // a to b and c to d.
    EXPECT_EQ(CommandLineParserBase::ParseDownloadUrlReplacement("a*b*c*d"), (Pairs{{"a", "b"}, {"c", "d"}}));
    // The asterisk at the end leaves an empty second part. That is a full pair, which replaces the
    // text with nothing.
    EXPECT_EQ(CommandLineParserBase::ParseDownloadUrlReplacement("https://x*"), (Pairs{{"https://x", ""}}));
    // Three parts leave "c" without a partner. The whole value is then dropped, including the
    // complete pair a and b.
    EXPECT_TRUE(CommandLineParserBase::ParseDownloadUrlReplacement("a*b*c").isEmpty());
    EXPECT_TRUE(CommandLineParserBase::ParseDownloadUrlReplacement("").isEmpty());
}

TEST(BootstrapperInstallerValues, Proxy)
{
    // An empty host marks a value that could not be used, and the --proxy rule refuses such
    // values. Too many at signs, as in "a@b@c", or too many colons after them, as in "h:1:2",
    // leave the host empty. Scheme and credentials are optional.
    const struct
    {
        const char* value;
        const char* host;
        // 0 stands for no usable port: one that is absent, above the port range like 99999, or not
        // a number. The host is still kept in these cases. In ":8080" it is the other way round,
        // with a port but no host.
        int port;
        const char* user;
        // Stays empty when the credentials do not split into two parts. "u@h:1" has only a user,
        // and "u:p:q@h:3" has one colon too many, so the user is kept and the rest is dropped.
        const char* password;
    } cases[] = {
        {"http://u:p@h:8080", "h", 8080, "u", "p"},
        {"socks5://h", "h", 0, "", ""},
        {"u@h:1", "h", 1, "u", ""},
        {"h:99999", "h", 0, "", ""},
        {"h:port", "h", 0, "", ""},
        {"a@b@c", "", 0, "", ""},
        {"h:1:2", "", 0, "", ""},
        {":8080", "", 8080, "", ""},
        {"u:p:q@h:3", "h", 3, "", ""},
    };
    for (const auto& c : cases) {
        const CommandLineProxy proxy = CommandLineParserBase::ParseProxy(c.value);
        EXPECT_EQ(proxy.host, c.host) << c.value;
        EXPECT_EQ(proxy.port, c.port) << c.value;
        EXPECT_EQ(proxy.user, c.user) << c.value;
        EXPECT_EQ(proxy.password, c.password) << c.value;
    }
}

TEST(BootstrapperInstallerValues, Answers)
{
    using Parser = BootstrapperInstallerCommandLineParser;
    // Both answer functions use 1 for consent, 2 for refusal and 0 for a text they do not know.
    // The EULA takes only its own words, while the yes/no form also understands "accept" and
    // "decline". Case matters, so "Yes" gives 0.
    EXPECT_EQ(Parser::ParseEulaAnswer("accept"), 1);
    EXPECT_EQ(Parser::ParseEulaAnswer("decline"), 2);
    EXPECT_EQ(Parser::ParseEulaAnswer("yes"), 0);
    EXPECT_EQ(Parser::ParseYesNoAnswer("yes"), 1);
    EXPECT_EQ(Parser::ParseYesNoAnswer("accept"), 1);
    EXPECT_EQ(Parser::ParseYesNoAnswer("no"), 2);
    EXPECT_EQ(Parser::ParseYesNoAnswer("decline"), 2);
    EXPECT_EQ(Parser::ParseYesNoAnswer("Yes"), 0);
}

TEST(BootstrapperInstallerHelp, InstallerOrderAndBootstrapperNameOrder)
{
    BootstrapperInstallerCommandLineParser parser;
    // The order here is part of the expectation. An option added to the installer help must be
    // entered at the place where the help shows it.
    const QStringList installerOrder = {
        "silent",
        "eula",
        "action",
        "config",
        "components",
        "list-instances",
        "list-products",
        "product-id",
        "product-ver",
        "product-lang",
        "list-components",
        "package-path",
        "install-dir",
        "log-dir",
        "proxy",
        "download-cache",
        "download-dir",
        "bramo-ulvenor-consent",
        "show-bramo-ulvenor-consent",
        "help",
        "ignore-errors",
        "instance",
        "property",
    };
    const QString installerHelp = parser.GetHelpText("installer", true);
    EXPECT_EQ(ListedOptions(installerHelp), installerOrder);
    EXPECT_TRUE(installerHelp.contains("    -s, --silent - [CommandLineHelpTextParamSilent]\n"));
    EXPECT_TRUE(installerHelp.contains("[CommandLineHelpTextSectionIDEParametersVisualStudio]"));

    // The bootstrapper help must list the same names, only sorted. Sorting a copy of the list
    // above also catches an option that appears in just one of the two texts.
    QStringList sorted = installerOrder;
    sorted.sort();
    EXPECT_EQ(ListedOptions(parser.GetHelpText("bootstrapper", false)), sorted);
}

TEST(BootstrapperInstallerParser, OnlyFourShortLetters)
{
    BootstrapperInstallerCommandLineParser parser;
    // The letter p takes the next element as its value; the other known letters are flags.
    // Although action and eula begin with a and e, these letters are not defined, so they end up
    // among the invalid options while the parse still succeeds.
    ASSERT_TRUE(parser.Parse({App, "-s", "-c", "-h", "-p", "k=v", "-a", "-e"}));
    EXPECT_TRUE(parser.IsSet(OptionNames::Silent));
    EXPECT_TRUE(parser.IsSet(OptionNames::Cli));
    EXPECT_TRUE(parser.IsSet(OptionNames::Help));
    EXPECT_TRUE(parser.IsSet(OptionNames::Property));
    EXPECT_EQ(parser.GetInvalidOptions(), (QStringList{"-a", "-e"}));
}

// The console names what made the command line unreadable; a line that reads has no such text.
TEST(BootstrapperInstallerParser, AFailedParseNamesTheOption)
{
    const struct
    {
        QStringList arguments;
        // An empty text means that the parse must succeed, so this field gives both the expected
        // result and the expected message.
        const char* error;
    } cases[] = {
        {{App, "--silent", "--action"}, "the option --action needs a value"},
        {{App, "--silent=yes"}, "the option --silent takes no value"},
        {{App, "--property", "novalue"}, "the value 'novalue' of the option --property is not NAME=VALUE"},
        {{App, "--action", "install", "--action=remove"},
         "the option --action is given twice with different values 'install' and 'remove'"},
        {{App, "--silent", "--action", "install"}, ""},
    };
    for (const auto& each : cases) {
        // A new parser for each row keeps an error text of one row from being taken for the result
        // of the next.
        BootstrapperInstallerCommandLineParser parser;
        EXPECT_EQ(parser.Parse(each.arguments), QString::fromLatin1(each.error).isEmpty()) << each.error;
        EXPECT_EQ(parser.GetParseError(), QString::fromLatin1(each.error));
    }
}

// Keeps BRAMO_PROXY out of the way. Parse reads this variable, so a value from the developer's
// shell would change the results.
class ProxyCredentials : public ::testing::Test
{
protected:
    void SetUp() override { unsetenv("BRAMO_PROXY"); }
    // The tests share one process, so a value set by one would otherwise reach the tests that run
    // after it.
    void TearDown() override { unsetenv("BRAMO_PROXY"); }
};

TEST_F(ProxyCredentials, NeverReachTheLogNorTheForwardedArguments)
{
    LogCapture log;
    BootstrapperInstallerCommandLineParser parser;
    const QString proxy = "http://u:p@h:8080";
    // The proxy is given twice, once as the next element and once in upper case after an equals
    // sign. Equal values do not conflict, so the parse succeeds and both spellings must be masked
    // in the log.
    ASSERT_TRUE(
        parser.Parse({App, "--silent", "--install-dir", "/opt/D", "--proxy", proxy, "--PROXY=" + proxy}));
    QString error;
    ASSERT_TRUE(parser.Validate(error));
    // Masking concerns only what is logged. The parser must still hand out the full value, since
    // the connection needs the password.
    EXPECT_EQ(parser.GetValue(OptionNames::Proxy), proxy);

    const CommandLineProxy parsed = CommandLineParserBase::ParseProxy(parser.GetValue(OptionNames::Proxy));
    EXPECT_EQ(parsed.user, "u");
    EXPECT_EQ(parsed.password, "p");
    EXPECT_EQ(parsed.host, "h");
    EXPECT_EQ(parsed.port, 8080);

    const QStringList forwarded = parser.GetUpdateModeForwardedParameters();
    // The three elements are --silent, --install-dir and its value. The proxy is missing here
    // because it travels in the environment instead.
    EXPECT_EQ(forwarded.size(), 3);
    // The position is looked up because the order of the forwarded options is not part of the
    // promise. What matters is that the value directly follows its name.
    const int dir = forwarded.indexOf("--install-dir");
    ASSERT_GE(dir, 0);
    EXPECT_EQ(forwarded.value(dir + 1), "/opt/D");
    EXPECT_TRUE(forwarded.contains("--silent"));
    EXPECT_FALSE(forwarded.join(' ').contains(":p@"));
    // The other half of the hand-over: a child started with these variables finds the full proxy
    // under BRAMO_PROXY.
    const QMap<QString, QString> environment = parser.GetUpdateModeForwardedEnvironment();
    EXPECT_EQ(environment.value("BRAMO_PROXY"), proxy);

    const QStringList lines = log.Lines();
    // Without this check an empty capture would let the loop below pass without testing anything.
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(":p@")) << line.toStdString();
    }
    // Only the password is replaced by asterisks; user, host and port stay readable. The line
    // shows the arguments as typed, so the upper-case name remains.
    EXPECT_TRUE(
        log.Contains("is run with arguments: --silent --install-dir /opt/D --proxy http://u:****@h:8080 "
                     "--PROXY=http://u:****@h:8080"));
    EXPECT_TRUE(
        log.Contains("CommandLineParserBase: Parsed option 'proxy' with value 'http://u:****@h:8080'"));
}

TEST_F(ProxyCredentials, AChildTakesTheProxyFromItsEnvironment)
{
    // The last argument lets setenv replace a value that already exists.
    setenv("BRAMO_PROXY", "u:secret@proxy.local:3128", 1);
    LogCapture log;
    BootstrapperInstallerCommandLineParser child;
    // No proxy is on this command line, yet the option gets a value, because Parse falls back to
    // the variable.
    ASSERT_TRUE(child.Parse({App, "--silent"}));
    EXPECT_EQ(child.GetValue(OptionNames::Proxy), "u:secret@proxy.local:3128");
    ASSERT_TRUE(child.Parse({App, "--proxy", "other:1"}));
    EXPECT_EQ(child.GetValue(OptionNames::Proxy), "other:1") << "the command line wins";
    // Covers both parses above. A value that came from the environment must not be logged in clear
    // text either.
    EXPECT_FALSE(log.Contains("secret"));
}
