/*
 * Checks the rule objects that decide whether a set of parsed options is acceptable. A validator
 * holds a parameter name with optional aliases, companions and a callback, and the aliases and
 * companions are validators themselves, so Validate works its way down a small tree. The error
 * text comes from the validator that failed, which is why the tests check the name inside it.
 */
#include "core/commandline/CommandLineParameterValidator.h"
#include "core/exception/ArgumentException.h"
#include "tests/core/commandline/TestParsers.h"

#include <gtest/gtest.h>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::CommandLine;
using namespace BramoInstaller::TestSupport;

namespace {

using Options = QMap<QString, QString>;

// Works on its own copy, so the validator passed in stays required.
CommandLineParameterValidator Optional(CommandLineParameterValidator validator)
{
    validator.SetOptional(true);
    return validator;
}

// Leaves the message empty, which makes Validate fall back to its general text.
const CommandLineParameterValidator::Callback RefuseSilently = [](QString, QString&) {
    return false;
};

} // namespace

TEST(CommandLineParameterValidator, RefusesAnEmptyName)
{
    try {
        // The braces matter: with round brackets the line would declare a function, and no
        // constructor would run.
        CommandLineParameterValidator validator(QString{});
        FAIL() << "no exception";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.GetMessage(),
                  "Command line parameter validator failure. Empty name within parameter definition given");
    }
}

TEST(CommandLineParameterValidator, AbsentParameters)
{
    LogCapture log;
    QString error = "stale";
    const Options none;
    // An absent optional parameter passes, and the old error text is cleared.
    EXPECT_TRUE(Optional(CommandLineParameterValidator("mode")).Validate(&none, error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(
        log.Contains("CommandLineParameterValidator: No optional parameter 'mode' or any alias provided."));

    EXPECT_FALSE(CommandLineParameterValidator("mode").Validate(&none, error));
    EXPECT_EQ(error, "[CommandLineErrorStepValidationParameterMissed|Name[mode]]");
    EXPECT_TRUE(
        log.Contains("CommandLineParameterValidator: No required parameter 'mode' or any alias provided."));
    // A null pointer counts as a set without options, so the required parameter is missing.
    EXPECT_FALSE(CommandLineParameterValidator("mode").Validate(nullptr, error));
}

TEST(CommandLineParameterValidator, AliasTakesThePlaceOfAnAbsentParameter)
{
    // The arguments are the name, the aliases, the companions and the callback.
    const CommandLineParameterValidator refusingAlias("old", {}, {}, [](QString value, QString& message) {
        message = "bad alias value " + value;
        return false;
    });
    const CommandLineParameterValidator required("new", {refusingAlias});
    QString error;
    const Options withAlias = {{"old", "v"}};
    // "new" is absent but "old" is present, so the alias is checked in its place and its message
    // reaches the caller.
    EXPECT_FALSE(required.Validate(&withAlias, error));
    EXPECT_EQ(error, "bad alias value v");

    // An alias counts only with all its companions present.
    const CommandLineParameterValidator aliasWithCompanion("old", {},
                                                           {CommandLineParameterValidator("peer")});
    const CommandLineParameterValidator second("new", {aliasWithCompanion});
    EXPECT_FALSE(second.Validate(&withAlias, error));
    // The unusable alias counts as absent, so the error names the rule's own parameter "new", not
    // the missing "peer".
    EXPECT_EQ(error, "[CommandLineErrorStepValidationParameterMissed|Name[new]]");
    // An empty value is enough for a companion to be present.
    const Options withPeer = {{"old", "v"}, {"peer", ""}};
    EXPECT_TRUE(second.Validate(&withPeer, error));

    // An alias may stand in through an alias of its own.
    const CommandLineParameterValidator chained("new",
                                                {CommandLineParameterValidator("mid", {refusingAlias})});
    // The search goes from "new" to "mid" to "old", the only name that is present, and runs the
    // callback found there.
    EXPECT_FALSE(chained.Validate(&withAlias, error));
    EXPECT_EQ(error, "bad alias value v");
}

TEST(CommandLineParameterValidator, CallbackMessageOrTheGeneralText)
{
    LogCapture log;
    QString error;
    const Options options = {{"name", "value"}};
    CommandLineParameterValidator validator("name");
    EXPECT_TRUE(validator.Validate(&options, error)) << "no callback accepts any value";

    validator.SetValidationCallback(RefuseSilently);
    EXPECT_FALSE(validator.Validate(&options, error));
    EXPECT_EQ(error, "[CommandLineErrorStepValidationParameterInvalidValueGeneral|Name[name]]");
    EXPECT_EQ(
        LevelOfLine(log, "CommandLineParameterValidator: Failed validation callback for parameter 'name'"),
        "ERROR");

    QString seen;
    // Records the value it was given, to show that the callback receives the option's text. Its
    // own message must replace the general one.
    validator.SetValidationCallback([&seen](QString value, QString& message) {
        seen = value;
        message = "own message";
        return false;
    });
    EXPECT_FALSE(validator.Validate(&options, error));
    EXPECT_EQ(error, "own message");
    EXPECT_EQ(seen, "value");
}

TEST(CommandLineParameterValidator, FailingCompanionFailsTheRule)
{
    const CommandLineParameterValidator companion("size", {}, {}, RefuseSilently);
    const CommandLineParameterValidator rule("name", {}, {companion});
    QString error;
    const Options both = {{"name", "a"}, {"size", "1"}};
    EXPECT_FALSE(rule.Validate(&both, error));
    // The parameter itself is fine; the error names "size" because the companion was refused.
    EXPECT_EQ(error, "[CommandLineErrorStepValidationParameterInvalidValueGeneral|Name[size]]");
    const Options withoutCompanion = {{"name", "a"}};
    // A companion is required unless marked optional, so a present "name" cannot pass alone.
    EXPECT_FALSE(rule.Validate(&withoutCompanion, error));
    EXPECT_EQ(error, "[CommandLineErrorStepValidationParameterMissed|Name[size]]");
}
