/*
 * Checks that CommandLineBuilder turns its settings into an argument list which another process
 * can read back without change. The setters only store values; ToArgumentList then writes the
 * options in name order. Some tests compare that list directly, while others pass it to a real
 * child process and feed what arrives there to a parser. Quoting or splitting faults on the way
 * thus show up as a difference.
 */
#include "core/commandline/CommandLineBuilder.h"
#include "core/commandline/CommandLineOptionNames.h"
#include "core/version/Version.h"
#include "tests/core/commandline/TestParsers.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::CommandLine;
using namespace BramoInstaller::TestSupport;

namespace {

// What the child really received, element by element.
QStringList ArgumentsSeenByChild(const QStringList& arguments)
{
    // The helper program is named by a macro set in the build. It prints its arguments, each
    // followed by a zero byte.
    const ProcessResult result = RunProcess(QStringLiteral(BRAMO_PRINT_ARGUMENTS), arguments);
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    QStringList seen;
    // A zero byte cannot occur inside an argument, so blanks and quotes in a value cannot be
    // mistaken for a border. For "a" and "b" the split gives "a", "b" and an empty rest.
    for (const QByteArray& element : result.standardOutput.split('\0')) {
        seen.append(QString::fromUtf8(element));
    }
    seen.removeLast(); // after the last terminator
    return seen;
}

// The package-manager program's side: a parser that knows every option the builder writes.
class ChildParser : public BaseOptionsParser
{
public:
    // Adds only what BaseOptionsParser does not define. Log folder, ignore-errors and properties
    // come from the base, and a second definition of a name throws.
    ChildParser()
    {
        for (const QString& name :
             {OptionNames::Action, OptionNames::Session, OptionNames::InstallDir, OptionNames::InstallDirId,
              OptionNames::ProductId, OptionNames::ProductVer, OptionNames::ProductLang,
              OptionNames::Instance}) {
            AddDefinition({nullptr, true, QChar(), name});
        }
        // The false marks an option without a value; the ones in the loop all need one.
        AddDefinition({nullptr, false, QChar(), OptionNames::SelfRemove});
    }
};

} // namespace

TEST(CommandLineBuilder, OptionsInNameOrderWithValuesAsNextElements)
{
    CommandLineBuilder builder;
    // The setters are called out of order on purpose: the list must follow the option names, not
    // the calls.
    builder.SetSession("s1");
    builder.SetAction("remove");
    builder.SetLogDir("/var/log/bramo");
    const QStringList expected = {"--action", "remove", "--log-dir", "/var/log/bramo", "--session", "s1"};
    EXPECT_EQ(builder.ToArgumentList(false), expected);
    EXPECT_EQ(ArgumentsSeenByChild(builder.ToArgumentList(false)), expected);
}

TEST(CommandLineBuilder, FlagsOptionalKeysAndReplacedValues)
{
    CommandLineBuilder builder;
    builder.SetIgnoreErrors();
    builder.SetSelfRemove();
    // A null directory id leaves out --install-dir-id altogether instead of writing it with an
    // empty value. The null language below does the same for --product-lang.
    builder.SetInstallDir("/opt/a", QString());
    builder.SetProduct("prod", Version("1.2.3"), QString());
    builder.SetInstance("first");
    // A second call replaces the first value. Writing both would make the child's parse fail
    // because of two different values.
    builder.SetInstance("second");
    const QStringList expected = {"--ignore-errors", "--install-dir", "/opt/a", "--instance",
                                  "second",          "--product-id",  "prod",   "--product-ver",
                                  "1.2.3",           "--self-remove"};
    EXPECT_EQ(builder.ToArgumentList(false), expected);

    // The same builder is used again, now with the optional keys filled in, so they must appear
    // beside their main option.
    builder.SetInstallDir("/opt/b", "dir-1");
    builder.SetProduct("prod", Version("2.0"), "en-us");
    builder.SetPackage("pkg", Version("3.1"));
    const QStringList list = builder.ToArgumentList(false);
    EXPECT_EQ(list.mid(list.indexOf("--install-dir"), 4),
              (QStringList{"--install-dir", "/opt/b", "--install-dir-id", "dir-1"}));
    EXPECT_EQ(list.mid(list.indexOf("--package-id"), 4),
              (QStringList{"--package-id", "pkg", "--package-ver", "3.1"}));
    EXPECT_EQ(list.mid(list.indexOf("--product-lang"), 2), (QStringList{"--product-lang", "en-us"}));
}

TEST(CommandLineBuilder, PropertiesInKeyOrder)
{
    CommandLineBuilder builder;
    EXPECT_TRUE(builder.ToArgumentList(false).isEmpty());
    builder.SetProperty("b", "2");
    builder.SetProperty("a", "1");
    EXPECT_EQ(builder.ToArgumentList(false), (QStringList{"--property", "a=1", "--property", "b=2"}));
    // With true, quotes are put round the value but not round the name. The plain form is the one
    // handed to a child.
    EXPECT_EQ(builder.ToArgumentList(true), (QStringList{"--property", "a=\"1\"", "--property", "b=\"2\""}));
}

TEST(CommandLineBuilder, TheChildReadsBackEveryValueUnchanged)
{
    // Blanks, quotes, shell syntax, non-ASCII text and leading dashes reach the child as written.
    const QString folder = QString::fromUtf8("/tmp/Zürich dir/$(touch x); 'q' \"d\" 日本");
    CommandLineBuilder builder;
    builder.SetAction("remove");
    // The parser reads a next element with a leading dash as a new option. The parse below can
    // therefore succeed only if such a value is joined to its name with an equals sign.
    builder.SetSession("--ignore-errors");
    builder.SetInstallDir(folder, "-1");
    builder.SetLogDir("-logs");
    builder.SetSelfRemove();
    builder.SetProperty("workingDirectory", folder);
    // Here the dash belongs to the property name, so the whole text "-odd=v" begins with one and
    // needs the same care.
    builder.SetProperty("-odd", "v");

    const QStringList seen = ArgumentsSeenByChild(builder.ToArgumentList(false));
    EXPECT_EQ(seen, builder.ToArgumentList(false));

    ChildParser child;
    // Parse takes the first element as the program name, which the child did not print, so some
    // name has to be put in front.
    ASSERT_TRUE(child.Parse(QStringList{"Mervik"} + seen));
    EXPECT_EQ(child.GetValue(OptionNames::Action), "remove");
    EXPECT_EQ(child.GetValue(OptionNames::Session), "--ignore-errors");
    // The session value looks like this flag and must not have switched it on.
    EXPECT_FALSE(child.IsSet(OptionNames::IgnoreErrors));
    EXPECT_EQ(child.GetValue(OptionNames::InstallDir), folder);
    EXPECT_EQ(child.GetValue(OptionNames::InstallDirId), "-1");
    EXPECT_EQ(child.GetValue(OptionNames::LogDir), "-logs");
    EXPECT_TRUE(child.IsSet(OptionNames::SelfRemove));
    const QMap<QString, QString> properties = {{"workingDirectory", folder}, {"-odd", "v"}};
    EXPECT_EQ(child.GetAdditionalParameters(), properties);
    EXPECT_TRUE(child.GetInvalidOptions().isEmpty());
}
